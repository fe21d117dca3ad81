// The quote panels' texts and colours: the quote fields with and without a stock, the optional
// figures, the always-red high and low, the book levels with missing or zero prices and
// quantities, the tick rows and the two head per-cent forms.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "common/quote_panel_format.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translator.h"

namespace QuotePanelFormat {
// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// Text. A failed comparison then shows the text with its colour: a key by its name, a fixed colour
// as its ARGB value.
void PrintTo(const Text& text, std::ostream* out)
{
    *out << '"' << text.text.toStdString() << "\" in "
         << (text.color.isKey() ? text.color.keyName().toStdString() : text.color.resolve().name(QColor::HexArgb).toStdString());
}
}  // namespace QuotePanelFormat

namespace {

using namespace QuotePanelFormat;
namespace quote_panel_format_test {

// Rise and fall are fixed opaque ARGB values, while the three colours below are looked up by key.
// A Text therefore matches only if its colour is the expected one as well as its words.
const ColorRef kRise = ColorRef::fixed(0xFFFB5B51);
const ColorRef kFall = ColorRef::fixed(0xFF27BB81);
const ColorRef kNeutral = ColorRef::key("#COLOR_C5CDD8_222222");
const ColorRef kPlain = ColorRef::key("COLOR_FFFFFF_2222222");
const ColorRef kBook = ColorRef::key("COLOR_EEEEEE_222222");

// Takes the first field whose title matches, with the title given as UTF-8.
Text fieldOf(const std::vector<Field>& fields, const char* title)
{
    for (const Field& field : fields)
        if (field.title == QString::fromUtf8(title))
            return field.value;
    // The ASSERT macros need a void function, so a missing title is recorded as a non-fatal
    // failure and the caller goes on to compare an empty Text.
    ADD_FAILURE() << "no field " << title;
    return {};
}

// Searches the left column itself, because fieldOf would record a failure for every title that
// stands only on the right. A title in neither column is reported once, by the final call.
Text anyField(const StockInfo* stock, int d, const char* title)
{
    const auto left = leftFields(stock, d);
    for (const Field& field : left)
        if (field.title == QString::fromUtf8(title))
            return field.value;
    return fieldOf(rightFields(stock, d), title);
}

StockInfo quoted()
{
    StockInfo s;
    s.innerCode = QStringLiteral("00700_XHKG");
    s.lastPrice = 320.4;
    s.riseNum = -1.2;
    s.risePercent = -0.37;
    StockInfo::Quote& q = s.editQuote();
    q.preClosePrice = 321.6;
    q.openPrice = 0;
    q.highPrice = 322.8;
    q.lowPrice = 0;
    q.totalQty = 0;
    return s;
}

TEST(QuotePanelFormatTest, QuoteFieldsWithoutAStockAreAllDashes)
{
    const auto left = leftFields(nullptr, 2);
    const auto right = rightFields(nullptr, 2);
    // The sizes are checked first because the loop below would also pass over a column that had
    // lost rows.
    ASSERT_EQ(left.size(), 8u);
    ASSERT_EQ(right.size(), 7u);
    for (const auto* fields : {&left, &right})
        for (const Field& field : *fields)
            EXPECT_EQ(field.value.text, QStringLiteral("--")) << field.title.toStdString();
    // Without a stock the sign colours fall back to the neutral key; high and low stay red.
    EXPECT_EQ(fieldOf(left, "最新").color, kNeutral);
    EXPECT_EQ(fieldOf(right, "涨跌幅").color, kNeutral);
    EXPECT_EQ(fieldOf(left, "最高").color, kRise);
    EXPECT_EQ(fieldOf(right, "最低").color, kRise);
}

TEST(QuotePanelFormatTest, QuoteFieldsOfAQuotedStock)
{
    struct Case {
        const char* title;
        // Selects the optional figure a row sets; null means the row reads what the stock already
        // holds.
        std::optional<double> StockInfo::Quote::*optional;
        // Written even when it is nullopt, which clears the chosen figure.
        std::optional<double> value;
        int decimals;
        Text expected;
    };
    StockInfo s = quoted();
    s.editQuote().totalQty = 123456;
    // Decimals apply to prices, not to per-cents: with 3 decimals the change is "-1.200" but its
    // per-cent stays "-0.37%". Ratios are already in per cent, so 0.5 reads "0.50%". Exactly
    // 100000000 still reads "10000.00万", while 250000000 reads "2.50亿".
    const Case cases[] = {
        {"最新", nullptr, {}, 3, {QStringLiteral("320.400"), kFall}},
        {"涨跌", nullptr, {}, 3, {QStringLiteral("-1.200"), kFall}},
        {"涨跌幅", nullptr, {}, 3, {QStringLiteral("-0.37%"), kFall}},
        {"昨收", nullptr, {}, 2, {QStringLiteral("321.60"), kPlain}},
        // 0 is no price yet: "--", and high and low keep the red of their title row.
        {"开盘", nullptr, {}, 2, {QStringLiteral("--"), kPlain}},
        {"最高", nullptr, {}, 2, {QStringLiteral("322.80"), kRise}},
        {"最低", nullptr, {}, 2, {QStringLiteral("--"), kRise}},
        {"成交量", nullptr, {}, 2, {QStringLiteral("12.35万"), kPlain}},
        // Figures the snapshot did not give stay "--"; given ones take their form.
        {"当日均价", &StockInfo::Quote::averagePrice, std::nullopt, 2, {QStringLiteral("--"), kPlain}},
        {"当日均价", &StockInfo::Quote::averagePrice, 320.126, 3, {QStringLiteral("320.126"), kPlain}},
        {"换手率", &StockInfo::Quote::turnoverRatio, 0.5, 2, {QStringLiteral("0.50%"), kPlain}},
        {"换手率", &StockInfo::Quote::turnoverRatio, std::nullopt, 2, {QStringLiteral("--"), kPlain}},
        {"成交额", &StockInfo::Quote::totalTurnover, 99999, 2, {QStringLiteral("99,999.00"), kPlain}},
        {"成交额", &StockInfo::Quote::totalTurnover, 250000000, 2, {QStringLiteral("2.50亿"), kPlain}},
        {"量比", &StockInfo::Quote::volRatio, 1.234, 2, {QStringLiteral("1.23"), kPlain}},
        {"委比", &StockInfo::Quote::entrustRate, -12.5, 2, {QStringLiteral("-12.50%"), kPlain}},
        {"日振幅", &StockInfo::Quote::amplitude, std::nullopt, 2, {QStringLiteral("--"), kPlain}},
        {"流通股", &StockInfo::Quote::circulationAmount, 100000000, 2, {QStringLiteral("10000.00万"), kPlain}},
    };
    for (const Case& c : cases) {
        // Each row edits its own copy, so the checks after the loop start from the figures of s.
        StockInfo stock = s;
        if (c.optional)
            stock.editQuote().*c.optional = c.value;
        EXPECT_EQ(anyField(&stock, c.decimals, c.title), c.expected) << c.title;
    }

    // A volume of 0 is a quoted volume: 0.00, not "--".
    EXPECT_EQ(anyField(&s, 2, "成交量").text, QStringLiteral("12.35万"));
    s.editQuote().totalQty = 0;
    EXPECT_EQ(anyField(&s, 2, "成交量").text, QStringLiteral("0.00"));
    // A rise shows no "+"; no change is neutral.
    s.riseNum = 0.05;
    s.risePercent = 1.5;
    EXPECT_EQ(anyField(&s, 2, "涨跌"), (Text{QStringLiteral("0.05"), kRise}));
    EXPECT_EQ(anyField(&s, 2, "涨跌幅"), (Text{QStringLiteral("1.50%"), kRise}));
    // Only riseNum changes here: risePercent is still 1.5 and the last price still lies below the
    // previous close. The neutral colour thus proves that riseNum alone decides it.
    s.riseNum = 0;
    EXPECT_EQ(anyField(&s, 2, "最新").color, kNeutral);
}

TEST(QuotePanelFormatTest, BookLevelsShowDashesForMissingOrZeroPricesAndQuantities)
{
    struct Case {
        const char* what;
        bool ask;
        // Counted from 1, so level n reads entry n - 1 of each list; level 3 of a two-entry list
        // has neither price nor quantity.
        int level;
        QList<double> prices;
        // Quantities are grouped by thousands up to and including 100000, and shortened above it:
        // 100000 gives "100,000", 100001 gives "10.00万".
        QList<double> quantities;
        // The price colour comes from comparing with this value: 10.51 against 10.5 is red, 10.49
        // is green, and an equal price takes the book colour.
        double preClose;
        int decimals;
        Text price;
        Text quantity;
    };
    // A missing price keeps the book colour; a 0 compared with a close of 10.5 would otherwise
    // show as a fall.
    const Text dash{QStringLiteral("--"), kBook};
    const Case cases[] = {
        {"ask above close", true, 1, {10.51}, {123456}, 10.5, 2, {QStringLiteral("10.51"), kRise}, {QStringLiteral("12.35万"), kBook}},
        {"bid below close", false, 1, {10.49}, {99999}, 10.5, 2, {QStringLiteral("10.49"), kFall}, {QStringLiteral("99,999"), kBook}},
        {"at close", false, 2, {10.5, 10.5}, {1, 100000}, 10.5, 3, {QStringLiteral("10.500"), kBook}, {QStringLiteral("100,000"), kBook}},
        {"zero price, real quantity", true, 1, {0}, {500}, 10.5, 2, dash, {QStringLiteral("500"), kBook}},
        {"real price, zero quantity", false, 1, {10.4}, {0}, 10.5, 2, {QStringLiteral("10.40"), kFall}, dash},
        {"level beyond a short list", true, 3, {10.51, 10.52}, {1, 2}, 10.5, 2, dash, dash},
        {"empty lists", false, 5, {}, {}, 10.5, 2, dash, dash},
        {"no previous close: every price is red", false, 1, {0.01}, {100001}, 0, 2,
         {QStringLiteral("0.01"), kRise}, {QStringLiteral("10.00万"), kBook}},
        {"quantity in 亿", true, 5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 250000000}, 3, 2,
         {QStringLiteral("5.00"), kRise}, {QStringLiteral("2.50亿"), kBook}},
    };
    for (const Case& c : cases) {
        const Level line = level(c.ask, c.level, c.prices, c.quantities, c.preClose, c.decimals);
        EXPECT_EQ(line.price, c.price) << c.what;
        EXPECT_EQ(line.quantity, c.quantity) << c.what;
        // The expected label goes through the translator too, so the check holds in whichever
        // locale is set.
        EXPECT_EQ(line.label, Translator::tr(c.ask ? QStringLiteral("卖") : QStringLiteral("买")) + QString::number(c.level))
            << c.what;
    }
    // Without a stock every level is empty.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(askLevel(nullptr, n, 2).price, dash);
        EXPECT_EQ(bidLevel(nullptr, n, 2).quantity, dash);
    }
}

TEST(QuotePanelFormatTest, TickRowsAndHeads)
{
    // Both the compact 14-digit form and the dashed form are read, and milliseconds are dropped.
    // Midnight is a real time and must not turn into "--".
    EXPECT_EQ(tickTime(QStringLiteral("20261214093005")).text, QStringLiteral("09:30:05"));
    EXPECT_EQ(tickTime(QStringLiteral("2026-12-14 15:59:59.250")).text, QStringLiteral("15:59:59"));
    EXPECT_EQ(tickTime(QStringLiteral("2026-12-14 00:00:00")).text, QStringLiteral("00:00:00"));
    EXPECT_EQ(tickTime(QStringLiteral("not a time")).text, QStringLiteral("--"));
    EXPECT_EQ(tickTime(QString()).text, QStringLiteral("--"));
    EXPECT_EQ(tickPrice(10.6, 10.5, 2), (Text{QStringLiteral("10.60"), kRise}));
    EXPECT_EQ(tickPrice(10.5, 10.5, 3), (Text{QStringLiteral("10.500"), kBook}));
    EXPECT_EQ(tickPrice(10.4, 10.5, 2), (Text{QStringLiteral("10.40"), kFall}));
    EXPECT_EQ(tickQuantity(123456).text, QStringLiteral("12.35万"));
    EXPECT_EQ(tickQuantity(99999).text, QStringLiteral("99,999"));

    StockInfo s = quoted();
    s.riseNum = 0.05;
    s.risePercent = 1.5;
    EXPECT_EQ(chartHeadPercent(&s), (Text{QStringLiteral("1.50%"), kRise}));
    // The panel head drops trailing zeros where the chart head pads to two decimals: 1.5 gives
    // "1.5%" here and "1.50%" above.
    EXPECT_EQ(panelHeadPercent(&s), (Text{QStringLiteral("1.5%"), kRise}));
    s.riseNum = -0.05;
    s.risePercent = -0.37;
    EXPECT_EQ(panelHeadPercent(&s), (Text{QStringLiteral("-0.37%"), kFall}));
    EXPECT_EQ(chartHeadPercent(nullptr), (Text{QStringLiteral("--%"), kNeutral}));
    EXPECT_EQ(panelHeadPercent(nullptr).text, QStringLiteral("--%"));
    EXPECT_EQ(headPrice(nullptr, 0, 2).text, QStringLiteral("--"));
    EXPECT_EQ(currency(nullptr), QStringLiteral("--"));
    // This stock has a quote, but quoted() sets no currency, so the result is the same as without
    // a stock.
    EXPECT_EQ(currency(&s), QStringLiteral("--"));
    s.editQuote().moneyType = QStringLiteral("HKD");
    EXPECT_EQ(currency(&s), QStringLiteral("HKD"));
}

}  // namespace quote_panel_format_test
}  // namespace
