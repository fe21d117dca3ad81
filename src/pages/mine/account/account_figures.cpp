/*
 * Turns asset records into the texts the account panel prints. A cell's code picks a field of the
 * record; the risk rate and the profit figures go through helpers with their own rules for special
 * values, and a missing record or an unknown code ends as "--". The total is worked out apart from
 * the cells, from the cash of both currencies and one exchange rate.
 */
#include "pages/mine/account/account_figures.h"

#include <QHash>

#include "common/app_tool.h"

namespace {
namespace account_figures {

// Below this a risk rate counts as none: the server sends products of doubles.
constexpr double kRiskEpsilon = 1e-8;

QString money(double value)
{
    return AppTool::formatMoney(value, 2);
}

// The order of the tests decides the text: with levelnum 0 the result is "--" even when the cash
// is zero, and the infinity sign comes before the test of wccash.
AccountFigures::Figure riskRate(const UnitAssetInfo& a)
{
    if (a.levelnum == 0)
        return {QStringLiteral("--")};
    // Written as a negation so that NaN lands here too, along with zero and negative cash.
    if (!(a.currentCash > 0))
        return {QStringLiteral("∞")};
    if (a.wccash == 0)
        return {QStringLiteral("--")};
    // The band covers both sides of zero, so -3e-9 shows as "0.00%" and never with a minus sign.
    if (a.riskRate > -kRiskEpsilon && a.riskRate < kRiskEpsilon)
        return {QStringLiteral("0.00%")};
    // The rate is a fraction: 0.25 becomes 25 before the percent sign is added.
    return {AppTool::twoDecimalPoint(a.riskRate * 100) + QLatin1Char('%')};
}

// Profit shows red with a plus sign, loss green with its own minus, nothing in the normal colour.
AccountFigures::Figure profit(double value)
{
    if (value == 0)
        return {money(value)};
    // The plus is added by hand because the formatted number carries a sign only when negative.
    if (value > 0)
        return {QLatin1Char('+') + money(value), AccountFigures::Style::Rise};
    return {money(value), AccountFigures::Style::Fall};
}

}  // namespace account_figures
}  // namespace

AccountFigures::Figure AccountFigures::textShowPrice(const std::optional<UnitAssetInfo>& record, int code)
{
    if (!record)
        return {QStringLiteral("--")};
    const UnitAssetInfo& a = *record;
    // These codes are the ones cells() hands out, so a new figure needs a case here and an entry
    // there. The unlabelled last cell has code -1 and falls to the default.
    switch (code) {
    case 0:
        return {account_figures::money(a.currentCash), Style::Accent};
    case 1:
        return {account_figures::money(a.fycash)};
    case 2:
        return account_figures::riskRate(a);
    case 3:
        return {account_figures::money(a.totalTransfercash)};
    case 4:
        return {account_figures::money(a.netIncome)};
    case 5:
        return {account_figures::money(a.totalValue)};
    case 6:
        return {account_figures::money(a.totalValuecy)};
    case 7:
        // Shows no amount at level 0, the same condition under which the risk rate is "--".
        if (a.levelnum == 0)
            return {QStringLiteral("--")};
        // With wccash 500 and wtbzj 120 the cell shows 380.
        return {account_figures::money(a.wccash - a.wtbzj)};
    case 8:
        return account_figures::profit(a.totalyk);
    case 9:
        return account_figures::profit(a.holdyk);
    case 10:
        return account_figures::profit(a.todayyk);
    default:
        return {QStringLiteral("--")};
    }
}

double AccountFigures::getCurrentBJ(const std::optional<UnitAssetInfo>& hkd, const std::optional<UnitAssetInfo>& cnh,
                                    const RateTable& rates)
{
    const double hkdCash = hkd ? hkd->currentCash : 0;
    const double cnhCash = cnh ? cnh->currentCash : 0;
    // Only the CNH part is converted: 1000 HKD and 100 CNH at a rate of 1.08 give 1000 + 108 =
    // 1108.
    return hkdCash + cnhCash * Rate::lookUp(rates, QStringLiteral("RATE_CNH_HKD_STOCK_SELL"));
}

QString AccountFigures::currentBJText(double total)
{
    return account_figures::money(total) + QStringLiteral(" HKD");
}

QString AccountFigures::tooltipKey(const QString& labelKey)
{
    // The net-deposit explanation is written with an ASCII minus here, a key the tables lack, so
    // it shows as written in both languages (the explanation dialog uses the full-width one).
    static const QHash<QString, QString> explanations{
        {QStringLiteral("当前本金"), QStringLiteral("等同净资产")},
        {QStringLiteral("维持保证金"), QStringLiteral("所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例")},
        {QStringLiteral("可用本金"), QStringLiteral("当前本金-维持保证金")},
        {QStringLiteral("净入金"), QStringLiteral("总入金-总出金")},
        {QStringLiteral("持仓市值"), QStringLiteral("所有持仓股票的港币市值之和")},
        {QStringLiteral("科/创业板市值"), QStringLiteral("创业板与科创板的港币市值之和")},
        {QStringLiteral("融资风险率"), QStringLiteral("维持保证金/当前本金")},
        {QStringLiteral("总盈亏"), QStringLiteral("当前本金-净入金+提现冻结")},
        {QStringLiteral("持仓盈亏"), QStringLiteral("最新价*持仓股数*当日客户卖出汇率-持仓成本*持仓股数*开仓日客户买入汇率")},
        {QStringLiteral("今日盈亏"), QStringLiteral("指以当前股价和当日参考汇率计算的今日港币盈亏")},
        {QStringLiteral("净转入"), QStringLiteral("机构内转转入+换汇换入-机构内转转出-换汇换出")},
    };
    // An unlisted key, the empty label of the last cell included, gives a default-constructed
    // string.
    return explanations.value(labelKey);
}

ColorRef AccountFigures::styleColor(Style style)
{
    // Profit red and loss green are the same in both themes.
    switch (style) {
    case Style::Normal:
        return ColorRef::key("COLOR_EEEEEE_222222");
    case Style::Accent:
        return ColorRef::key("#COLOR_FCBD31_DD8A06");
    case Style::Rise:
        return ColorRef::fixed(0xFFFB5B51);
    case Style::Fall:
        return ColorRef::fixed(0xFF00BD9A);
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new style lacks a case.
    return ColorRef::key("COLOR_EEEEEE_222222");
}

const QList<AccountFigures::Cell>& AccountFigures::cells()
{
    // The position in the list sets the place in the grid and the code sets the value, so the two
    // need not run alike: code 4 stands before code 3. The unlabelled entry fills up the fourth
    // row.
    static const QList<Cell> grid{
        {QStringLiteral("当前本金"), 0},   {QStringLiteral("可用本金"), 1},      {QStringLiteral("融资风险率"), 2},
        {QStringLiteral("持仓市值"), 5},   {QStringLiteral("科/创业板市值"), 6}, {QStringLiteral("维持保证金"), 7},
        {QStringLiteral("总盈亏"), 8},     {QStringLiteral("持仓盈亏"), 9},      {QStringLiteral("今日盈亏"), 10},
        {QStringLiteral("净入金"), 4},     {QStringLiteral("净转入"), 3},        {QString(), -1},
    };
    return grid;
}
