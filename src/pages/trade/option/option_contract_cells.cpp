/*
 * Turns one contract record into the texts of the two option contract tables. A table takes its
 * headings and least widths from currentColumns() or endedColumns(), then asks currentCell() or
 * endedCell() for each text by column index. List and switch are tied by position alone, so the
 * two must be changed together. Plain fields pass through untouched, while amounts given as text
 * go through money(), which strips separators before formatting.
 */
#include "pages/trade/option/option_contract_cells.h"

#include "common/app_tool.h"
#include "services/bean/trade_option_model.h"

namespace {
namespace option_contract_cells {

const QString kNone = QStringLiteral("--");
const QString kLink = QStringLiteral("详情");

}  // namespace option_contract_cells
}  // namespace

const QList<OptionContractCells::Column>& OptionContractCells::currentColumns()
{
    // The place in this list is the case number in currentCell(): "现价2" stands tenth, index 9, and
    // case 9 returns the price. A column put in the middle shifts every later case.
    static const QList<Column> columns{
        {QStringLiteral("合约编号"), 80},   {QStringLiteral("方向"), 60},     {QStringLiteral("结构"), 60},
        {QStringLiteral("交易账户币种"), 100}, {QStringLiteral("标的名称"), 100}, {QStringLiteral("标的代码"), 80},
        {QStringLiteral("名义本金"), 160},  {QStringLiteral("可行权名义本金"), 160}, {QStringLiteral("期初价"), 140},
        {QStringLiteral("现价2"), 100},     {QStringLiteral("交易日"), 100},  {QStringLiteral("期限"), 60},
        {QStringLiteral("可行权日"), 100},  {QStringLiteral("到期日"), 100},  {QStringLiteral("状态"), 80},
        {QStringLiteral("盈亏"), 160},      {QStringLiteral("操作"), 120}};
    return columns;
}

const QList<OptionContractCells::Column>& OptionContractCells::endedColumns()
{
    // Matches currentColumns() up to index 6 and then departs from it: index 7 is the opening
    // price here but the exercisable principal there, so the cases of endedCell() cannot be
    // shared.
    static const QList<Column> columns{
        {QStringLiteral("合约编号"), 80},   {QStringLiteral("方向"), 60},     {QStringLiteral("结构"), 60},
        {QStringLiteral("交易账户币种"), 100}, {QStringLiteral("标的名称"), 100}, {QStringLiteral("标的代码"), 80},
        {QStringLiteral("名义本金"), 160},  {QStringLiteral("期初价"), 140},  {QStringLiteral("最终价"), 140},
        {QStringLiteral("交易日"), 100},    {QStringLiteral("期限"), 60},     {QStringLiteral("可行权日"), 100},
        {QStringLiteral("最终日期"), 100},  {QStringLiteral("结算金额"), 160}, {QStringLiteral("状态"), 80},
        {QStringLiteral("操作"), 80}};
    return columns;
}

QString OptionContractCells::money(const QString& text, int decimals)
{
    QString plain = text.trimmed();
    // "1,234,567" becomes "1234567", so the formatter gets one plain number and sets its own
    // separators.
    plain.remove(QLatin1Char(','));
    return AppTool::formatMoney(plain, decimals);
}

QString OptionContractCells::moneyWith(const QString& text, int decimals, const QString& currency)
{
    return money(text, decimals) + QLatin1Char(' ') + currency;
}

QString OptionContractCells::moneyWith(double value, int decimals, const QString& currency)
{
    return AppTool::formatMoney(value, decimals) + QLatin1Char(' ') + currency;
}

QString OptionContractCells::getPL(const TradeOptionModel& contract)
{
    if (contract.status == 1 || contract.status == 6)
        return option_contract_cells::kNone;
    return money(contract.ykmoney, 2);
}

QString OptionContractCells::currentCell(const TradeOptionModel& c, int column)
{
    switch (column) {
    case 0: return c.contractNo;
    case 1: return c.buySelldirection;
    case 2: return c.structStr;
    case 3: return c.accountCurrency;
    case 4: return c.commodity;
    case 5: return c.code;
    case 6: return moneyWith(c.principal, 0, c.principalCny);
    // money() reads an empty text as 0, so the dash is chosen first to keep an amount not given
    // apart from a real zero.
    case 7: return c.canNominalPrincipal.isEmpty() ? option_contract_cells::kNone : moneyWith(c.canNominalPrincipal, 0, c.principalCny);
    case 8: return moneyWith(c.openPrice, 4, c.cny);
    case 9: return moneyWith(c.price, 2, c.cny);
    case 10: return c.tradeDate;
    case 11: return c.timeLimit;
    case 12: return c.canNominalDate;
    case 13: return c.dueDate;
    case 14: return c.statusStr;
    case 15: return getPL(c);
    // OptionContractTable puts the translated word in place of this text for its last column.
    case 16: return option_contract_cells::kLink;
    default: return {};
    }
}

QString OptionContractCells::endedCell(const TradeOptionModel& c, int column)
{
    switch (column) {
    case 0: return c.contractNo;
    case 1: return c.buySelldirection;
    case 2: return c.structStr;
    case 3: return c.accountCurrency;
    case 4: return c.commodity;
    case 5: return c.code;
    case 6: return moneyWith(c.principal, 0, c.principalCny);
    case 7: return moneyWith(c.openPrice, 4, c.cny);
    // The same guard as for the exercisable principal: a contract without a final price shows
    // "--", not a zero price.
    case 8: return c.lastPrice.isEmpty() ? option_contract_cells::kNone : moneyWith(c.lastPrice, 4, c.cny);
    case 9: return c.tradeDate;
    case 10: return c.timeLimit;
    case 11: return c.canNominalDate;
    case 12: return c.dueDate;
    case 13: return money(c.settleMoney, 2);
    case 14: return c.statusStr;
    case 15: return option_contract_cells::kLink;
    default: return {};
    }
}
