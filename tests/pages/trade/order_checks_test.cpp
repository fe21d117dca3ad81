// The buy and sell checks and the steppers, read the way the forms hand their fields over.
#include <gtest/gtest.h>

#include "pages/trade/trade_new/manager/buy_tool.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/trade_new/manager/sell_tool.h"

namespace {
namespace order_checks_test {

// Feeds the buy and sell order checks and the price and quantity steppers with form fields as
// text, and compares the refusals, new field texts and notices that come back. The helpers rules
// and form build an input that passes unless a case changes it, so a case shows just what it
// breaks. expectAll runs a table of such inputs through one check function, while the stepper
// tests loop over tables of their own. The checks are static functions working on the input alone,
// so no server or window is needed and the cases do not depend on each other. The last two tests
// cover exchange rates and the amount text of the confirmation.
MinChangeModel rules(qint64 hand = 100, qint64 min = 100, qint64 max = 100000, qint64 maxNum = 1000000, qint64 stockType = 1)
{
    MinChangeModel m;
    m.handsNum = hand;
    // The least and the most shares in one order, both inclusive: 100 and 100,000 pass with the
    // defaults, 50 and 200,000 do not.
    m.minValue = min;
    m.maxValue = max;
    // Despite its name this caps the order's amount, price times quantity, not the number of
    // shares.
    m.maxNum = maxNum;
    // The cases named STAR pass 5 here, which brings a refusal text of its own below the least and
    // drops the whole-hands rule when buying.
    m.stockType = stockType;
    // Trading is open by default; the buy case for a closed period sets it to 0.
    m.isTradeTime = 1;
    // Price bands as from, to, step, separated by semicolons. A price on a shared edge takes the
    // lower band when stepping up: 10.00 goes to 10.01, while 10.02 goes to 10.04.
    m.minUnitStr = QStringLiteral("0,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05");
    return m;
}

// Builds the fields as the form holds them, price and quantity still as typed text. Passing
// std::nullopt for the rules stands for no stock chosen. Each call makes its own input, so a case
// can change it freely.
OrderFormInput form(const QString& price, const QString& num, std::optional<MinChangeModel> r = rules())
{
    OrderFormInput f;
    f.rules = std::move(r);
    f.priceText = price;
    f.numText = num;
    f.digitInt = 2;
    // Buying power and holding are far above the default most of 100,000, so neither gets in the
    // way unless a case lowers it.
    f.canBuyCount = 1000000;
    f.availableCount = 1000000;
    return f;
}

// One row of a check table: the name shown on failure, the input, and the refusal it must bring,
// as a text key with the numbers that fill it.
struct Expect {
    const char* name;
    OrderFormInput form;
    QString key;  // empty: the check passes
    QStringList args;
};

// Takes a plain function pointer, which fits both buyOrderJudge and sellOrderJudge. Checks key and
// numbers, so a refusal for the right reason with the wrong limit fails as well.
void expectAll(const std::vector<Expect>& cases, OrderCheck (*check)(const OrderFormInput&))
{
    for (const Expect& c : cases) {
        const OrderCheck result = check(c.form);
        if (c.key.isEmpty()) {
            // gtest evaluates the streamed message only when the expectation fails, that is when a
            // refusal exists, so reading the refusal here does not touch an empty one.
            EXPECT_TRUE(result.passes()) << c.name << ": refused with " << result.refusal->key.toStdString();
        } else {
            // An ASSERT, because the lines below read the refusal, which a passing result does not
            // have. It leaves the helper, so the rest of the table is skipped.
            ASSERT_FALSE(result.passes()) << c.name;
            EXPECT_EQ(result.refusal->key, c.key) << c.name;
            EXPECT_EQ(result.refusal->args, c.args) << c.name;
        }
    }
}

// Applies a change to a copy of the input and returns it, so a case can adjust single fields
// inside the table's initializer.
template <typename F>
OrderFormInput with(OrderFormInput f, F change)
{
    change(f);
    return f;
}

}  // namespace order_checks_test
}  // namespace

// A form can break several rules at once, and the check names the first in a fixed order. 200,000
// shares at 10.00 exceed both the most shares and the amount limit, and the refusal is about the
// shares. Changing the order of the rules changes which message the user sees.
TEST(OrderChecks, BuyStopsAtTheFirstFailingRuleInOrder)
{
    // A lambda called on the spot, so the changed rules can be a const value for the table.
    const auto closed = [] { auto r = order_checks_test::rules(); r.isTradeTime = 0; return r; }();
    // The amount limit is inclusive: 10.00 times 100,000 is exactly 1,000,000 and passes, 20.00
    // times 90,000 is 1,800,000 and does not. With the second rival price, 60,000 shares at 20
    // make 1,200,000 and are refused; at the first price of 10 they would pass with 600,000. An
    // order carries at most 2,147,483,647 shares, the signed 32-bit maximum, even where the rules
    // allow more.
    order_checks_test::expectAll({
        {"no stock", order_checks_test::form("10.00", "300", std::nullopt), "请选择股票", {}},
        {"closed period", order_checks_test::form("10.00", "300", closed), "当前时间段不可交易", {}},
        {"no price", order_checks_test::form("", "300"), "请输入交易价格", {}},
        {"no quantity", order_checks_test::form("10.00", ""), "请输入交易数量", {}},
        {"only separators", order_checks_test::form("10.00", ",,"), "请输入交易数量", {}},
        {"zero limit price", order_checks_test::form("0.00", "300"), "交易价格不能为0", {}},
        // A price is sent as typed: nothing is rounded into another one.
        {"price below a cent", order_checks_test::form("0.004", "300"), "交易价格无效", {}},
        {"extra decimals", order_checks_test::form("10.005", "300"), "交易价格无效", {}},
        {"negative price", order_checks_test::form("-10.00", "300"), "交易价格无效", {}},
        {"price no number", order_checks_test::form("1a.b2", "300"), "交易价格无效", {}},
        {"price with exponent", order_checks_test::form("1e1", "300"), "交易价格无效", {}},
        {"price with separators", order_checks_test::form("1,000.00", "300"), "交易价格无效", {}},
        {"zero with decimals", order_checks_test::form("0.00", "300"), "交易价格不能为0", {}},
        {"negative quantity", order_checks_test::form("10.00", "-300"), "交易数量无效", {}},
        {"quantity no number", order_checks_test::form("10.00", "3a00"), "交易数量无效", {}},
        {"zero quantity under rules without a least",
         order_checks_test::with(order_checks_test::form("10.00", "0", order_checks_test::rules(100, 0)), [](auto& f) { f.canBuyCount = 0; }), "交易数量无效", {}},
        {"beyond the order record",
         order_checks_test::with(order_checks_test::form("10.00", "3,000,000,000", order_checks_test::rules(100, 100, 5000000000LL, 1000000000000LL)),
              [](auto& f) { f.canBuyCount = 5000000000LL; }),
         "最高委托x股", {"2147483647"}},
        {"the largest the record carries",
         order_checks_test::with(order_checks_test::form("0.01", "2,147,483,600", order_checks_test::rules(100, 100, 5000000000LL, 1000000000000LL)),
              [](auto& f) { f.canBuyCount = 5000000000LL; }),
         "", {}},
        {"zero price at market kind is not checked for zero",
         order_checks_test::with(order_checks_test::form("0.00", "300"), [](auto& f) { f.priceIndex = 1; f.rivalPrice1 = 10; }), "", {}},
        {"above the most, before the amount", order_checks_test::form("10.00", "200000"), "最高委托x股", {"100000"}},
        {"digits beyond 64 bits", order_checks_test::form("10.00", "99999999999999999999"), "最高委托x股", {"100000"}},
        {"amount above the limit", order_checks_test::form("20.00", "90,000"), "委托金额高于", {"1000000"}},
        {"amount exactly at the limit", order_checks_test::form("10.00", "100,000"), "", {}},
        {"amount by the second rival price",
         order_checks_test::with(order_checks_test::form("", "60000"), [](auto& f) { f.priceIndex = 1; f.marketIndex = 1; f.rivalPrice1 = 10; f.rivalPrice2 = 20; }),
         "委托金额高于", {"1000000"}},
        {"below the least", order_checks_test::form("10.00", "50"), "最低委托x股", {"100"}},
        {"STAR below the least", order_checks_test::form("10.00", "150", order_checks_test::rules(100, 200, 100000, 1000000, 5)), "科创板最低委托", {"200"}},
        {"STAR needs no whole hands", order_checks_test::form("10.00", "250", order_checks_test::rules(100, 200, 100000, 1000000, 5)), "", {}},
        {"not whole hands", order_checks_test::form("10.00", "150"), "数量需为整数倍", {"100"}},
        {"the example passes", order_checks_test::with(order_checks_test::form("10.00", "300"), [](auto& f) { f.canBuyCount = 500; }), "", {}},
        {"beyond the buying power", order_checks_test::with(order_checks_test::form("10.00", "300"), [](auto& f) { f.canBuyCount = 200; }), "最高委托x股", {"200"}},
    }, &BuyManager::buyOrderJudge);
}

// Selling shares the first rules with buying but then measures against the holding, where small
// and odd holdings have rules of their own.
TEST(OrderChecks, SellStopsAtTheFirstFailingRuleInOrder)
{
    // Sets the shares held and, if given, the lending state, on a copy of the form; rq stays 0 for
    // an ordinary user.
    const auto avail = [](OrderFormInput f, qint64 a, qint64 rq = 0) { f.availableCount = a; f.rqstate = rq; return f; };
    // The limit named is the smaller of the most and the holding: for 200,000 shares it is 100,000
    // when 300,000 are held, and 50,000 when 50,000 are held. A holding of 60, below the least of
    // 100, may go as a whole, but 50 of it may not. From a holding of 150, 100 passes and 150 is
    // refused, with a different text when the lending state is 1.
    order_checks_test::expectAll({
        {"no stock", order_checks_test::form("10.00", "100", std::nullopt), "请选择股票", {}},
        {"no price", order_checks_test::form("", "100"), "请输入交易价格", {}},
        {"no quantity", order_checks_test::form("10.00", ""), "请输入交易数量", {}},
        // A sell at 0.00 used to pass and be sent.
        {"zero limit price", order_checks_test::form("0.00", "100"), "交易价格不能为0", {}},
        {"negative price", order_checks_test::form("-1.00", "100"), "交易价格无效", {}},
        {"nothing to sell", avail(order_checks_test::form("10.00", "100"), 0), "最高可卖x股", {"0"}},
        // The whole holding may go, but not cut to what the record carries.
        {"a holding beyond the record",
         avail(order_checks_test::form("0.01", "3000000000", order_checks_test::rules(100, 5000000000LL, 5000000000LL, 1000000000000LL)), 3000000000LL),
         "最高委托x股", {"2147483647"}},
        {"above the most, holding larger", avail(order_checks_test::form("1.00", "200000"), 300000), "最高可卖x股", {"100000"}},
        {"above the most, holding smaller", avail(order_checks_test::form("1.00", "200000"), 50000), "最高可卖x股", {"50000"}},
        {"amount above the limit", avail(order_checks_test::form("20.00", "90000"), 90000), "委托金额高于", {"1000000"}},
        {"whole small holding", avail(order_checks_test::form("10.00", "60"), 60), "", {}},
        {"part of a small holding", avail(order_checks_test::form("10.00", "50"), 60), "数量需为", {"60"}},
        {"more than held", avail(order_checks_test::form("10.00", "300"), 200), "最高可卖x股", {"200"}},
        {"STAR at the least", avail(order_checks_test::form("10.00", "250", order_checks_test::rules(100, 200, 100000, 1000000, 5)), 1000), "", {}},
        {"STAR below the least", avail(order_checks_test::form("10.00", "150", order_checks_test::rules(100, 200, 100000, 1000000, 5)), 1000), "科创板最低委托", {"200"}},
        {"below the least", avail(order_checks_test::form("10.00", "50"), 1000), "最低委托x股", {"100"}},
        {"odd holding, whole hands", avail(order_checks_test::form("10.00", "100"), 150), "", {}},
        {"odd holding, odd quantity", avail(order_checks_test::form("10.00", "150"), 150), "零股只可在", {"100"}},
        {"odd holding, lending user", avail(order_checks_test::form("10.00", "150"), 150, 1), "数量需为", {"100"}},
        {"not whole hands", avail(order_checks_test::form("10.00", "250"), 1000), "数量需为", {"100"}},
        {"whole hands", avail(order_checks_test::form("10.00", "300"), 1000), "", {}},
    }, &SellManager::sellOrderJudge);
}

TEST(OrderChecks, NoticeTextsFillTheirNumbers)
{
    // The key is not the shown text: the full sentence is longer, and the number goes where the
    // sentence wants it, at the end here and in the middle below. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((TradeNotice{QStringLiteral("委托金额高于"), {QStringLiteral("1000000")}}.text()), QStringLiteral("委托金额高于最高限额1000000"));
    EXPECT_EQ((TradeNotice{QStringLiteral("零股只可在"), {QStringLiteral("100")}}.text()), QStringLiteral("零股只可在持仓少于100时报单"));
}

// Each case runs through the buy and the sell stepper, which must agree. At the lower end the
// price stays where it is and a notice is given.
TEST(OrderChecks, PriceStepsFollowTheBandsAndStopAboveZero)
{
    struct Case {
        const char* name;
        QString price;
        int digits;
        bool up;
        QString text;
        // Expected true after a step up and false after a step down.
        bool caretAtEnd;
        QString notice;
    } cases[] = {
        {"up in the 0.01 band", "9.99", 2, true, "10.00", true, ""},
        {"up from a band edge takes the lower band's step", "10.00", 2, true, "10.01", true, ""},
        {"up in the 0.02 band", "10.02", 2, true, "10.04", true, ""},
        {"down in the 0.05 band", "25.00", 2, false, "24.95", false, ""},
        {"down to the least step", "0.002", 3, false, "0.001", false, ""},
        {"down from the least price", "0.01", 2, false, "0.01", false, "价格必须大于0"},
        {"three decimals", "0.300", 3, true, "0.305", true, ""},
    };
    for (const Case& c : cases) {
        OrderFormInput f = order_checks_test::form(c.price, "100");
        f.digitInt = c.digits;
        auto r = order_checks_test::rules();
        // With the default bands the step at 0.01 would be 0.001, and the price could still go
        // down. A single band with a step of 0.01 makes 0.01 the least price. The name is compared
        // as a std::string, since comparing two char pointers would compare addresses.
        r.minUnitStr = c.name == std::string("down from the least price") ? QStringLiteral("0,1000,0.01") : r.minUnitStr;
        f.rules = r;
        for (const StepOutcome& out : {BuyManager::buyPriceJudge(f, c.up), SellManager::sellPriceJudge(f, c.up)}) {
            // Being stopped at the least price still counts as ok: the outcome carries both a
            // field text and a notice. Without rules, as checked after the loop, ok is false and
            // there is no text.
            EXPECT_TRUE(out.ok) << c.name;
            // value_or puts a question mark in place of a missing text, so that case fails with a
            // readable message instead of reading an empty optional.
            EXPECT_EQ(out.fieldText.value_or("?"), c.text) << c.name;
            EXPECT_EQ(out.caretAtEnd, c.caretAtEnd) << c.name;
            EXPECT_EQ(out.notice ? out.notice->key : QString(), c.notice) << c.name;
        }
    }
    const StepOutcome none = BuyManager::buyPriceJudge(order_checks_test::form("10.00", "100", std::nullopt), true);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.notice->key, QStringLiteral("请选择股票"));
    EXPECT_FALSE(none.fieldText);
    // With rules but no price there is nothing to step from, so the stepper asks for a price, as
    // the order check does.
    EXPECT_EQ(SellManager::sellPriceJudge(order_checks_test::form("", "100"), true).notice->key, QStringLiteral("请输入交易价格"));
}

// A step adds or takes one hand of 100 and is then held within the limits, with a notice when a
// limit cut it. Buying up from 99,950 would give 100,050 and ends at 100,000; buying down from 150
// would give 50 and ends at 100.
TEST(OrderChecks, QuantityStepsMoveByHandsAndClamp)
{
    struct Case {
        const char* name;
        bool sell;
        QString num;
        // Shares held, which matter to the sell stepper; the buy cases leave it at 0 and still
        // step freely.
        qint64 available;
        bool up;
        QString text;
        QString notice;
        QStringList args;
    } cases[] = {
        {"buy up", false, "300", 0, true, "400", "", {}},
        {"buy up past the most", false, "99,950", 0, true, "100,000", "最高委托x股", {"100000"}},
        {"buy down", false, "1,000", 0, false, "900", "", {}},
        {"buy down past the least", false, "150", 0, false, "100", "最低委托x股", {"100"}},
        {"sell up past the holding", true, "100", 150, true, "150", "最高可卖x股", {"150"}},
        {"sell up past the most", true, "99,950", 500000, true, "100,000", "最高委托x股", {"100000"}},
        {"sell up", true, "100", 1000, true, "200", "", {}},
        {"sell down below the least, small holding", true, "100", 80, false, "80", "最低委托x股", {"80"}},
        {"sell down below the least", true, "150", 1000, false, "100", "最低委托x股", {"100"}},
        {"sell down", true, "500", 1000, false, "400", "", {}},
    };
    // Selling is bounded by the holding at both ends. Up from 100 with 150 held gives 150, not
    // 200. Down from 100 with 80 held ends at 80, because the least of 100 is more than there is
    // to sell. Thousands separators are read from the field and written back.
    for (const Case& c : cases) {
        OrderFormInput f = order_checks_test::form("10.00", c.num);
        f.availableCount = c.available;
        const StepOutcome out = c.sell ? SellManager::sellNumberJudge(f, c.up) : BuyManager::buyNumberJudge(f, c.up);
        EXPECT_TRUE(out.ok) << c.name;
        EXPECT_EQ(out.fieldText.value_or("?"), c.text) << c.name;
        EXPECT_EQ(out.notice ? out.notice->key : QString(), c.notice) << c.name;
        // The numbers belong to the notice, so they are compared only when there is one; the line
        // above has already checked whether one was due.
        if (out.notice) {
            EXPECT_EQ(out.notice->args, c.args) << c.name;
        }
    }
    EXPECT_EQ(SellManager::sellNumberJudge(order_checks_test::form("10.00", ""), true).notice->key, QStringLiteral("请输入交易数量"));
    EXPECT_FALSE(BuyManager::buyNumberJudge(order_checks_test::form("10.00", "100", std::nullopt), true).ok);
}

// A missing rate must not turn an amount into zero, so the lookup falls back to 1. Buy and sell
// rates are separate entries, and one does not stand in for the other.
TEST(OrderChecks, RatesIntoHkdCountOneWhenMissing)
{
    RateTable rates;
    rates.insertIfAbsent(QStringLiteral("RATE_USD_HKD_STOCK_BUY"), RateInfo{QStringLiteral("RATE_USD_HKD_STOCK_BUY"), QStringLiteral("7.8")});
    rates.insertIfAbsent(QStringLiteral("RATE_CNY_HKD_STOCK_SELL"), RateInfo{QStringLiteral("RATE_CNY_HKD_STOCK_SELL"), QStringLiteral("1.08")});
    // This entry exists but holds no number; it must count as 1, just like an entry that is
    // absent.
    rates.insertIfAbsent(QStringLiteral("RATE_CNY_HKD_STOCK_BUY"), RateInfo{QStringLiteral("RATE_CNY_HKD_STOCK_BUY"), QString()});
    EXPECT_DOUBLE_EQ(BuyManager::getBuyRate(QStringLiteral("HKD"), rates), 1);
    EXPECT_DOUBLE_EQ(BuyManager::getBuyRate(QStringLiteral("USD"), rates), 7.8);
    EXPECT_DOUBLE_EQ(BuyManager::getBuyRate(QStringLiteral("CNY"), rates), 1);
    // The table has a USD rate for buying only, so selling gets 1 and not 7.8.
    EXPECT_DOUBLE_EQ(SellManager::getSellRate(QStringLiteral("USD"), rates), 1);
    EXPECT_DOUBLE_EQ(SellManager::getSellRate(QStringLiteral("CNY"), rates), 1.08);
    EXPECT_DOUBLE_EQ(SellManager::getSellRate(QStringLiteral("EUR"), rates), 1);
}

// The text gives price times quantity in the stock's currency, followed by the HKD value at the
// given rate.
TEST(OrderChecks, ConfirmationAmountTexts)
{
    // 1234.5 times 1 is 1,234.50, and times the rate of 1.1 it is 1,357.95. The last argument sets
    // the decimals of both numbers.
    EXPECT_EQ(TradeOrderModel::amountText(1234.5, 1, QStringLiteral("CNY"), 1.1, 2), QStringLiteral("1,234.50 CNY  (≈ 1,357.95 HKD)"));
    // An amount already in HKD gets no second value, and the rate of 7.8 is ignored: 350.2 times
    // 1000 stays 350,200.00. The space after the currency is part of the expected text.
    EXPECT_EQ(TradeOrderModel::amountText(350.2, 1000, QStringLiteral("HKD"), 7.8, 2), QStringLiteral("350,200.00 HKD "));
    // With three decimals 0.125 times 300 reads 37.500, and times 7.8 it reads 292.500, so
    // trailing zeros are kept.
    EXPECT_EQ(TradeOrderModel::amountText(0.125, 300, QStringLiteral("USD"), 7.8, 3), QStringLiteral("37.500 USD  (≈ 292.500 HKD)"));
}
