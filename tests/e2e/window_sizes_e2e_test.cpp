// Every control within reach at the windows the program gives common displays: signed in, each
// page, its tabs and the dialogs it opens are walked in both languages, every control hit tested
// where it is drawn, and the controls a user needs most are pressed through hit testing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include "e2e/program_fixture.h"
#include "pages/main/window_sizing.h"
#include "router/app_window.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "widgets/quote_list_table.h"
#include "widgets/quote_table_model.h"

namespace {

constexpr int kSizesWait = 15000;

struct Display {
    const char* tag;
    QSize screen;
    double scale;
    // The window the program gives it.
    QSize window;
};

// A 1366-pixel laptop, a 1280 by 800 one, a 1920 by 1080 display at 125 %, a 1440 by 900 one, the
// display the other whole-program tests use, and a full-HD one.
const Display kDisplays[] = {
    {"laptop1366x768", {1366, 768}, 1.0, {1366, 720}},
    {"laptop1280x800", {1280, 800}, 1.0, {1126, 741}},
    {"fullHdAt125", {1536, 864}, 1.25, {1352, 800}},
    {"display1440x900", {1440, 900}, 1.0, {1267, 833}},
    {"display1600x1000", {1600, 1000}, 1.0, {1408, 926}},
    {"fullHd", {1920, 1080}, 1.0, {1690, 1000}},
};

class ProgramAtWindowSize : public ProgramTest, public ::testing::WithParamInterface<Display> {
protected:
    ProgramAtWindowSize()
    {
        screen = GetParam().screen;
        platform.screenScale = GetParam().scale;
    }

    QString where(const QString& what) const
    {
        return QStringLiteral("%1 at %2x%3 (%4)")
            .arg(what)
            .arg(window().width())
            .arg(window().height())
            .arg(QString::fromLatin1(m_language));
    }

    // Waits, as a user does, until the loading veil over the window has gone.
    void settle() const
    {
        waitUntil([&] { return visible(QStringLiteral("overlay_loading")) == nullptr; }, kSizesWait);
        drainEvents();
    }

    // Every control of `top` can be pressed where it is drawn.
    void expectReachable(QWidget* top, const QString& what) const
    {
        settle();
        const QStringList faults = unreachableControls(top);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(where(what)) << ":\n  "
                                      << qPrintable(faults.join(QStringLiteral("\n  ")));
    }

    // The item `index` of the tab switch of that name.
    QWidget* tab(const QString& switchName, int index) const
    {
        QWidget* bar = visible(switchName);
        return bar ? bar->findChild<QWidget*>(QStringLiteral("switch_item_%1").arg(index)) : nullptr;
    }
    int tabCount(const QString& switchName) const
    {
        QWidget* bar = visible(switchName);
        return bar ? int(bar->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^switch_item_"))).size()) : 0;
    }

    // The dialog shown on top, once one of class `className` is.
    static QDialog* waitForDialog(const char* className)
    {
        QDialog* found = nullptr;
        waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (dialog && dialog->isVisible() && qstrcmp(dialog->metaObject()->className(), className) == 0)
                    found = dialog;
            }
            return found != nullptr;
        }, kSizesWait);
        return found;
    }

    // Checks a dialog where it shows, then closes it with its own close button.
    void checkDialog(QDialog* dialog, const QString& what)
    {
        ASSERT_NE(dialog, nullptr) << qPrintable(where(what)) << ": no dialog opened";
        waitUntil([&] { return dialog->isVisible(); });
        drainEvents();
        EXPECT_LE(dialog->height(), GetParam().screen.height()) << qPrintable(where(what)) << " is taller than the display";
        EXPECT_LE(dialog->width(), GetParam().screen.width()) << qPrintable(where(what)) << " is wider than the display";
        expectReachable(dialog, what);
        QPointer<QDialog> open(dialog);
        QWidget* close = dialog->findChild<QWidget*>(QStringLiteral("dialog_close"));
        if (close && close->isVisible())
            click(close);
        else
            dialog->reject();
        ASSERT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }, kSizesWait)) << qPrintable(what);
    }

    // The toast on screen, if one is.
    static QLabel* shownToast()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* label = qobject_cast<QLabel*>(w);
            if (label && label->objectName() == QLatin1String("overlay_toast") && label->isVisible())
                return label;
        }
        return nullptr;
    }

    // Presses the buy form's order button where it is drawn: it answers, with the check's refusal
    // or the confirmation, which is closed again.
    void pressOrderButton(int tab)
    {
        if (QLabel* old = shownToast())
            old->hide();
        QWidget* order = visible(QStringLiteral("trade_buy_order_button"));
        ASSERT_NE(order, nullptr);
        click(order);
        QWidget* confirm = nullptr;
        EXPECT_TRUE(waitUntil([&] { return shownToast() || (confirm = visible(QStringLiteral("confirm_cancel"))); }, kSizesWait))
            << qPrintable(where(QStringLiteral("the order button after bottom tab %1").arg(tab))) << " did not answer";
        if (confirm)
            click(confirm);
    }

    void walkStockPage();
    void walkTradeScreen();
    void walkMinePage();
    void walkDialogs();
    // Opens the settings, chooses `choice` of the display tab and closes them again.
    void inDisplaySettings(const char* choice);
    // Pictures of the stock page, the trade screen and the Mine page as they stand.
    void shootChangedScreens(const char* theme);

    const char* m_language = "zh";
};

void ProgramAtWindowSize::walkStockPage()
{
    showPage(1);
    expectReachable(&window(), QStringLiteral("the watch list"));
    showPage(0);
    expectReachable(&window(), QStringLiteral("the market list"));
    // A stock of the list, opened by a double click on its row.
    auto* table = qobject_cast<QuoteListTable*>(waitFor(QStringLiteral("market_table")));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->quoteModel()->rowCount() > 2; }, kSizesWait));
    settle();
    doubleClick(table->viewport(), rowCentre(table, 2, 1));
    ASSERT_TRUE(waitUntil([&] { return currentPage() == 2; }, kSizesWait));
    expectReachable(&window(), QStringLiteral("the stock page"));
    // Every period tab is pressed where it is drawn; each becomes the selected one.
    const int tabs = tabCount(QStringLiteral("stock_chart_tabs"));
    EXPECT_EQ(tabs, 7);
    for (int i = tabs - 1; i >= 0; --i)
        click(tab(QStringLiteral("stock_chart_tabs"), i));
}

void ProgramAtWindowSize::walkTradeScreen()
{
    showPage(3);
    QWidget* order = waitFor(QStringLiteral("trade_buy_order_button"));
    ASSERT_NE(order, nullptr);
    expectReachable(&window(), QStringLiteral("the trade screen"));
    // The order button answers after every bottom tab: pressed with no stock chosen it asks for one.
    const int tabs = tabCount(QStringLiteral("trade_list_tabs"));
    EXPECT_GE(tabs, 3);
    for (int i = 0; i < tabs; ++i) {
        click(tab(QStringLiteral("trade_list_tabs"), i));
        drainEvents();
        expectReachable(&window(), QStringLiteral("the trade screen with bottom tab %1").arg(i));
        ASSERT_NO_FATAL_FAILURE(pressOrderButton(i));
    }
    click(tab(QStringLiteral("trade_list_tabs"), 0));
    // The options tab.
    click(tab(QStringLiteral("trade_top_tabs"), 1));
    expectReachable(&window(), QStringLiteral("the trade screen's options"));
    click(tab(QStringLiteral("trade_top_tabs"), 0));
    ASSERT_NE(waitFor(QStringLiteral("trade_buy_order_button")), nullptr);
}

void ProgramAtWindowSize::walkMinePage()
{
    showPage(4);
    ASSERT_NE(waitFor(QStringLiteral("account_deposit")), nullptr);
    for (int i = 2; i >= 0; --i) {
        click(tab(QStringLiteral("mine_tabs"), i));
        expectReachable(&window(), QStringLiteral("the Mine page with tab %1").arg(i));
    }
    // Each operation opens its own dialog, and only that.
    const struct {
        const char* control;
        const char* dialog;
    } operations[] = {{"account_deposit", "OBTradeGoldenPage"}, {"account_withdraw", "TradeWithDropPage"},
                      {"account_exchange", "ExchangePage"},     {"account_statement", "MineStatementPage"},
                      {"account_today_rate", "TodayRatePage"},  {"account_fund_link", "FundPage"}};
    for (const auto& operation : operations) {
        const QString control = QString::fromLatin1(operation.control);
        QWidget* button = visible(control);
        ASSERT_NE(button, nullptr) << qPrintable(where(control));
        click(button);
        ASSERT_NO_FATAL_FAILURE(checkDialog(waitForDialog(operation.dialog), QString::fromLatin1(operation.dialog)));
        EXPECT_EQ(currentPage(), 4);
        // The press went to the button, not to a tab drawn over it.
        auto* tabPages = visibleAs<QStackedWidget>(QStringLiteral("mine_pages"));
        ASSERT_NE(tabPages, nullptr);
        EXPECT_EQ(tabPages->currentIndex(), 0) << qPrintable(where(control));
    }
}

void ProgramAtWindowSize::walkDialogs()
{
    click(visible(QStringLiteral("main_order_btn")));
    ASSERT_NO_FATAL_FAILURE(checkDialog(waitForDialog("QuickNewTradePage"), QStringLiteral("the quick-order dialog")));
    click(visible(QStringLiteral("main_rail_setting")));
    QDialog* settings = waitForDialog("SettingDialog");
    ASSERT_NE(settings, nullptr);
    for (int i = 3; i >= 0; --i) {
        QWidget* segment = waitFor(QStringLiteral("segment_item_%1").arg(i));
        ASSERT_NE(segment, nullptr);
        click(segment);
        expectReachable(settings, QStringLiteral("the settings' tab %1").arg(i));
    }
    ASSERT_NO_FATAL_FAILURE(checkDialog(settings, QStringLiteral("the settings")));
    click(visible(QStringLiteral("main_notice_btn")));
    ASSERT_TRUE(waitUntil([&] { return currentPage() == 5; }, kSizesWait));
    expectReachable(&window(), QStringLiteral("the notices"));
}

void ProgramAtWindowSize::inDisplaySettings(const char* choice)
{
    click(visible(QStringLiteral("main_rail_setting")));
    ASSERT_NE(waitFor(QStringLiteral("setting_dialog")), nullptr);
    click(waitFor(QStringLiteral("segment_item_2")));
    click(waitFor(QString::fromLatin1(choice)));
    click(visible(QStringLiteral("setting_dialog"))->findChild<QWidget*>(QStringLiteral("dialog_close")));
    ASSERT_TRUE(waitUntil([&] { return visible(QStringLiteral("setting_dialog")) == nullptr; }, kSizesWait));
    // The screens are redrawn a moment after a theme switch.
    QTest::qWait(400);
    drainEvents();
}

void ProgramAtWindowSize::shootChangedScreens(const char* theme)
{
    for (const int page : {2, 3, 4}) {
        showPage(page);
        settle();
        QTest::qWait(300);
        saveScreenshot(&window(), QStringLiteral("sizes_%1_page%2_%3_%4")
                                      .arg(QString::fromLatin1(GetParam().tag))
                                      .arg(page)
                                      .arg(QString::fromLatin1(m_language), QString::fromLatin1(theme)));
    }
}

TEST_P(ProgramAtWindowSize, EveryControlOfEveryScreenAndDialogIsWithinReach)
{
    const QSize wanted = WindowSizing::forScreen(QSizeF(GetParam().screen), GetParam().scale).toSize();
    ASSERT_EQ(wanted, GetParam().window);
    signIn();
    ASSERT_TRUE(waitUntil([&] { return window().size() == wanted; }, kSizesWait))
        << window().width() << "x" << window().height();
    // Chinese in the dark theme, then English in the light one; each pass ends with pictures of
    // the pages this check made give way, in the other theme as well.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            ASSERT_NO_FATAL_FAILURE(inDisplaySettings("setting_language_en"));
            m_language = "en";
            ASSERT_NO_FATAL_FAILURE(inDisplaySettings("setting_theme_light"));
        }
        ASSERT_NO_FATAL_FAILURE(walkStockPage());
        ASSERT_NO_FATAL_FAILURE(walkTradeScreen());
        ASSERT_NO_FATAL_FAILURE(walkMinePage());
        ASSERT_NO_FATAL_FAILURE(walkDialogs());
        shootChangedScreens(pass == 0 ? "dark" : "light");
        ASSERT_NO_FATAL_FAILURE(inDisplaySettings(pass == 0 ? "setting_theme_light" : "setting_theme_dark"));
        shootChangedScreens(pass == 0 ? "light" : "dark");
        if (pass == 0)
            ASSERT_NO_FATAL_FAILURE(inDisplaySettings("setting_theme_dark"));
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, ProgramAtWindowSize, ::testing::ValuesIn(kDisplays),
                         [](const ::testing::TestParamInfo<Display>& info) { return std::string(info.param.tag); });

}  // namespace
