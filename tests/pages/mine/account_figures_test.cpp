// The account panel's figure texts, total principal, explanations and which money buttons the
// customer's kind allows: pure rules, checked against the numbers a customer would see.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "pages/mine/account/account_figures.h"
#include "pages/mine/account/account_operations.h"

namespace {
namespace account_figures_test {

using Figure = AccountFigures::Figure;
using Style = AccountFigures::Style;

// The common starting record, which each case changes only where its rule needs it. The margin is
// wccash less wtbzj, 500 - 200 = 300.00. The three profit fields are not filled in here; the cases
// that show them set their own.
UnitAssetInfo asset()
{
    UnitAssetInfo a;
    a.currency = QStringLiteral("HKD");
    a.currentCash = 1234567.5;
    a.fycash = 1000;
    a.riskRate = 0.1234;
    a.wccash = 500;
    a.wtbzj = 200;
    // Must not be 0 here: without a level both the risk rate and the margin show dashes, whatever
    // the other fields hold.
    a.levelnum = 2;
    a.totalValue = 98765.432;
    a.totalValuecy = 0;
    a.netIncome = -1500.5;
    a.totalTransfercash = 3000;
    return a;
}

// Builds a rate table from name and value pairs. The values stay text, so that a case can pass an
// empty rate.
RateTable rates(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    RateTable table;
    for (const auto& [name, value] : entries)
        table.insertIfAbsent(QString::fromLatin1(name), RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
    return table;
}

TEST(AccountFigures, CellTextsAndStylesByCode)
{
    // The edit is applied to a fresh record, code picks the figure, and what names the case in a
    // failure.
    struct Case {
        const char* what;
        std::function<void(UnitAssetInfo&)> edit;
        int code;
        Figure expected;
    };
    const auto none = [](UnitAssetInfo&) {};
    // The risk cases set several conditions at once to fix which check wins. With no level and no
    // principal the result is "--" and not "∞", so the level is asked first; with a level and
    // principal 0 it is "∞". Next comes a zero wccash, and then the epsilon, without which
    // -0.000000005 could read "-0.00%".
    const std::vector<Case> cases{
        {"current principal in the accent colour", none, 0, {"1,234,567.50", Style::Accent}},
        {"surplus principal", none, 1, {"1,000.00", Style::Normal}},
        {"net transfer in", none, 3, {"3,000.00", Style::Normal}},
        {"net deposit keeps its minus", none, 4, {"-1,500.50", Style::Normal}},
        {"position value", none, 5, {"98,765.43", Style::Normal}},
        {"GEM value zero", none, 6, {"0.00", Style::Normal}},
        {"unknown code", none, 11, {"--", Style::Normal}},
        {"negative code", none, -1, {"--", Style::Normal}},
        // Risk rate, in the order of its checks.
        {"risk: no level", [](UnitAssetInfo& a) { a.levelnum = 0; a.currentCash = 0; }, 2, {"--", Style::Normal}},
        {"risk: no principal", [](UnitAssetInfo& a) { a.levelnum = 1; a.currentCash = 0; }, 2, {"∞", Style::Normal}},
        {"risk: negative principal", [](UnitAssetInfo& a) { a.currentCash = -5; }, 2, {"∞", Style::Normal}},
        {"risk: no margin", [](UnitAssetInfo& a) { a.levelnum = 1; a.currentCash = 100; a.wccash = 0; }, 2, {"--", Style::Normal}},
        {"risk: below the epsilon", [](UnitAssetInfo& a) { a.riskRate = 0.000000005; }, 2, {"0.00%", Style::Normal}},
        {"risk: negative below the epsilon", [](UnitAssetInfo& a) { a.riskRate = -0.000000005; }, 2, {"0.00%", Style::Normal}},
        {"risk: percent", none, 2, {"12.34%", Style::Normal}},
        {"risk: negative percent", [](UnitAssetInfo& a) { a.riskRate = -0.5; }, 2, {"-50.00%", Style::Normal}},
        {"risk: no separators", [](UnitAssetInfo& a) { a.riskRate = 12.5; }, 2, {"1250.00%", Style::Normal}},
        // Maintenance margin.
        {"margin: no level", [](UnitAssetInfo& a) { a.levelnum = 0; a.wccash = 900; }, 7, {"--", Style::Normal}},
        {"margin", none, 7, {"300.00", Style::Normal}},
        {"margin: negative", [](UnitAssetInfo& a) { a.wtbzj = 1700.5; }, 7, {"-1,200.50", Style::Normal}},
        // The three profits share one rule.
        {"today: none", [](UnitAssetInfo& a) { a.todayyk = 0; }, 10, {"0.00", Style::Normal}},
        {"today: profit", [](UnitAssetInfo& a) { a.todayyk = 1234.5; }, 10, {"+1,234.50", Style::Rise}},
        {"today: loss", [](UnitAssetInfo& a) { a.todayyk = -1234.5; }, 10, {"-1,234.50", Style::Fall}},
        {"total: profit", [](UnitAssetInfo& a) { a.totalyk = 0.01; }, 8, {"+0.01", Style::Rise}},
        {"total: loss", [](UnitAssetInfo& a) { a.totalyk = -2000000; }, 8, {"-2,000,000.00", Style::Fall}},
        {"position: profit", [](UnitAssetInfo& a) { a.holdyk = 99.999; }, 9, {"+100.00", Style::Rise}},
        {"position: loss", [](UnitAssetInfo& a) { a.holdyk = -0.5; }, 9, {"-0.50", Style::Fall}},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so that one edit can't reach the next.
        UnitAssetInfo a = asset();
        c.edit(a);
        const Figure shown = AccountFigures::textShowPrice(a, c.code);
        // Text and style are compared apart, so a failure tells whether the wording or the colour
        // is off.
        EXPECT_EQ(shown.text, c.expected.text) << c.what;
        EXPECT_EQ(shown.style, c.expected.style) << c.what;
    }
}

TEST(AccountFigures, AMissingRecordShowsDashesInEveryCell)
{
    for (const AccountFigures::Cell& cell : AccountFigures::cells()) {
        // A cell without a label is passed over here and in the explanation test.
        if (cell.labelKey.isEmpty())
            continue;
        // The extra parentheses are needed because the macro would otherwise split the braced
        // value at its comma.
        EXPECT_EQ(AccountFigures::textShowPrice(std::nullopt, cell.code), (Figure{QStringLiteral("--"), Style::Normal}))
            << cell.labelKey.toStdString();
    }
}

TEST(AccountFigures, TotalPrincipalCountsCnhAtTheSellingRate)
{
    UnitAssetInfo hkd;
    hkd.currentCash = 1000;
    UnitAssetInfo cnh;
    cnh.currentCash = 100;
    const RateTable rate = rates({{"RATE_CNH_HKD_STOCK_SELL", "0.9"}});
    // The name is in the table but its value is empty, which is a different path from a table that
    // lacks the name.
    const RateTable emptyRate = rates({{"RATE_CNH_HKD_STOCK_SELL", ""}});

    EXPECT_EQ(AccountFigures::currentBJText(AccountFigures::getCurrentBJ(hkd, std::nullopt, rate)), "1,000.00 HKD");
    EXPECT_EQ(AccountFigures::currentBJText(AccountFigures::getCurrentBJ(hkd, cnh, rate)), "1,090.00 HKD");
    // An empty rate and a missing one count 1.
    EXPECT_EQ(AccountFigures::currentBJText(AccountFigures::getCurrentBJ(hkd, cnh, emptyRate)), "1,100.00 HKD");
    EXPECT_EQ(AccountFigures::currentBJText(AccountFigures::getCurrentBJ(hkd, cnh, RateTable())), "1,100.00 HKD");
    // Other rates of the table do not stand in for it.
    EXPECT_EQ(AccountFigures::currentBJText(
                  AccountFigures::getCurrentBJ(std::nullopt, cnh, rates({{"RATE_CNY_HKD_STOCK_SELL", "1.08"}}))),
              "100.00 HKD");
    // Two missing records still give an amount, 0.00 HKD, and not the dashes a single cell shows.
    EXPECT_EQ(AccountFigures::currentBJText(AccountFigures::getCurrentBJ(std::nullopt, std::nullopt, rate)), "0.00 HKD");
}

TEST(AccountFigures, EachLabelIsExplainedByItsOwnKey)
{
    // "可用本金" and "净入金" once read alike in English; the key decides, not the text shown.
    EXPECT_EQ(AccountFigures::tooltipKey(QStringLiteral("可用本金")), QStringLiteral("当前本金-维持保证金"));
    // Net deposit is explained as total deposits less total withdrawals, available principal as
    // current principal less maintenance margin. Mixing the two up would give the customer a wrong
    // formula.
    EXPECT_EQ(AccountFigures::tooltipKey(QStringLiteral("净入金")), QStringLiteral("总入金-总出金"));
    EXPECT_EQ(AccountFigures::tooltipKey(QStringLiteral("当前本金")), QStringLiteral("等同净资产"));
    EXPECT_EQ(AccountFigures::tooltipKey(QString()), QString());
    // The lookup takes the Chinese key and not its translation, so an English label finds nothing
    // and gives an empty string, as an empty key does.
    EXPECT_EQ(AccountFigures::tooltipKey(QStringLiteral("Surplus Principal")), QString());
    // Every labelled cell has an explanation, and no two share one.
    QStringList seen;
    for (const AccountFigures::Cell& cell : AccountFigures::cells()) {
        if (cell.labelKey.isEmpty())
            continue;
        const QString tip = AccountFigures::tooltipKey(cell.labelKey);
        EXPECT_FALSE(tip.isEmpty()) << cell.labelKey.toStdString();
        // A repeated explanation would mean that two labels had been given the same key by
        // mistake.
        EXPECT_FALSE(seen.contains(tip)) << cell.labelKey.toStdString();
        seen.append(tip);
    }
    // The count keeps the loop honest: if labels went missing, the cells would be skipped and the
    // checks above would pass without looking at them.
    EXPECT_EQ(seen.size(), 11);
}

// Two separate rules: the login type alone decides whether the row of buttons is shown, and the
// customer's kind alone decides which of them can be used. A caller has to ask both.
TEST(AccountOperations, ButtonsByLoginAndCustomerKind)
{
    using Op = AccountOperations::Operation;
    struct Case {
        qint64 organUserType;
        bool deposit, withdraw, exchange, transfer, statement;
    };
    // Kind 1 loses deposit and withdrawal, and only kind -1 may transfer. Exchange and the
    // statement stay open to all four kinds, and 0 and 2 behave alike.
    const std::vector<Case> cases{
        {0, true, true, true, false, true},
        {1, false, false, true, false, true},
        {-1, true, true, true, true, true},
        {2, true, true, true, false, true},
    };
    // The row shows for login type 2 and for neither 0 nor 1.
    for (const int loginType : {0, 1, 2})
        EXPECT_EQ(AccountOperations::rowShown(loginType), loginType == 2) << loginType;
    for (const Case& c : cases) {
        EXPECT_EQ(AccountOperations::isEnabled(Op::Deposit, c.organUserType), c.deposit) << c.organUserType;
        EXPECT_EQ(AccountOperations::isEnabled(Op::Withdraw, c.organUserType), c.withdraw) << c.organUserType;
        EXPECT_EQ(AccountOperations::isEnabled(Op::Exchange, c.organUserType), c.exchange) << c.organUserType;
        EXPECT_EQ(AccountOperations::isEnabled(Op::Transfer, c.organUserType), c.transfer) << c.organUserType;
        EXPECT_EQ(AccountOperations::isEnabled(Op::Statement, c.organUserType), c.statement) << c.organUserType;
    }
}

}  // namespace account_figures_test
}  // namespace
