// The cells of the capital-flow table: per record type the currency, the amount with its sign
// and colour, the time and the remark; the two money texts; the status colours.
#include <gtest/gtest.h>

#include <functional>

#include "pages/mine/capital_flow_cells.h"
#include "services/bean/fund_details.h"

namespace {
namespace capital_flow_cells_test {

using Tone = CapitalFlowCells::Tone;

// Starts from a default record and lets the caller fill in what its case needs. Fields left alone
// keep their defaults, which is how the cases below get a record without an amount.
FundDetailsInfo row(const std::function<void(FundDetailsInfo&)>& fill)
{
    FundDetailsInfo f;
    fill(f);
    return f;
}

// Each case is checked by two routes, the separate text and tone functions and the table's own
// cell, so the two can't drift apart.
TEST(CapitalFlowCells, AmountOfTheOtherLayoutByType)
{
    struct Case {
        const char* type;
        FundDetailsInfo row;
        const char* text;
        Tone tone;
    };
    // A missing amount gives "--", while text that is no number gives an empty cell. Separators in
    // the input are accepted, so "20,000.00" going out becomes "-20,000.00". Options compare with
    // 0 after rounding: 0.001 shows "--", but -0.005 lies just beyond the half in binary and shows
    // "-0.01". Options, dividends and interest read targetMoney and ignore money; the other types
    // here do the reverse.
    const Case cases[] = {
        // Profit and loss: a sign and red above 0, green below, normal at 0 or without amount.
        {"盈亏记录", row([](auto& f) { f.money = QStringLiteral("1234.5"); }), "+1,234.50", Tone::Red},
        {"盈亏记录", row([](auto& f) { f.money = QStringLiteral("-20"); }), "-20.00", Tone::Green},
        {"盈亏记录", row([](auto& f) { f.money = QStringLiteral("0"); }), "0.00", Tone::Normal},
        {"盈亏记录", row([](auto&) {}), "--", Tone::Normal},
        {"盈亏记录", row([](auto& f) { f.money = QStringLiteral("-1,234,567.891"); }), "-1,234,567.89", Tone::Green},
        {"盈亏记录", row([](auto& f) { f.money = QStringLiteral("n/a"); }), "", Tone::Normal},
        // Transfers: a minus for money going out (direction 2).
        {"资金划转记录", row([](auto& f) { f.money = QStringLiteral("500"); f.direction = 2; }), "-500.00", Tone::Normal},
        {"资金划转记录", row([](auto& f) { f.money = QStringLiteral("500"); f.direction = 1; }), "500.00", Tone::Normal},
        {"资金划转记录", row([](auto& f) { f.money = QStringLiteral("500"); }), "500.00", Tone::Normal},
        {"机构内转记录", row([](auto& f) { f.money = QStringLiteral("20,000.00"); f.direction = 2; }), "-20,000.00", Tone::Normal},
        {"机构内转记录", row([](auto& f) { f.direction = 2; }), "--", Tone::Normal},
        // Options: "--" for nothing or 0 at two decimals, else the amount of targetMoney.
        {"期权费记录", row([](auto& f) { f.targetMoney = QStringLiteral("0"); f.money = QStringLiteral("9"); }), "--", Tone::Normal},
        {"期权费记录", row([](auto& f) { f.targetMoney = QStringLiteral("0.001"); }), "--", Tone::Normal},
        {"期权收益记录", row([](auto& f) { f.targetMoney = QStringLiteral("1234"); }), "1,234.00", Tone::Normal},
        {"期权收益记录", row([](auto& f) { f.targetMoney = QStringLiteral("-0.005"); }), "-0.01", Tone::Normal},
        // Dividends and interest: targetMoney, red when there is one.
        {"红利税费记录", row([](auto& f) { f.money = QStringLiteral("5"); }), "--", Tone::Normal},
        {"红利税费记录", row([](auto& f) { f.targetMoney = QStringLiteral("12.3"); }), "12.30", Tone::Red},
        {"结息记录", row([](auto& f) { f.targetMoney = QStringLiteral("2,833.33"); }), "2,833.33", Tone::Red},
        {"结息记录", row([](auto& f) { f.targetMoney = QStringLiteral("abc"); }), "", Tone::Normal},
        // Withdrawals and fees: the money as it is.
        {"提现记录", row([](auto& f) { f.money = QStringLiteral("1234567"); }), "1,234,567.00", Tone::Normal},
        {"提现记录", row([](auto&) {}), "--", Tone::Normal},
        // Two decimals of the binary value: 18.005 is a little below the half.
        {"手续费记录", row([](auto& f) { f.money = QStringLiteral("18.005"); }), "18.00", Tone::Normal},
    };
    for (const Case& c : cases) {
        // The literals are UTF-8 bytes, so they are converted explicitly before they serve as the
        // type key.
        const QString type = QString::fromUtf8(c.type);
        EXPECT_EQ(CapitalFlowCells::money(type, c.row), QString::fromUtf8(c.text)) << c.type << " " << c.row.money.toStdString()
                                                                               << " / " << c.row.targetMoney.toStdString();
        // The tone is checked apart from the text because equal signs do not mean equal colours: a
        // loss of 20 is green, a transfer out of 500 has a minus but stays normal.
        EXPECT_EQ(CapitalFlowCells::moneyTone(type, c.row), c.tone) << c.type << " " << c.row.money.toStdString();
        // The table shows the same in its second column, in that tone.
        const CapitalFlowCells::Cell cell = CapitalFlowCells::cell(type, 1, c.row);
        // Column 1 is the amount in the layout shared by these types.
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
        EXPECT_EQ(cell.tone, c.tone);
    }
}

TEST(CapitalFlowCells, CurrencyTimeAndRemarkByType)
{
    // Paired fields get different values on purpose. With two currencies, two times and two
    // accounts, a cell that reads the wrong one of a pair shows it at once.
    const FundDetailsInfo r = row([](FundDetailsInfo& f) {
        f.currency = QStringLiteral("HKD");
        f.targetCurrency = QStringLiteral("CNH");
        f.createDate = QStringLiteral("2024-05-08 10:00:00");
        f.tradeTime = QStringLiteral("2024-05-07 09:31:02");
        f.typestr = QStringLiteral("出金");
        f.mark = QStringLiteral("备注文字");
        f.stockName = QStringLiteral("腾讯控股");
        f.stockCode = QStringLiteral("00700");
        f.sourceAccount = QStringLiteral("88001");
        f.targetAccount = QStringLiteral("88002");
    });
    struct Case {
        const char* type;
        const char* currency;
        const char* time;
        const char* mark;
    };
    // Fees and profit and loss take the trade time and name the stock; the other types take the
    // creation time. Dividends, interest and both option types show the target currency. The
    // remark comes from typestr for withdrawals, dividends and interest, from mark for options,
    // and from the two accounts for transfers.
    const Case cases[] = {
        {"提现记录", "HKD", "2024-05-08 10:00:00", "出金"},
        {"手续费记录", "HKD", "2024-05-07 09:31:02", "腾讯控股00700"},
        {"盈亏记录", "HKD", "2024-05-07 09:31:02", "腾讯控股00700"},
        {"资金划转记录", "HKD", "2024-05-08 10:00:00", "转出账户：88001，转入账户：88002"},
        {"机构内转记录", "HKD", "2024-05-08 10:00:00", "转出账户：88001，转入账户：88002"},
        {"红利税费记录", "CNH", "2024-05-08 10:00:00", "出金"},
        {"结息记录", "CNH", "2024-05-08 10:00:00", "出金"},
        {"期权费记录", "CNH", "2024-05-08 10:00:00", "备注文字"},
        {"期权收益记录", "CNH", "2024-05-08 10:00:00", "备注文字"},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromUtf8(c.type);
        EXPECT_EQ(CapitalFlowCells::currency(type, r), QString::fromUtf8(c.currency)) << c.type;
        EXPECT_EQ(CapitalFlowCells::time(type, r), QString::fromUtf8(c.time)) << c.type;
        EXPECT_EQ(CapitalFlowCells::mark(type, r), QString::fromUtf8(c.mark)) << c.type;
    }
    // Missing parts of a composed remark contribute nothing.
    EXPECT_EQ(CapitalFlowCells::mark(QStringLiteral("资金划转记录"), FundDetailsInfo{}), QStringLiteral("转出账户：，转入账户："));
    // A fee's remark is only the stock's name and code joined, so without them it is empty,
    // whereas a transfer keeps its fixed wording.
    EXPECT_EQ(CapitalFlowCells::mark(QStringLiteral("手续费记录"), FundDetailsInfo{}), QString());
}

TEST(CapitalFlowCells, StatusColours)
{
    // The status is matched as a whole and as it stands: "审核中" is amber, the same word with a
    // trailing space is normal. An unknown, empty or English status also falls back to normal
    // instead of failing.
    const std::pair<const char*, Tone> cases[] = {
        {"成功", Tone::Normal},  {"入账中", Tone::Blue},  {"失败", Tone::Red},     {"拒绝", Tone::Red},
        {"处理中", Tone::Amber}, {"待审核", Tone::Amber}, {"登记", Tone::Amber},   {"审核中", Tone::Amber},
        {"已完成", Tone::Normal}, {"", Tone::Normal},     {"审核中 ", Tone::Normal}, {"Success", Tone::Normal},
    };
    for (const auto& [status, tone] : cases)
        EXPECT_EQ(CapitalFlowCells::statusTone(QString::fromUtf8(status)), tone) << status;
    // The values are ARGB with full opacity in the top byte. Normal is not among them, since only
    // the other four tones are checked for a fixed colour.
    EXPECT_EQ(CapitalFlowCells::fixedColor(Tone::Red), 0xFFFB5B51u);
    EXPECT_EQ(CapitalFlowCells::fixedColor(Tone::Green), 0xFF27BB81u);
    EXPECT_EQ(CapitalFlowCells::fixedColor(Tone::Blue), 0xFF2992E4u);
    EXPECT_EQ(CapitalFlowCells::fixedColor(Tone::Amber), 0xFFFCBD31u);
    // Every layout shows the status in its colour, in its own column.
    const FundDetailsInfo r = row([](FundDetailsInfo& f) { f.statusStr = QStringLiteral("入账中"); });
    // The status is the sixth column for deposits and exchanges but the fourth in the other
    // layout, so its place depends on the type while its colour does not.
    for (const auto& [type, column] : {std::pair{"入金记录", 5}, {"换汇记录", 5}, {"提现记录", 3}})
        EXPECT_EQ(CapitalFlowCells::cell(QString::fromUtf8(type), column, r),
                  (CapitalFlowCells::Cell{QStringLiteral("入账中"), Tone::Blue})) << type;
}

TEST(CapitalFlowCells, DepositAndExchangeLayouts)
{
    // Deposits and exchanges have a layout each. The internal transfer stands for the types that
    // share the third.
    EXPECT_EQ(CapitalFlowCells::layoutOf(QStringLiteral("入金记录")), CapitalFlowCells::Layout::Deposit);
    EXPECT_EQ(CapitalFlowCells::layoutOf(QStringLiteral("换汇记录")), CapitalFlowCells::Layout::Exchange);
    EXPECT_EQ(CapitalFlowCells::layoutOf(QStringLiteral("机构内转记录")), CapitalFlowCells::Layout::Other);

    // Reads a whole row as the table would, with as many cells as the type's layout has columns. A
    // column added or removed therefore changes the length of the list and fails the comparison.
    const auto texts = [](const char* type, const FundDetailsInfo& r) {
        QStringList out;
        const QString key = QString::fromUtf8(type);
        for (int i = 0; i < CapitalFlowCells::columns(CapitalFlowCells::layoutOf(key)).size(); ++i)
            out.append(CapitalFlowCells::cell(key, i, r).text);
        return out;
    };
    // A deposit without money shows 0.00; the check time may be missing.
    const FundDetailsInfo deposit = row([](FundDetailsInfo& f) {
        // The money field is left out on purpose. This layout shows it as 0.00, where a withdrawal
        // or profit record without money shows "--". The check time is left out as well and gives
        // an empty last cell.
        f.currency = QStringLiteral("HKD");
        f.targetCurrency = QStringLiteral("HKD");
        f.targetMoney = QStringLiteral("120000");
        f.typestr = QStringLiteral("入金");
        f.statusStr = QStringLiteral("入账中");
        f.createDate = QStringLiteral("2024-05-05 10:30:00");
    });
    EXPECT_EQ(texts("入金记录", deposit),
              (QStringList{"HKD", "0.00", "HKD", "120,000.00", "入金", "入账中", "2024-05-05 10:30:00", ""}));
    // An exchange without targetMoney shows an empty cell, without money 0.00; the remark is cut
    // with a tooltip.
    const FundDetailsInfo exchange = row([](FundDetailsInfo& f) {
        // Both amounts are missing here and are treated differently: the amount given up shows
        // 0.00, the amount received stays empty.
        f.currency = QStringLiteral("HKD");
        f.targetCurrency = QStringLiteral("CNH");
        f.mark = QStringLiteral("换汇用于购买A股的一段很长的备注");
        f.statusStr = QStringLiteral("拒绝");
    });
    EXPECT_EQ(texts("换汇记录", exchange),
              (QStringList{"HKD", "0.00", "CNH", "", "换汇用于购买A股的一段很长的备注", "拒绝", "", ""}));
    // Column 4 is the remark. The cell still carries the full text, as the row above shows, and
    // the flag only marks it for shortening.
    EXPECT_TRUE(CapitalFlowCells::cell(QStringLiteral("换汇记录"), 4, exchange).elided);
    // Amounts that are no number leave their cell empty.
    EXPECT_EQ(CapitalFlowCells::fixedMoneyText(QStringLiteral("abc")), QString());
    // Text that already has separators is parsed and grouped again, so it comes back unchanged.
    EXPECT_EQ(CapitalFlowCells::fixedMoneyText(QStringLiteral("10,912.00")), QStringLiteral("10,912.00"));
    EXPECT_EQ(CapitalFlowCells::moneyText(QStringLiteral("1234.5")), QStringLiteral("1,234.50"));

    // Head keys and weights of the three layouts.
    const auto heads = [](CapitalFlowCells::Layout layout) {
        // Key and weight are joined into one string so that a single comparison covers the order,
        // the heads and the widths.
        QStringList out;
        for (const CapitalFlowCells::Column& c : CapitalFlowCells::columns(layout))
            out.append(c.headKey + QLatin1Char(':') + QString::number(c.weight));
        return out;
    };
    // The positions tie in with the cells above: the status at index 5 here is the column read in
    // the colour test. The weights add up to 18, so the two times get 3 parts each and the six
    // other columns 2.
    EXPECT_EQ(heads(CapitalFlowCells::Layout::Deposit),
              (QStringList{"发起币种:2", "发起金额:2", "到账币种:2", "到账金额:2", "类型:2", "状态:2", "发起时间:3", "审核时间:3"}));
    EXPECT_EQ(heads(CapitalFlowCells::Layout::Exchange),
              (QStringList{"换出币种:2", "换出金额:2", "换入币种:2", "换入金额:2", "备注:2", "状态:2", "申请时间:3", "审核时间:3"}));
    // "币种2:2" is the key 币种2 with weight 2; the digit belongs to the key. The amount at index 1
    // and the status at index 3 are the columns the tests above rely on, and the remark has the
    // largest weight, 4 of 15.
    EXPECT_EQ(heads(CapitalFlowCells::Layout::Other),
              (QStringList{"币种2:2", "金额:2", "类型:2", "状态:2", "发起时间:3", "备注:4"}));
}

}  // namespace capital_flow_cells_test
}  // namespace
