/*
 * Turns one fund record into the texts and colour tones of a table row, with the record type's
 * label key deciding which fields are read. The key first selects a layout, the layout gives the
 * heads, and cell() maps a column number to a field of the record. Deposits and exchanges read
 * their fields directly, while the shared layout goes through the per-type functions for currency,
 * amount, time and remark. Amounts arrive as text and pass through one parser, so an unreadable
 * amount ends as an empty cell instead of a wrong number. No state is kept between calls.
 */
#include "pages/mine/capital_flow_cells.h"

#include <cmath>
#include <optional>

#include "common/app_tool.h"
#include "services/bean/fund_details.h"
#include "utils/common/decimal.h"

namespace {
namespace capital_flow_cells {

// These keys are compared as whole strings with the ones CapitalFlowLogic::typeKeys() hands out. A
// key changed on one side only would fall through to the default rules without any error.
const QString kDeposit = QStringLiteral("入金记录");
const QString kWithdraw = QStringLiteral("提现记录");
const QString kFee = QStringLiteral("手续费记录");
const QString kProfitLoss = QStringLiteral("盈亏记录");
const QString kTransfer = QStringLiteral("资金划转记录");
const QString kDividend = QStringLiteral("红利税费记录");
const QString kInterest = QStringLiteral("结息记录");
const QString kOptionFee = QStringLiteral("期权费记录");
const QString kOptionIncome = QStringLiteral("期权收益记录");
const QString kOrganTransfer = QStringLiteral("机构内转记录");
const QString kExchange = QStringLiteral("换汇记录");

// An amount as the server writes it, "," separators allowed; nothing when it is no number.
std::optional<double> amountOf(const QString& text)
{
    QString plain = text;
    // "1,234.50" becomes "1234.50" before it is parsed; the copy leaves the caller's text as it
    // was.
    plain.remove(QLatin1Char(','));
    const std::optional<double> value = Decimal::readNumber(plain);
    // A parsed infinity or NaN is refused too, so callers can compare and format the result
    // without checking for it.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

bool isTransfer(const QString& typeKey)
{
    // Both kinds of transfer show a signed amount and the two accounts in the remark.
    return typeKey == kTransfer || typeKey == kOrganTransfer;
}

bool isTargetAmount(const QString& typeKey)
{
    // For these types the amount and the currency are read from the record's target fields.
    return typeKey == kDividend || typeKey == kInterest;
}

bool isOption(const QString& typeKey)
{
    // Options also take the target fields, but their amount has its own formatting in money() and
    // their remark is the record's mark.
    return typeKey == kOptionFee || typeKey == kOptionIncome;
}

bool isTrade(const QString& typeKey)
{
    // Fee and profit records are dated by their trade time and remarked with the stock instead of
    // the record's type text.
    return typeKey == kFee || typeKey == kProfitLoss;
}

CapitalFlowCells::Cell status(const FundDetailsInfo& row)
{
    // The tone is derived from the same untranslated text the cell shows, so translating it before
    // this point would lose the colour.
    return {row.statusStr, CapitalFlowCells::statusTone(row.statusStr)};
}

CapitalFlowCells::Cell plain(const QString& text)
{
    // The members left out keep their defaults: normal tone and not elided.
    return {text};
}

}  // namespace capital_flow_cells
}  // namespace

CapitalFlowCells::Layout CapitalFlowCells::layoutOf(const QString& typeKey)
{
    if (typeKey == capital_flow_cells::kDeposit)
        return Layout::Deposit;
    if (typeKey == capital_flow_cells::kExchange)
        return Layout::Exchange;
    // A key that is not recognised, an empty one included, also gets the shared layout.
    return Layout::Other;
}

const QList<CapitalFlowCells::Column>& CapitalFlowCells::columns(Layout layout)
{
    // The lists are built once and returned by reference, so callers may hold on to them. Weights
    // are relative within a list: here they add up to 18, so a weight of 3 is one sixth of the
    // width, while the shared layout adds up to 15.
    static const QList<Column> deposit{{QStringLiteral("发起币种"), 2}, {QStringLiteral("发起金额"), 2},
                                       {QStringLiteral("到账币种"), 2}, {QStringLiteral("到账金额"), 2},
                                       {QStringLiteral("类型"), 2},     {QStringLiteral("状态"), 2},
                                       {QStringLiteral("发起时间"), 3}, {QStringLiteral("审核时间"), 3}};
    static const QList<Column> exchange{{QStringLiteral("换出币种"), 2}, {QStringLiteral("换出金额"), 2},
                                        {QStringLiteral("换入币种"), 2}, {QStringLiteral("换入金额"), 2},
                                        {QStringLiteral("备注"), 2},     {QStringLiteral("状态"), 2},
                                        {QStringLiteral("申请时间"), 3}, {QStringLiteral("审核时间"), 3}};
    static const QList<Column> other{{QStringLiteral("币种2"), 2}, {QStringLiteral("金额"), 2},
                                     {QStringLiteral("类型"), 2},  {QStringLiteral("状态"), 2},
                                     {QStringLiteral("发起时间"), 3}, {QStringLiteral("备注"), 4}};
    switch (layout) {
    case Layout::Deposit:
        return deposit;
    case Layout::Exchange:
        return exchange;
    case Layout::Other:
        return other;
    }
    return other;
}

CapitalFlowCells::Cell CapitalFlowCells::cell(const QString& typeKey, int column, const FundDetailsInfo& row)
{
    // The column numbers below mirror the order of the lists in columns(), so a head moved there
    // needs its case moved here. A number outside the list gives an empty cell.
    switch (layoutOf(typeKey)) {
    case Layout::Deposit:
        switch (column) {
        case 0: return capital_flow_cells::plain(row.currency);
        case 1: return capital_flow_cells::plain(fixedMoneyText(row.money));
        case 2: return capital_flow_cells::plain(row.targetCurrency);
        case 3: return capital_flow_cells::plain(fixedMoneyText(row.targetMoney));
        case 4: return capital_flow_cells::plain(row.typestr);
        case 5: return capital_flow_cells::status(row);
        case 6: return capital_flow_cells::plain(row.createDate);
        case 7: return capital_flow_cells::plain(row.checkdate);
        default: return {};
        }
    case Layout::Exchange:
        switch (column) {
        case 0: return capital_flow_cells::plain(row.currency);
        case 1: return capital_flow_cells::plain(fixedMoneyText(row.money));
        case 2: return capital_flow_cells::plain(row.targetCurrency);
        // An exchange without a bought amount stays blank, because fixedMoneyText() would turn the
        // empty text into 0.00.
        case 3: return capital_flow_cells::plain(row.targetMoney.isEmpty() ? QString() : fixedMoneyText(row.targetMoney));
        // The only cell marked as elided, which is what makes FlowListPage show a tooltip for it.
        case 4: return {row.mark, Tone::Normal, true};
        case 5: return capital_flow_cells::status(row);
        case 6: return capital_flow_cells::plain(row.createDate);
        case 7: return capital_flow_cells::plain(row.checkdate);
        default: return {};
        }
    case Layout::Other:
        switch (column) {
        case 0: return capital_flow_cells::plain(currency(typeKey, row));
        case 1: return {money(typeKey, row), moneyTone(typeKey, row)};
        case 2: return capital_flow_cells::plain(row.typestr);
        case 3: return capital_flow_cells::status(row);
        case 4: return capital_flow_cells::plain(time(typeKey, row));
        case 5: return capital_flow_cells::plain(mark(typeKey, row));
        default: return {};
        }
    }
    return {};
}

QString CapitalFlowCells::currency(const QString& typeKey, const FundDetailsInfo& row)
{
    // The target currency goes with the target amount that money() shows for the same types; the
    // two choices must stay in step.
    return capital_flow_cells::isTargetAmount(typeKey) || capital_flow_cells::isOption(typeKey) ? row.targetCurrency : row.currency;
}

QString CapitalFlowCells::money(const QString& typeKey, const FundDetailsInfo& row)
{
    if (typeKey == capital_flow_cells::kProfitLoss) {
        const std::optional<double> value = capital_flow_cells::amountOf(row.money);
        // A gain gets an explicit plus, so "1,234.5" is shown as "+1,234.50". Zero, a loss and an
        // unreadable amount go through without one.
        return !row.money.isEmpty() && value && *value > 0 ? QStringLiteral("+") + moneyText(row.money)
                                                           : moneyText(row.money);
    }
    if (capital_flow_cells::isTransfer(typeKey)) {
        // Returning here keeps the minus sign below from being put in front of the no-value mark.
        if (row.money.isEmpty())
            return Decimal::noValue();
        const QString text = moneyText(row.money);
        // Direction 2 puts a minus before the amount. An unreadable amount has already become an
        // empty text, and the check keeps a lone "-" from being shown for it.
        return row.direction == 2 && !text.isEmpty() ? QStringLiteral("-") + text : text;
    }
    if (capital_flow_cells::isTargetAmount(typeKey))
        return moneyText(row.targetMoney);
    if (capital_flow_cells::isOption(typeKey)) {
        // Only a text that is present but unreadable is blanked here; an empty one still goes to
        // getOptionStr().
        if (!row.targetMoney.isEmpty() && !capital_flow_cells::amountOf(row.targetMoney))
            return QString();
        return AppTool::getOptionStr(row.targetMoney);
    }
    return moneyText(row.money);
}

CapitalFlowCells::Tone CapitalFlowCells::moneyTone(const QString& typeKey, const FundDetailsInfo& row)
{
    if (typeKey == capital_flow_cells::kProfitLoss) {
        const std::optional<double> value = capital_flow_cells::amountOf(row.money);
        // "0" and an unreadable amount stay neutral, "35" is red and "-35" is green: red marks a
        // gain here, not a loss.
        if (!value || *value == 0)
            return Tone::Normal;
        return *value > 0 ? Tone::Red : Tone::Green;
    }
    // The sign plays no part for these types: a readable amount is red, and an empty or unreadable
    // one keeps the normal tone.
    if (capital_flow_cells::isTargetAmount(typeKey))
        return capital_flow_cells::amountOf(row.targetMoney) ? Tone::Red : Tone::Normal;
    return Tone::Normal;
}

QString CapitalFlowCells::time(const QString& typeKey, const FundDetailsInfo& row)
{
    return capital_flow_cells::isTrade(typeKey) ? row.tradeTime : row.createDate;
}

QString CapitalFlowCells::mark(const QString& typeKey, const FundDetailsInfo& row)
{
    // The tests go from special to general, and types without a rule of their own, such as
    // withdrawals, repeat the type text as their remark.
    if (capital_flow_cells::isTrade(typeKey))
        return row.stockName + row.stockCode;
    if (capital_flow_cells::isTransfer(typeKey))
        return QStringLiteral("转出账户：") + row.sourceAccount + QStringLiteral("，转入账户：") + row.targetAccount;
    if (capital_flow_cells::isOption(typeKey))
        return row.mark;
    return row.typestr;
}

CapitalFlowCells::Tone CapitalFlowCells::statusTone(const QString& status)
{
    if (status == QStringLiteral("入账中"))
        return Tone::Blue;
    if (status == QStringLiteral("失败") || status == QStringLiteral("拒绝"))
        return Tone::Red;
    if (status == QStringLiteral("处理中") || status == QStringLiteral("待审核") || status == QStringLiteral("登记")
        || status == QStringLiteral("审核中"))
        return Tone::Amber;
    // An unknown status, or one that differs by a single character, falls back to the normal tone.
    return Tone::Normal;
}

QString CapitalFlowCells::moneyText(const QString& amount)
{
    if (amount.isEmpty())
        return Decimal::noValue();
    const std::optional<double> value = capital_flow_cells::amountOf(amount);
    // Rounding to two decimals comes before the separators: "1234.5" becomes "1234.50" and then
    // "1,234.50".
    return value ? AppTool::formatMoney(Decimal::fixedText(*value, 2)) : QString();
}

QString CapitalFlowCells::fixedMoneyText(const QString& amount)
{
    if (amount.isEmpty())
        return AppTool::formatMoney(0.0, 2);
    const std::optional<double> value = capital_flow_cells::amountOf(amount);
    return value ? AppTool::formatMoney(*value, 2) : QString();
}

QRgb CapitalFlowCells::fixedColor(Tone tone)
{
    switch (tone) {
    case Tone::Red:
        return 0xFFFB5B51;
    case Tone::Green:
        return 0xFF27BB81;
    case Tone::Blue:
        return 0xFF2992E4;
    case Tone::Amber:
        return 0xFFFCBD31;
    case Tone::Normal:
        break;
    }
    // Zero is fully transparent, so text drawn with it would vanish. Callers must handle Normal
    // themselves, as toneColor() does.
    return 0;
}
