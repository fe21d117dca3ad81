// The order confirmation and the trade question, opened by logic through the window's navigator.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "controls_fixture.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "support/test_support.h"
#include "widgets/trade_confirm_buy_sell.h"
#include "widgets/trade_dialog.h"

namespace {
namespace trade_dialogs_test {

using TradeDialogs = ControlsTest;

// The amount is 350.2 times 1000, which the confirmation shows as "350,200.00 HKD " with a space
// at the end.
TradeOrderModel tencent()
{
    return {QStringLiteral("腾讯控股"), QStringLiteral("00700"), QStringLiteral("350.20"), QStringLiteral("1,000股"),
            TradeOrderModel::amountText(350.2, 1000, QStringLiteral("HKD"), 1, 2)};
}

// Opens a dialog by id on a shown window and records every answer it gives.
struct Opened {
    // The window is a member, so it outlives the destructor's body and is still there while the
    // navigator is taken away.
    AppWindow window;
    QObject context;
    // A confirmed dialog adds true, a cancelled one a null QVariant, so the size of the list tells
    // how many answers have come.
    QList<QVariant> answers;

    // The window is installed as navigator and shown before it is asked for the dialog, so the
    // dialog opens over a visible window.
    Opened(const char* id, const QVariant& argument)
    {
        Navigator::install(&window);
        window.showCentred(QSize(900, 600));
        window.showDialog(QString::fromLatin1(id), argument, &context, [this](const QVariant& a) { answers.append(a); });
    }
    ~Opened() { Navigator::install(nullptr); }

    // Finds the dialog by type and object name below the window, and gives null once it is gone,
    // which the first test uses to see that it was closed.
    template <typename T>
    T* dialog(const char* name) { return window.findChild<T*>(QString::fromLatin1(name)); }
};

// Read from the label's palette with the alpha included, so the expected values start with FF.
QRgb textColour(QLabel* label)
{
    return label->palette().color(QPalette::WindowText).rgba();
}

}  // namespace trade_dialogs_test
}  // namespace

using trade_dialogs_test::TradeDialogs;

TEST_F(TradeDialogs, ConfirmAnswersOnceOnConfirmAndNothingOnCancel)
{
    {
        // Kept in a block of its own: the destructor installs a null navigator, which would remove
        // the second window's if the first one lived on beside it.
        trade_dialogs_test::Opened opened(TradeConfirmRoute::id, TradeConfirmRoute::argument(trade_dialogs_test::tencent(), true));
        auto* confirm = opened.dialog<TradeConfirm>("trade_confirm");
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->size(), QSize(380, 212));
        EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("confirm_stock"))->text(), QStringLiteral("腾讯控股 00700"));
        auto* side = confirm->findChild<QLabel*>(QStringLiteral("confirm_side"));
        EXPECT_EQ(side->text(), QStringLiteral("（买）"));
        EXPECT_EQ(trade_dialogs_test::textColour(side), 0xFFFB5B51u);
        EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("confirm_amount"))->text(), QStringLiteral("350,200.00 HKD "));

        // A click beside the dialog leaves it open.
        QTest::mouseClick(&opened.window, Qt::LeftButton, {}, QPoint(5, 5));
        drainEvents();
        EXPECT_TRUE(confirm->isVisible());

        confirm->findChild<QPushButton*>(QStringLiteral("confirm_ok"))->click();
        ASSERT_TRUE(waitUntil([&] { return !opened.answers.isEmpty(); }));
        // Lets whatever the click left pending run, so a second answer would be in the list and
        // the closed dialog deleted before the checks.
        drainEvents();
        EXPECT_EQ(opened.answers, QList<QVariant>{true});
        EXPECT_FALSE(opened.dialog<TradeConfirm>("trade_confirm"));
    }
    // The flag is false for a sale, which changes the colour of the side.
    trade_dialogs_test::Opened opened(TradeConfirmRoute::id, TradeConfirmRoute::argument(trade_dialogs_test::tencent(), false));
    auto* confirm = opened.dialog<TradeConfirm>("trade_confirm");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(trade_dialogs_test::textColour(confirm->findChild<QLabel*>(QStringLiteral("confirm_side"))), 0xFF00BD9Au);
    confirm->findChild<QPushButton*>(QStringLiteral("confirm_cancel"))->click();
    ASSERT_TRUE(waitUntil([&] { return !opened.answers.isEmpty(); }));
    // Cancelling still reaches the callback, with a null QVariant, so a caller has to tell null
    // from true and not just wait for a call.
    EXPECT_TRUE(opened.answers.first().isNull());
}

// Chinese takes its full-width brackets, English its own.
TEST_F(TradeDialogs, TheSideReadsInTheBracketsOfItsLanguage)
{
    struct Case {
        bool english;
        bool buy;
        // UTF-8 text, because of the full-width brackets and the Chinese words; it has to be read
        // with fromUtf8, as fromLatin1 would garble it.
        const char* side;
    };
    const Case cases[] = {{false, true, "（买）"}, {false, false, "（卖）"}, {true, true, "(Bid)"}, {true, false, "(Ask)"}};
    for (const Case& c : cases) {
        // The first flag chooses the light theme, the second English. The dialog is built after
        // the switch and read without being shown, so its text is already set by the constructor.
        switchTo(false, c.english);
        TradeConfirm confirm(trade_dialogs_test::tencent(), c.buy);
        EXPECT_EQ(confirm.findChild<QLabel*>(QStringLiteral("confirm_side"))->text(), QString::fromUtf8(c.side));
    }
    switchTo(false, false);
}

TEST_F(TradeDialogs, ALongAmountWrapsWithinTheBoxAndTheSidesKeepTheirColoursInEveryTheme)
{
    TradeOrderModel order = trade_dialogs_test::tencent();
    // The confirmation takes its amount from swiftCode. The price times the quantity alone has 17
    // digits before the separators, too long for one line.
    order.swiftCode = TradeOrderModel::amountText(123456789.125, 99999999, QStringLiteral("CNY"), 1.1, 3);
    for (const bool light : {false, true}) {
        switchTo(light, light);
        TradeConfirm buy(order, true);
        // Shown and drained first, so the label has been laid out when its height is measured.
        buy.show();
        drainEvents();
        auto* amount = buy.findChild<QLabel*>(QStringLiteral("confirm_amount"));
        // Together with the next check this asks for two or three lines: at a line spacing of 16
        // the height must be over 16 and at most 48. The box itself may not grow.
        EXPECT_LE(amount->height(), QFontMetrics(amount->font()).lineSpacing() * 3);
        EXPECT_GT(amount->height(), QFontMetrics(amount->font()).lineSpacing());
        EXPECT_EQ(buy.size(), QSize(380, 212));
        // The same values are expected in both passes, so neither colour may follow the theme.
        EXPECT_EQ(trade_dialogs_test::textColour(buy.findChild<QLabel*>(QStringLiteral("confirm_side"))), 0xFFFB5B51u);
        EXPECT_EQ(trade_dialogs_test::textColour(buy.findChild<QLabel*>(QStringLiteral("confirm_price"))), 0xFFFCBD31u);
    }
}

TEST_F(TradeDialogs, TheQuestionAnswersTrueOnlyOnConfirm)
{
    trade_dialogs_test::Opened opened(TradeDialogRoute::id, TradeDialogRoute::argument(QStringLiteral("撤单"), QStringLiteral("您确认将所选委托合约撤销吗?")));
    auto* question = opened.dialog<TradeDialog>("trade_dialog");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->size(), QSize(350, 170));
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("dialog_title"))->text(), QStringLiteral("撤单"));
    // Escape counts as cancelling and gives the same null answer as the cancel button of the
    // confirmation.
    QTest::keyClick(question, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !opened.answers.isEmpty(); }));
    EXPECT_TRUE(opened.answers.first().isNull());

    // The second question opens on the same window and adds to the same list, which is why the
    // wait below is for two answers.
    opened.window.showDialog(QString::fromLatin1(TradeDialogRoute::id),
                             TradeDialogRoute::argument(QStringLiteral("平仓"), QStringLiteral("您确认将所选持仓合约平仓吗?")),
                             &opened.context, [&](const QVariant& a) { opened.answers.append(a); });
    // Looked up again, since the earlier pointer belongs to the dialog that has already answered.
    question = opened.dialog<TradeDialog>("trade_dialog");
    ASSERT_TRUE(question);
    question->findChild<QPushButton*>(QStringLiteral("trade_dialog_ok"))->click();
    ASSERT_TRUE(waitUntil([&] { return opened.answers.size() == 2; }));
    EXPECT_EQ(opened.answers.last(), QVariant(true));
}

TEST_F(TradeDialogs, Pictures)
{
    TradeOrderModel order = trade_dialogs_test::tencent();
    order.swiftCode = TradeOrderModel::amountText(1234.5, 1, QStringLiteral("CNY"), 1.1, 2);
    // Two passes cover both themes, both languages and both sides: dark with Chinese and a
    // purchase, then light with English and a sale. The file names carry the pairing, as in
    // trade_confirm_dark_zh.
    for (const bool light : {false, true}) {
        switchTo(light, light);
        const QString pairing = light ? QStringLiteral("light_en") : QStringLiteral("dark_zh");
        TradeConfirm confirm(order, !light);
        confirm.show();
        drainEvents();
        EXPECT_TRUE(saveScreenshot(&confirm, QStringLiteral("trade_confirm_") + pairing));
        TradeDialog question(QStringLiteral("全部平仓"), QStringLiteral("您确认将所有持仓合约平仓吗?"));
        question.show();
        drainEvents();
        EXPECT_TRUE(saveScreenshot(&question, QStringLiteral("trade_dialog_") + pairing));
    }
}
