// The order forms' rules that need no server: the keys of a form by the place of the focus, and
// the texts and colours of the five-level order book.
#include <gtest/gtest.h>

#include <QList>

#include "pages/trade/trade_new/manager/form_keys.h"
#include "pages/trade/trade_new/manager/trade_shares_rows.h"
#include "services/bean/stock_info.h"

namespace {
namespace order_form_rules_test {

using Action = FormKeys::Action;
using Tone = TradeSharesLevel::Tone;

TEST(FormKeysTest, TabWalksTheFormAndEnterAndArrowsActWhereTheyShould)
{
    struct Case {
        FormFocus focus;
        int key;
        Action action;
    };
    const QList<Case> cases{
        {FormFocus::Type, Qt::Key_Tab, Action::Move},
        {FormFocus::Code, Qt::Key_Tab, Action::Move},
        {FormFocus::Price, Qt::Key_Tab, Action::Move},
        // From the quantity field Tab lands on "全部" and takes its quantity, and so on.
        {FormFocus::Num, Qt::Key_Tab, Action::MoveAndTakePart},
        {FormFocus::All, Qt::Key_Tab, Action::MoveAndTakePart},
        {FormFocus::Third, Qt::Key_Tab, Action::MoveAndTakePart},
        // Tab on "1/4" places the order.
        {FormFocus::Quarter, Qt::Key_Tab, Action::PlaceOrder},
        {FormFocus::Order, Qt::Key_Tab, Action::None},
        {FormFocus::Form, Qt::Key_Tab, Action::None},
        {FormFocus::Code, Qt::Key_Return, Action::ChooseFirst},
        {FormFocus::Code, Qt::Key_Enter, Action::ChooseFirst},
        {FormFocus::Price, Qt::Key_Return, Action::PlaceOrder},
        {FormFocus::Form, Qt::Key_Return, Action::PlaceOrder},
        {FormFocus::Num, Qt::Key_Up, Action::StepUp},
        {FormFocus::Price, Qt::Key_Down, Action::StepDown},
        {FormFocus::Code, Qt::Key_Up, Action::None},
        {FormFocus::All, Qt::Key_Down, Action::None},
        // Keys while the focus is outside the form, and other keys, do nothing.
        {FormFocus::None, Qt::Key_Tab, Action::None},
        {FormFocus::None, Qt::Key_Return, Action::None},
        {FormFocus::Price, Qt::Key_A, Action::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormKeys::actionOf(c.focus, c.key), c.action) << int(c.focus) << " key " << c.key;

    const QList<FormFocus> walk{FormFocus::Type, FormFocus::Code, FormFocus::Price, FormFocus::Num,
                                FormFocus::All,  FormFocus::Half, FormFocus::Third, FormFocus::Quarter};
    for (int i = 0; i + 1 < walk.size(); ++i)
        EXPECT_EQ(FormKeys::nextOnTab(walk[i]), walk[i + 1]) << i;
    EXPECT_EQ(FormKeys::nextOnTab(FormFocus::Trigger), FormFocus::Price);
    EXPECT_EQ(FormKeys::partIndexOf(FormFocus::All), 0);
    EXPECT_EQ(FormKeys::partIndexOf(FormFocus::Quarter), 3);
    EXPECT_EQ(FormKeys::partIndexOf(FormFocus::Num), -1);
}

StockInfo bookStock()
{
    StockInfo stock;
    StockInfo::Quote& q = stock.editQuote();
    q.preClosePrice = 10.0;
    q.askPrices = {10.02, 10.04};
    q.askQtys = {150000, 250000000};
    q.bidPrices = {10.0, 9.98, 10.001, 0, 9.9};
    q.bidQtys = {1500, 0, 400, 300, 100000};
    q.limitUpPrice = 11.0;
    q.limitDownPrice = 0;
    return stock;
}

TEST(TradeSharesRowsTest, LevelsShowTheirPriceQuantityAndColourAgainstThePreviousClose)
{
    const StockInfo stock = bookStock();
    struct Case {
        bool ask;
        int index;
        QString price;
        QString qty;
        Tone tone;
        bool tappable;
    };
    const QList<Case> cases{
        {true, 0, QStringLiteral("10.020"), QStringLiteral("15.00万"), Tone::Up, true},
        {true, 1, QStringLiteral("10.040"), QStringLiteral("2.50亿"), Tone::Up, true},
        // Only two ask levels: the rest shows "--" and a tap there does nothing.
        {true, 2, QStringLiteral("--"), QStringLiteral("--"), Tone::Neutral, false},
        {true, 4, QStringLiteral("--"), QStringLiteral("--"), Tone::Neutral, false},
        // Exactly the previous close is neutral; one tick below is green.
        {false, 0, QStringLiteral("10.000"), QStringLiteral("1,500"), Tone::Neutral, true},
        {false, 1, QStringLiteral("9.980"), QStringLiteral("--"), Tone::Down, true},
        // One tick above at three decimals is red.
        {false, 2, QStringLiteral("10.001"), QStringLiteral("400"), Tone::Up, true},
        // A price of 0 is no level, whatever its quantity.
        {false, 3, QStringLiteral("--"), QStringLiteral("300"), Tone::Neutral, false},
        // 100,000 is not above 100,000: plain with separators.
        {false, 4, QStringLiteral("9.900"), QStringLiteral("100,000"), Tone::Down, true},
    };
    for (const Case& c : cases) {
        const TradeSharesLevel level = TradeSharesRows::level(&stock, c.ask, c.index, 3);
        EXPECT_EQ(level.priceText, c.price) << c.ask << c.index;
        EXPECT_EQ(level.qtyText, c.qty) << c.ask << c.index;
        EXPECT_EQ(level.tone, c.tone) << c.ask << c.index;
        EXPECT_EQ(level.tappable, c.tappable) << c.ask << c.index;
    }
    // A tick at two decimals: 10.001 rounds onto the close.
    EXPECT_EQ(TradeSharesRows::toneOf(10.001, 10.0, 2), Tone::Neutral);
    EXPECT_EQ(TradeSharesRows::toneOf(10.01, 10.0, 2), Tone::Up);
    EXPECT_EQ(TradeSharesRows::showPrice(stock.quote().limitUpPrice, 2), QStringLiteral("11.00"));
    EXPECT_EQ(TradeSharesRows::showPrice(stock.quote().limitDownPrice, 2), QStringLiteral("--"));
}

TEST(TradeSharesRowsTest, WithoutAStockEveryLevelShowsDashesAndNoneTaps)
{
    for (bool ask : {true, false}) {
        for (int i = 0; i < TradeSharesRows::kLevels; ++i) {
            const TradeSharesLevel level = TradeSharesRows::level(nullptr, ask, i, 2);
            EXPECT_EQ(level.priceText, QStringLiteral("--"));
            EXPECT_EQ(level.qtyText, QStringLiteral("--"));
            EXPECT_FALSE(level.tappable);
            EXPECT_TRUE(level.label.endsWith(QString::number(i + 1)));
        }
    }
    EXPECT_EQ(TradeSharesRows::quantityText(150000), QStringLiteral("15.00万"));
    EXPECT_EQ(TradeSharesRows::quantityText(250000000), QStringLiteral("2.50亿"));
    EXPECT_EQ(TradeSharesRows::quantityText(0), QStringLiteral("--"));
}

}  // namespace order_form_rules_test
}  // namespace
