// Every control within reach and every text whole at the windows the program gives common
// displays: signed in, each page, its tabs and the dialogs it opens are walked in both languages,
// every control hit tested where it is drawn, every label, column title and list cell measured,
// nothing left under a panel drawn over it, every record list with room for its rows and each of
// them taking a click, the controls a user needs most pressed through hit testing, no figure or
// form row below the fold of an inner scroll area, and the trade screen's buy and sell forms, in
// every order kind and beside every record tab (History's deals with titles on two lines among
// them), with all their rows and their book's five levels a side in sight; the options pages'
// "详情" links and the algorithmic orders' links in sight with nothing scrolled. No widget draws a text
// over another, a line through a text or a frame against one. With the quote feed and the trading
// link down, the network button's title keeps its margin from the window's edge.
// The stock page shows every figure it lists: the book's five levels a side, the tick list's
// titles, every item of the minute chart's top lines, and a name cut only where its row is full.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>

#include "common/stock_universe.h"
#include "dev_accounts.h"
#include "e2e/program_fixture.h"
#include "kline_chart/minute_chart_texts.h"
#include "kline_chart/tz_minute_line_chart.h"
#include "live_prices.h"
#include "pages/main/index_bar_view.h"
#include "pages/main/window_sizing.h"
#include "pages/mine/account/my_account_logic.h"
#include "pages/stock/stock_view.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "pages/withdraw/my_transfer_view.h"
#include "router/app_window.h"
#include "seed_account.h"
#include "seed_trade.h"
#include "support/broker_env.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "support/shown_toast.h"
#include "trade_server.h"
#include "utils/translation/translator.h"
#include "widgets/button_switch_page.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/pop_layer.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/quote_list_table.h"
#include "widgets/quote_table_model.h"

namespace {
namespace window_sizes_e2e_test {

constexpr int kSizesWait = 15000;
// The whole rows a record list shows at least, without the page around it scrolled.
constexpr int kRowFloor = 3;

struct Display {
    const char* tag;
    QSize screen;
    double scale;
    // The window the program gives it.
    QSize window;
};

// A 1366-pixel laptop, a 1280 by 800 one, a 1280 by 720 display, a 1920 by 1080 laptop at 150 %
// (1280 by 720 logical pixels), a 1920 by 1080 display at 125 %, a 1440 by 900 one, the display
// the other whole-program tests use, and a full-HD one.
const Display kDisplays[] = {
    {"laptop1366x768", {1366, 768}, 1.0, {1366, 720}},
    {"laptop1280x800", {1280, 800}, 1.0, {1126, 741}},
    {"hd720", {1280, 720}, 1.0, {1126, 667}},
    {"hd720At150", {1280, 720}, 1.5, {1216, 667}},
    {"fullHdAt125", {1536, 864}, 1.25, {1352, 800}},
    {"display1440x900", {1440, 900}, 1.0, {1267, 833}},
    {"display1600x1000", {1600, 1000}, 1.0, {1408, 926}},
    {"fullHd", {1920, 1080}, 1.0, {1690, 1000}},
};

// What the stock page in `window` must show and does not: the five levels of each side of the
// book, the tick list's titles, every item of the minute chart's top lines, and a name cut only
// where its row has no room left.
QStringList stockPageFaults(QWidget& window)
{
    QStringList figures{QStringLiteral("stock_detail_header")};
    for (const char* side : {"ask", "bid"}) {
        for (const char* part : {"label", "price", "qty"}) {
            for (int level = 1; level <= 5; ++level)
                figures << QStringLiteral("gear_%1_%2_%3").arg(QString::fromLatin1(side), QString::fromLatin1(part)).arg(level);
        }
    }
    QStringList faults = hiddenFigures(&window, figures);
    faults << needlessEllipses(&window);
    auto* page = window.findChild<StockPage*>();
    TZMinuteLineChart* chart = page ? page->minuteChart() : nullptr;
    if (!chart || !chart->isVisible()) {
        faults << QStringLiteral("no minute chart in sight");
        return faults;
    }
    // The top lines show the last minute while the pointer is off the chart.
    const MinuteChartParamInfo& info = chart->paramInfo();
    if (info.list.isEmpty() || chart->isHover())
        return faults;
    const MinuteInfo& last = info.list.constLast();
    QStringList items;
    for (const MinuteLegendItem& item : MinuteChartTexts::priceItems(last, info.decimals, true) + MinuteChartTexts::volumeItems(last))
        items << item.text;
    faults << undrawnTexts(chart, items);
    return faults;
}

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

    // Every control of `top` can be pressed where it is drawn, every text reads whole and
    // nothing lies under a panel drawn over it.
    void expectReachable(QWidget* top, const QString& what) const
    {
        settle();
        waitForSettledLayout(top);
        const QStringList faults = unreachableControls(top);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(where(what)) << ":\n  "
                                      << qPrintable(faults.join(QStringLiteral("\n  ")));
        const QStringList cut = clippedTexts(top);
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(where(what)) << ", texts cut:\n  "
                                   << qPrintable(cut.join(QStringLiteral("\n  ")));
        const QStringList covered = coveredWidgets(top);
        EXPECT_TRUE(covered.isEmpty()) << qPrintable(where(what)) << ", under another widget:\n  "
                                       << qPrintable(covered.join(QStringLiteral("\n  ")));
        const QStringList overlaid = overlappingTexts(top);
        EXPECT_TRUE(overlaid.isEmpty()) << qPrintable(where(what)) << ", texts over one another:\n  "
                                        << qPrintable(overlaid.join(QStringLiteral("\n  ")));
        const QStringList onLines = textsOnLines(top);
        EXPECT_TRUE(onLines.isEmpty()) << qPrintable(where(what)) << ", texts on lines:\n  "
                                       << qPrintable(onLines.join(QStringLiteral("\n  ")));
        const QStringList stiff = undraggableAreas(top);
        EXPECT_TRUE(stiff.isEmpty()) << qPrintable(where(what)) << ", scrolled areas a drag does not move:\n  "
                                     << qPrintable(stiff.join(QStringLiteral("\n  ")));
    }

    // Every list shown in the window has room for kRowFloor whole rows.
    void expectRows(const QString& what) const
    {
        const QStringList few = shortLists(&window(), kRowFloor);
        EXPECT_TRUE(few.isEmpty()) << qPrintable(where(what)) << ", lists too low:\n  "
                                   << qPrintable(few.join(QStringLiteral("\n  ")));
    }

    // The areas shown in `top` that scroll but do not follow a drag of the mouse. Editable text
    // keeps its own dragging (it selects), a header's is sizing its columns, and Qt's own parts
    // (a calendar's table) are not ours.
    static QStringList undraggableAreas(QWidget* top)
    {
        QStringList found;
        for (QAbstractScrollArea* area : top->findChildren<QAbstractScrollArea*>()) {
            if (!area->isVisible() || area->objectName().startsWith(QLatin1String("qt_")) ||
                qobject_cast<QHeaderView*>(area))
                continue;
            if (auto* text = qobject_cast<QPlainTextEdit*>(area); text && !text->isReadOnly())
                continue;
            if (auto* text = qobject_cast<QTextEdit*>(area); text && !text->isReadOnly())
                continue;
            if (!area->findChild<ListDragScroll*>(QString(), Qt::FindDirectChildrenOnly))
                found << QStringLiteral("%1 (%2)").arg(area->objectName(), QString::fromLatin1(area->metaObject()->className()));
        }
        return found;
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

    static QList<QDialog*> shownDialogs()
    {
        QList<QDialog*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog && dialog->isVisible())
                shown << dialog;
        }
        return shown;
    }

    // A dialog shown that was not among `before`, once one is; nullptr when none opens in `timeoutMs`.
    static QDialog* waitForNewDialog(const QList<QDialog*>& before, int timeoutMs = kSizesWait)
    {
        QDialog* found = nullptr;
        waitUntil([&] {
            for (QDialog* dialog : shownDialogs()) {
                if (!before.contains(dialog))
                    found = dialog;
            }
            return found != nullptr;
        }, timeoutMs);
        return found;
    }

    // Checks a dialog where it shows, then closes it with its own close button (or the button of
    // that name).
    void checkDialog(QDialog* dialog, const QString& what, const QString& closeName = QString())
    {
        ASSERT_NE(dialog, nullptr) << qPrintable(where(what)) << ": no dialog opened";
        waitUntil([&] { return dialog->isVisible(); });
        drainEvents();
        EXPECT_LE(dialog->height(), GetParam().screen.height()) << qPrintable(where(what)) << " is taller than the display";
        EXPECT_LE(dialog->width(), GetParam().screen.width()) << qPrintable(where(what)) << " is wider than the display";
        expectReachable(dialog, what);
        QPointer<QDialog> open(dialog);
        QWidget* close = dialog->findChild<QWidget*>(closeName.isEmpty() ? QStringLiteral("dialog_close") : closeName);
        if (close && close->isVisible())
            click(close);
        else
            dialog->reject();
        ASSERT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }, kSizesWait)) << qPrintable(what);
    }

    // Presses each of the buttons shown and enabled and checks the dialog it opens, if any (an
    // action may answer with a toast instead); how many opened one.
    int openEachDialog(std::initializer_list<const char*> buttons)
    {
        int opened = 0;
        for (const char* name : buttons) {
            QWidget* button = visible(QString::fromLatin1(name));
            if (!button || !button->isEnabled())
                continue;
            const QList<QDialog*> before = shownDialogs();
            click(button);
            if (QDialog* dialog = waitForNewDialog(before, 3000)) {
                ++opened;
                checkDialog(dialog, QString::fromLatin1(name));
                if (::testing::Test::HasFatalFailure())
                    return opened;
            }
        }
        return opened;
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
    // Every period tab of the stock or index shown, pressed where it is drawn.
    void pressEveryPeriodTab(const QString& what);
    void walkTradeScreen();
    // Brings item `index` of that tab switch into sight with its scroll bar, as a user would,
    // and presses it.
    void pressScrolledTab(const QString& switchName, int index);
    // Scrolls `area` sideways with its scroll bar until `target` (in its viewport) is in sight.
    void scrollIntoSight(QAbstractScrollArea* area, const std::function<QRect()>& target, const QString& what);
    // The algorithmic orders' links that open a dialog: the details, the two ways to stop one.
    void walkAlgorithmMonitor();
    // The options tab's two pages, each walked, pictured, and the "详情" link of its first
    // contract pressed where it is drawn, nothing scrolled.
    void walkOptionPages();
    // A buy of a Hong Kong stock up to its confirmation, which is checked and cancelled.
    void walkOrderConfirmation();
    void walkMinePage();
    // The deposit notice that "发起入金" of the deposit list opens.
    void walkDepositNotice();
    // The receiving accounts that the link of the deposit notice's instruction opens.
    void walkReceivingAccounts(QDialog* notice);
    // A withdrawal of HKD with a penalty up to its preview, with the card pop-up on the way.
    void walkWithdrawalPreview();
    // An inner transfer with a penalty up to its preview, with both account pop-ups on the way.
    void walkTransferPreview();
    // The pop-up list `listName` that a press on `opener` opens over its dialog: every row whole,
    // with no sideways scroll bar; row `choose` is then pressed.
    void pickFromPopUp(QWidget* opener, const QString& listName, int choose, const QString& what);
    // The first record of the list in `page` lies in sight, where the tab opened it.
    void expectFirstRecordInSight(QWidget* page, const QString& what) const;
    // The dialogs of the Mine page's record tabs: the date range, a financing record's, the
    // bank cards'.
    void walkTabDialogs();
    void walkDialogs();
    // Opens the settings, chooses `choice` of the display tab and closes them again.
    void inDisplaySettings(const char* choice);
    // Pictures of the stock page, the trade screen and the Mine page as they stand.
    void shootChangedScreens(const char* theme);
    // Signs in on this display and waits for the window the program gives it.
    void signInAtItsSize();
    // On the full-HD display: the screen shrinks under the signed-in window, the window goes to
    // a smaller second screen, then back; each time it takes the window the program gives that
    // screen, every control within reach. Pictures of the smaller screens in `theme`.
    void followTheScreen(const char* theme);
    // Every page, tab and dialog, then pictures in `theme` and in `otherTheme`.
    void walkEveryScreen(const char* theme, const char* otherTheme);

    // The trade screen as the window stands: the tab does not scroll, every row of the buy form,
    // its margin line and its order button lie in sight with nothing scrolled, its book shows five
    // levels a side, no inner scroll area hides a figure below its fold, and a click at the centre
    // of each of the first rows of a list lands on that list.
    void expectWholeTradeScreen(const QString& what, const QString& form = QStringLiteral("trade_buy")) const;
    // Chooses the order kind `kind` ("TWAP", "Trigger", "限价单") in the selector of the form
    // `form` ("trade_buy", "trade_sell").
    void chooseOrderKind(const QString& kind, const QString& form = QStringLiteral("trade_buy"));
    // Every record tab of the trade screen (and each list of the history tab) beside the buy form
    // in each order kind.
    void walkOrderKinds();
    // The sell form in VWAP, Trigger and a limit order, each whole beside the positions, the
    // trigger price's hint read from an empty field; then the buy form again.
    void walkSellForm();
    // The day's deals of a large account: figures wide enough that History's columns have no
    // room for every title on one line.
    void seedWideDeals();
    // The stock page's order book stands above the tick list's titles, every level inside it.
    void expectBookAboveTicks() const;
    // Waits until the network button reads `text`.
    bool waitForNetworkButton(const QString& text) const;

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
    // The tick list shows the stock's ticks once they have come.
    if (auto* ticks = visibleAs<QAbstractItemView>(QStringLiteral("stock_detail_list")))
        waitUntil([&] { return ticks->model()->rowCount() >= kRowFloor; }, 3000);
    expectReachable(&window(), QStringLiteral("the stock page"));
    expectRows(QStringLiteral("the stock page"));
    expectBookAboveTicks();
    // The minute chart, the first tab, once its minutes have come.
    waitUntil([&] {
        auto* page = window().findChild<StockPage*>();
        return page && page->minuteChart()->isVisible() && !page->minuteChart()->paramInfo().list.isEmpty();
    }, kSizesWait);
    const QStringList stockFaults = stockPageFaults(window());
    EXPECT_TRUE(stockFaults.isEmpty()) << qPrintable(where(QStringLiteral("the stock page"))) << ", figures not shown:\n  "
                                       << qPrintable(stockFaults.join(QStringLiteral("\n  ")));
    pressEveryPeriodTab(QStringLiteral("the stock page"));
    // An index, opened from the bottom bar: its seventh tab is the month, where a stock's is the day.
    // The last of them, which a narrow window shows only once the bar is moved on by its mark.
    auto* bar = qobject_cast<IndexBarView*>(visible(QStringLiteral("main_index_bar")));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !bar->items().empty(); }, kSizesWait));
    for (size_t moves = 0; !bar->items().back().shown && moves < bar->items().size(); ++moves) {
        ASSERT_TRUE(bar->moreAfter()) << qPrintable(where(QStringLiteral("the index bar hides its last index without a mark")));
        click(bar, bar->afterMark().center());
    }
    ASSERT_TRUE(bar->items().back().shown) << qPrintable(where(QStringLiteral("the index bar's mark")));
    EXPECT_GE(bar->items().back().rect.left(), 0);
    EXPECT_LE(bar->items().back().rect.right(), bar->width());
    const IndexBarView::Item index = bar->items().back();
    click(bar, index.rect.center());
    auto* code = visibleAs<QLabel>(QStringLiteral("quote_head_code"));
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(waitUntil([&] { return code->text() == index.stock->code; }, kSizesWait)) << qPrintable(code->text());
    expectReachable(&window(), QStringLiteral("an index's page"));
    const QStringList indexFaults = stockPageFaults(window());
    EXPECT_TRUE(indexFaults.isEmpty()) << qPrintable(where(QStringLiteral("an index's page"))) << ", figures not shown:\n  "
                                       << qPrintable(indexFaults.join(QStringLiteral("\n  ")));
    pressEveryPeriodTab(QStringLiteral("an index's page"));
}

void ProgramAtWindowSize::pressEveryPeriodTab(const QString& what)
{
    const int tabs = tabCount(QStringLiteral("stock_chart_tabs"));
    EXPECT_EQ(tabs, 7) << qPrintable(where(what));
    for (int i = tabs - 1; i >= 0; --i) {
        QWidget* period = tab(QStringLiteral("stock_chart_tabs"), i);
        ASSERT_NE(period, nullptr);
        click(period);
        EXPECT_TRUE(waitUntil([&] {
            auto* bar = visibleAs<ButtonSwitchPage>(QStringLiteral("stock_chart_tabs"));
            return bar && bar->options().selectedIndex == i;
        }, kSizesWait)) << qPrintable(where(what)) << ": tab " << i << " did not become the chosen one";
        // Each period's panes, as low as this window makes them, keep their figures apart.
        settle();
        const QStringList overlaid = overlappingTexts(&window());
        EXPECT_TRUE(overlaid.isEmpty()) << qPrintable(where(what)) << ": tab " << i << ", texts over one another:\n  "
                                        << qPrintable(overlaid.join(QStringLiteral("\n  ")));
    }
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
        expectRows(QStringLiteral("the trade screen with bottom tab %1").arg(i));
        if (QWidget* history = visible(QStringLiteral("trade_tab_history")))
            expectFirstRecordInSight(history, QStringLiteral("the trade screen's history tab %1").arg(i));
        expectWholeTradeScreen(QStringLiteral("the trade screen with bottom tab %1").arg(i));
        ASSERT_NO_FATAL_FAILURE(pressOrderButton(i));
        if (visible(QStringLiteral("trade_tab_algorithm"))) {
            ASSERT_NO_FATAL_FAILURE(walkAlgorithmMonitor());
        }
    }
    click(tab(QStringLiteral("trade_list_tabs"), 0));
    ASSERT_NO_FATAL_FAILURE(walkOptionPages());
    click(tab(QStringLiteral("trade_top_tabs"), 0));
    ASSERT_NE(waitFor(QStringLiteral("trade_buy_order_button")), nullptr);
    ASSERT_NO_FATAL_FAILURE(walkOrderConfirmation());
    ASSERT_NO_FATAL_FAILURE(walkOrderKinds());
    ASSERT_NO_FATAL_FAILURE(walkSellForm());
    // With a stock chosen the chart panel's head shows its figures: the screen is walked again,
    // the positions' "全部平仓" asks its question, and every period tab of the chart, which
    // scroll sideways where the window is narrow, is brought into sight with the scroll bar where
    // it is not, and pressed.
    expectReachable(&window(), QStringLiteral("the trade screen with a stock chosen"));
    click(tab(QStringLiteral("trade_list_tabs"), 0));
    QWidget* closeAll = waitFor(QStringLiteral("position_close_all"));
    ASSERT_NE(closeAll, nullptr);
    ASSERT_TRUE(waitUntil([&] { return closeAll->isEnabled(); }, kSizesWait));
    click(closeAll);
    ASSERT_NO_FATAL_FAILURE(checkDialog(waitForDialog("TradeDialog"), QStringLiteral("the question of 全部平仓"),
                                        QStringLiteral("trade_dialog_cancel")));
    const int chartTabs = tabCount(QStringLiteral("trade_chart_tabs"));
    EXPECT_EQ(chartTabs, 7);
    for (int i = chartTabs - 1; i >= 0; --i)
        ASSERT_NO_FATAL_FAILURE(pressScrolledTab(QStringLiteral("trade_chart_tabs"), i));
}

void ProgramAtWindowSize::scrollIntoSight(QAbstractScrollArea* area, const std::function<QRect()>& target, const QString& what)
{
    const auto inSight = [&] { return area->viewport()->rect().contains(target()); };
    // Presses on the end of the scroll bar that is drawn, towards the target.
    QScrollBar* scroll = area->horizontalScrollBar();
    for (int tries = 0; !inSight() && tries < 12; ++tries) {
        ASSERT_TRUE(scroll->isVisible()) << qPrintable(where(what)) << " is out of sight with no scroll bar";
        QRect drawn = scroll->rect();
        for (const QWidget* w = scroll; w; w = w->parentWidget())
            drawn &= QRect(-scroll->mapTo(w, QPoint(0, 0)), w->size());
        const bool right = target().left() > 0;
        click(scroll, QPoint(right ? drawn.right() - 3 : drawn.left() + 3, drawn.center().y()));
        drainEvents();
    }
    ASSERT_TRUE(inSight()) << qPrintable(where(what)) << " cannot be scrolled into sight";
}

void ProgramAtWindowSize::pressScrolledTab(const QString& switchName, int index)
{
    drainEvents();
    auto* bar = visibleAs<ButtonSwitchPage>(switchName);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(tab(switchName, index), nullptr);
    auto* area = bar->findChild<QScrollArea*>(QStringLiteral("switch_scroll"));
    ASSERT_NE(area, nullptr);
    // The items are made again when the chosen one changes: each is looked up where it is used.
    ASSERT_NO_FATAL_FAILURE(scrollIntoSight(area, [&] {
        QWidget* item = tab(switchName, index);
        return item ? QRect(item->mapTo(area->viewport(), QPoint(0, 0)), item->size()) : QRect();
    }, QStringLiteral("tab %1 of %2").arg(index).arg(switchName)));
    click(tab(switchName, index));
    EXPECT_TRUE(waitUntil([&] {
        auto* shown = visibleAs<ButtonSwitchPage>(switchName);
        return shown && shown->options().selectedIndex == index;
    }, kSizesWait)) << qPrintable(where(switchName)) << ": tab " << index << " did not become the chosen one";
}

void ProgramAtWindowSize::walkAlgorithmMonitor()
{
    auto* monitor = visibleAs<TradeAlgorithmPage>(QStringLiteral("trade_tab_algorithm"));
    ASSERT_NE(monitor, nullptr);
    auto* table = monitor->findChild<QTableView*>(QStringLiteral("algo_table"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; }, kSizesWait)) << "no algorithmic orders";
    settle();
    saveScreenshot(&window(), QStringLiteral("sizes_%1_algorithms_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
    // The columns fit the list's width: nothing of it lies past a sideways scroll.
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << qPrintable(where(QStringLiteral("the algorithmic orders")));
    using Link = TradeAlgorithmLogic::Link;
    for (const Link link : {Link::Detail, Link::Terminate, Link::TerminateAndCancel}) {
        int row = 0;
        while (row < table->model()->rowCount() && monitor->linkRect(row, link).isEmpty())
            ++row;
        if (row == table->model()->rowCount())
            continue;
        const QString what = QStringLiteral("the algorithmic order's link %1").arg(int(link));
        EXPECT_TRUE(wholeInSight(table->viewport(), monitor->linkRect(row, link), &window())) << qPrintable(where(what));
        ASSERT_NO_FATAL_FAILURE(scrollIntoSight(table, [&] { return monitor->linkRect(row, link); }, what));
        const QList<QDialog*> before = shownDialogs();
        click(table->viewport(), monitor->linkRect(row, link).center());
        ASSERT_NO_FATAL_FAILURE(checkDialog(waitForNewDialog(before), what));
    }
}

void ProgramAtWindowSize::walkOptionPages()
{
    click(tab(QStringLiteral("trade_top_tabs"), 1));
    const char* pages[] = {"trade_tab_option_contracts", "trade_tab_option_history"};
    for (int i = 0; i < 2; ++i) {
        const QString what = QStringLiteral("the trade screen's options, page %1").arg(i);
        click(tab(QStringLiteral("trade_option_tabs"), i));
        QWidget* page = waitFor(QString::fromLatin1(pages[i]), kSizesWait);
        ASSERT_NE(page, nullptr) << qPrintable(where(what));
        expectReachable(&window(), what);
        saveScreenshot(&window(), QStringLiteral("sizes_%1_options%2_%3").arg(QString::fromLatin1(GetParam().tag)).arg(i).arg(QString::fromLatin1(m_language)));
        // Whichever view of the page draws the link column, the first contract's link shows there.
        QAbstractItemView* links = nullptr;
        int link = 0;
        for (auto* view : page->findChildren<QTableView*>()) {
            link = view->model()->columnCount() - 1;
            if (view->isVisible() && !view->isColumnHidden(link))
                links = view;
        }
        ASSERT_NE(links, nullptr) << qPrintable(where(what));
        // The ended contracts of the week the page opens on may be none.
        if (links->model()->rowCount() == 0)
            continue;
        const QRect cell = links->visualRect(links->model()->index(0, link));
        ASSERT_TRUE(wholeInSight(links->viewport(), cell, &window()))
            << qPrintable(where(what)) << ": the first contract's link is out of sight at " << cell.x() << ".." << cell.right();
        const QList<QDialog*> before = shownDialogs();
        click(links->viewport(), cell.center());
        ASSERT_NO_FATAL_FAILURE(checkDialog(waitForNewDialog(before), what + QStringLiteral("'s detail")));
    }
    click(tab(QStringLiteral("trade_option_tabs"), 0));
}

void ProgramAtWindowSize::walkOrderConfirmation()
{
    const StockRef stock = StockUniverse::current().hkStockListMaps.values().at(1);
    ASSERT_NO_FATAL_FAILURE(chooseToBuy(stock->code, stock->id, kSizesWait));
    TradeServer* trade = TradeServer::of(*server);
    auto* price = visibleAs<QLineEdit>(QStringLiteral("trade_buy_price"));
    ASSERT_NE(price, nullptr);
    type(price, QString::number(trade->quoteOf(stock->id)->bid, 'f', 3));
    // "1/4" fills a quarter of the buying power once the form shows how much the cash buys.
    QWidget* canBuy = visible(QStringLiteral("trade_buy_count"));
    ASSERT_NE(canBuy, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        static const QRegularExpression someShares(QStringLiteral("[1-9]"));
        auto* label = qobject_cast<QLabel*>(canBuy);
        return label && QTextDocumentFragment::fromHtml(label->text()).toPlainText().contains(someShares);
    }, kSizesWait));
    // The quick-quantity row is in sight with the price: pressed where it is drawn.
    click(visible(QStringLiteral("trade_buy_part_quarter")));
    click(visible(QStringLiteral("trade_buy_order_button")));
    ASSERT_NO_FATAL_FAILURE(checkDialog(waitForDialog("TradeConfirm"), QStringLiteral("the order confirmation"),
                                        QStringLiteral("confirm_cancel")));
}

void ProgramAtWindowSize::walkMinePage()
{
    showPage(4);
    ASSERT_NE(waitFor(QStringLiteral("account_deposit")), nullptr);
    // The customer's information falls due for its periodic review: the refresh brings the
    // banner over the account box, the tallest the panel gets, and the row under it stays whole.
    DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->annualState = 1;
    click(visible(QStringLiteral("account_refresh")));
    QWidget* banner = waitFor(QStringLiteral("account_banner"));
    ASSERT_NE(banner, nullptr) << qPrintable(where(QStringLiteral("the review banner")));
    // Pressed where it is drawn, it opens the information-update page.
    click(banner);
    EXPECT_EQ(platform.opened.value(platform.opened.size() - 1), MyAccountLogic::infoUpdateUrl())
        << qPrintable(where(QStringLiteral("the review banner")));
    for (int i = 2; i >= 0; --i) {
        click(tab(QStringLiteral("mine_tabs"), i));
        expectReachable(&window(), QStringLiteral("the Mine page with tab %1").arg(i));
        expectRows(QStringLiteral("the Mine page with tab %1").arg(i));
        // Every figure of the account panel and every row and button of the financing application
        // in sight, none below the fold of a scroll area.
        const QStringList folded = foldedWidgets(&window());
        EXPECT_TRUE(folded.isEmpty()) << qPrintable(where(QStringLiteral("the Mine page with tab %1").arg(i)))
                                      << ", below the fold of a scroll area:\n  " << qPrintable(folded.join(QStringLiteral("\n  ")));
    }
    // Each operation opens its own dialog, and only that.
    const struct {
        const char* control;
        const char* dialog;
    } operations[] = {{"account_deposit", "OBTradeGoldenPage"}, {"account_withdraw", "TradeWithDropPage"},
                      {"account_exchange", "ExchangePage"},     {"account_transfer", "MyTransferPage"},
                      {"account_statement", "MineStatementPage"},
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
    ASSERT_NO_FATAL_FAILURE(walkDepositNotice());
    ASSERT_NO_FATAL_FAILURE(walkWithdrawalPreview());
    ASSERT_NO_FATAL_FAILURE(walkTransferPreview());
    ASSERT_NO_FATAL_FAILURE(walkTabDialogs());
}

void ProgramAtWindowSize::walkDepositNotice()
{
    click(visible(QStringLiteral("account_deposit")));
    QDialog* list = waitForDialog("OBTradeGoldenPage");
    ASSERT_NE(list, nullptr);
    QPointer<QDialog> listOpen(list);
    QWidget* start = waitFor(QStringLiteral("deposit_list_start"));
    ASSERT_NE(start, nullptr);
    click(start);
    QDialog* notice = waitForDialog("OBTradeStartGoldenPage");
    ASSERT_NO_FATAL_FAILURE(walkReceivingAccounts(notice));
    ASSERT_NO_FATAL_FAILURE(checkDialog(notice, QStringLiteral("the deposit notice")));
    if (listOpen && listOpen->isVisible()) {
        ASSERT_NO_FATAL_FAILURE(checkDialog(listOpen, QStringLiteral("the deposit list")));
    }
}

// The middle of the first link of `label`'s rich text, where a user presses it.
QPoint linkCentre(const QLabel* label)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    const QRect room = label->contentsRect();
    document.setTextWidth(room.width());
    // A label taller than its text centres it.
    const qreal top = room.top() + ((label->alignment() & Qt::AlignVCenter) ? (room.height() - document.size().height()) / 2 : 0);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor())
                continue;
            const int at = fragment.position() - block.position() + fragment.length() / 2;
            const QTextLine line = block.layout()->lineForTextPosition(at);
            const QPointF blockTop = document.documentLayout()->blockBoundingRect(block).topLeft();
            return QPointF(room.left() + blockTop.x() + line.cursorToX(at), top + blockTop.y() + line.y() + line.height() / 2).toPoint();
        }
    }
    return {};
}

void ProgramAtWindowSize::walkReceivingAccounts(QDialog* notice)
{
    ASSERT_NE(notice, nullptr);
    auto* instruction = notice->findChild<QLabel*>(QStringLiteral("deposit_notice_instruction"));
    ASSERT_NE(instruction, nullptr);
    ASSERT_TRUE(waitUntil([&] { return instruction->isVisible(); }, kSizesWait));
    waitForSettledLayout(notice);
    const QList<QDialog*> before = shownDialogs();
    click(instruction, linkCentre(instruction));
    QDialog* box = waitForNewDialog(before);
    ASSERT_NE(box, nullptr) << qPrintable(where(QStringLiteral("the deposit notice's link"))) << " opened nothing";
    waitForSettledLayout(box);
    saveScreenshot(box, QStringLiteral("sizes_%1_receiving_accounts_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
    ASSERT_NO_FATAL_FAILURE(checkDialog(box, QStringLiteral("the receiving accounts")));
}

void ProgramAtWindowSize::pickFromPopUp(QWidget* opener, const QString& listName, int choose, const QString& what)
{
    ASSERT_NE(opener, nullptr) << qPrintable(where(what));
    QWidget* top = opener->window();
    click(opener);
    auto* list = qobject_cast<QAbstractItemView*>(waitFor(listName));
    ASSERT_NE(list, nullptr) << qPrintable(where(what)) << ": no pop-up";
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() > choose; }, kSizesWait)) << qPrintable(where(what));
    waitForSettledLayout(top);
    saveScreenshot(top, QStringLiteral("sizes_%1_%2_%3").arg(QString::fromLatin1(GetParam().tag), listName, QString::fromLatin1(m_language)));
    QStringList wider;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const int needed = list->sizeHintForIndex(index).width();
        if (needed > list->viewport()->width())
            wider << QStringLiteral("\"%1\" needs %2 px, has %3").arg(index.data().toString()).arg(needed).arg(list->viewport()->width());
    }
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << qPrintable(where(what)) << " scrolls sideways:\n  "
                                                           << qPrintable(wider.join(QStringLiteral("\n  ")));
    const QStringList cut = clippedTexts(top).filter(listName);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(where(what)) << ", texts cut:\n  " << qPrintable(cut.join(QStringLiteral("\n  ")));
    const QStringList few = shortLists(top, int(list->model()->rowCount())).filter(listName);
    EXPECT_TRUE(few.isEmpty()) << qPrintable(where(what)) << ", not every row whole:\n  "
                               << qPrintable(few.join(QStringLiteral("\n  ")));
    click(list->viewport(), rowCentre(list, choose));
    ASSERT_TRUE(waitUntil([&] { return visible(listName) == nullptr; }, kSizesWait)) << qPrintable(where(what)) << " stayed open";
}

void ProgramAtWindowSize::walkWithdrawalPreview()
{
    // Movable money with a penalty on it: the withdrawal goes by its preview.
    AccountSeed& funds = AccountSeed::of(*server);
    const QString hkd = AccountSeed::fundKey(AccountSeed::kSecuritiesAccountId, QStringLiteral("HKD"));
    funds.quotedCash.insert(hkd, 20000.0);
    funds.penaltyRates.insert(hkd, 0.01);
    click(visible(QStringLiteral("account_withdraw")));
    QDialog* dialog = waitForDialog("TradeWithDropPage");
    ASSERT_NE(dialog, nullptr);
    click(dialog->findChild<QWidget*>(QStringLiteral("withdraw_hkd")));
    auto* available = dialog->findChild<QLabel*>(QStringLiteral("withdraw_available"));
    ASSERT_NE(available, nullptr);
    ASSERT_TRUE(waitUntil([&] { return available->text() == QStringLiteral("20,000.00"); }, kSizesWait)) << qPrintable(available->text());
    type(dialog->findChild<QWidget*>(QStringLiteral("withdraw_amount")), QStringLiteral("1000"));
    ASSERT_NO_FATAL_FAILURE(pickFromPopUp(dialog->findChild<QWidget*>(QStringLiteral("withdraw_card")), QStringLiteral("withdraw_card_pop"), 0,
                                          QStringLiteral("the withdrawal's cards")));
    expectReachable(dialog, QStringLiteral("the withdrawal filled in"));
    click(dialog->findChild<QWidget*>(QStringLiteral("withdraw_apply")));
    QDialog* preview = waitForDialog("FxPreviewPage");
    ASSERT_NE(preview, nullptr) << qPrintable(where(QStringLiteral("the withdrawal"))) << ": no preview";
    waitForSettledLayout(preview);
    saveScreenshot(preview, QStringLiteral("sizes_%1_withdraw_preview_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
    ASSERT_NO_FATAL_FAILURE(checkDialog(preview, QStringLiteral("the withdrawal's preview"), QStringLiteral("fx_preview_cancel")));
    ASSERT_NO_FATAL_FAILURE(checkDialog(dialog, QStringLiteral("the withdrawal"), QStringLiteral("withdraw_cancel")));
}

void ProgramAtWindowSize::walkTransferPreview()
{
    // The securities account moves HKD with a penalty: the transfer goes by its preview.
    AccountSeed& funds = AccountSeed::of(*server);
    const QString hkd = AccountSeed::fundKey(AccountSeed::kSecuritiesAccountId, QStringLiteral("HKD"));
    funds.quotedCash.insert(hkd, 20000.0);
    funds.penaltyRates.insert(hkd, 0.01);
    click(visible(QStringLiteral("account_transfer")));
    auto* dialog = qobject_cast<MyTransferPage*>(waitForDialog("MyTransferPage"));
    ASSERT_NE(dialog, nullptr);
    // The pop-ups list the accounts once the server has named them.
    ASSERT_TRUE(waitUntil([&] { return !dialog->logic().state().transferList.isEmpty(); }, kSizesWait)) << "no accounts to transfer between";
    const auto row = [dialog](const char* name) -> QWidget* {
        for (MyAlertButtonPage* found : dialog->findChildren<MyAlertButtonPage*>(QString::fromLatin1(name))) {
            if (found->isVisible())
                return found->fieldBox();
        }
        return nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(pickFromPopUp(row("transfer_out"), QStringLiteral("transfer_pop"), 0, QStringLiteral("the accounts to transfer from")));
    click(dialog->findChild<QWidget*>(QStringLiteral("transfer_hkd")));
    auto* available = dialog->findChild<QLabel*>(QStringLiteral("transfer_available"));
    ASSERT_NE(available, nullptr);
    ASSERT_TRUE(waitUntil([&] { return available->text() == QStringLiteral("20,000.00"); }, kSizesWait)) << qPrintable(available->text());
    type(dialog->findChild<QWidget*>(QStringLiteral("transfer_amount")), QStringLiteral("2000"));
    // The rows are made again once chosen: each is looked up where it is pressed.
    waitForSettledLayout(dialog);
    ASSERT_NO_FATAL_FAILURE(pickFromPopUp(row("transfer_in"), QStringLiteral("transfer_pop"), 1, QStringLiteral("the accounts to transfer to")));
    expectReachable(dialog, QStringLiteral("the inner transfer filled in"));
    saveScreenshot(dialog, QStringLiteral("sizes_%1_transfer_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
    click(dialog->findChild<QWidget*>(QStringLiteral("transfer_submit")));
    QDialog* preview = waitForDialog("FxPreviewPage");
    ASSERT_NE(preview, nullptr) << qPrintable(where(QStringLiteral("the inner transfer"))) << ": no preview";
    waitForSettledLayout(preview);
    saveScreenshot(preview, QStringLiteral("sizes_%1_transfer_preview_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
    ASSERT_NO_FATAL_FAILURE(checkDialog(preview, QStringLiteral("the inner transfer's preview"), QStringLiteral("fx_preview_cancel")));
    ASSERT_NO_FATAL_FAILURE(checkDialog(dialog, QStringLiteral("the inner transfer")));
}

void ProgramAtWindowSize::expectFirstRecordInSight(QWidget* page, const QString& what) const
{
    QAbstractItemView* records = nullptr;
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && !qobject_cast<QHeaderView*>(view))
            records = view;
    }
    ASSERT_NE(records, nullptr) << qPrintable(where(what)) << ": no list";
    waitUntil([&] { return records->model()->rowCount() > 0; }, 3000);
    // Its top, or its first row once there is one: whole in sight from top to bottom.
    QRect first(0, 0, 1, qMin(records->viewport()->height(), 20));
    if (records->model()->rowCount() > 0) {
        const QRect row = records->visualRect(records->model()->index(0, 0));
        first = QRect(0, row.top(), 1, row.height());
    }
    EXPECT_TRUE(first.top() >= 0 && wholeInSight(records->viewport(), first, &window()))
        << qPrintable(where(what)) << ": its first record is out of sight";
}

void ProgramAtWindowSize::walkTabDialogs()
{
    click(tab(QStringLiteral("mine_tabs"), 0));
    click(waitFor(QStringLiteral("capital_flow_date")));
    ASSERT_NO_FATAL_FAILURE(checkDialog(waitForDialog("DateRangeDialog"), QStringLiteral("the date range"),
                                        QStringLiteral("date_range_cancel")));

    // A financing record, chosen in the list: each of its actions that opens a dialog.
    click(tab(QStringLiteral("mine_tabs"), 1));
    auto* records = visibleAs<QAbstractItemView>(QStringLiteral("finance_record_table"));
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(waitUntil([&] { return records->model()->rowCount() > 0; }, kSizesWait)) << "no financing records";
    click(records->viewport(), rowCentre(records, 0, 1));
    // Its actions show once the server has told its last trade date.
    const std::initializer_list<const char*> actions{"finance_record_first", "finance_record_second", "finance_record_third",
                                                     "finance_record_letter"};
    EXPECT_TRUE(waitUntil([&] {
        for (const char* name : actions) {
            QWidget* button = visible(QString::fromLatin1(name));
            if (button && button->isEnabled())
                return true;
        }
        return false;
    }, kSizesWait)) << qPrintable(where(QStringLiteral("the financing record"))) << " offers no action";
    settle();
    EXPECT_GT(openEachDialog(actions), 0)
        << qPrintable(where(QStringLiteral("the financing record's actions"))) << " opened no dialog";

    // The bank cards, the first one chosen: each action that opens a dialog.
    click(tab(QStringLiteral("mine_tabs"), 2));
    auto* cards = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("bank_card_table")));
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(waitUntil([&] { return cards->model()->rowCount() > 0; }, kSizesWait)) << "no bank cards";
    settle();
    click(cards->viewport(), rowCentre(cards, 0, 1));
    EXPECT_GT(openEachDialog({"bank_card_add", "bank_card_modify", "bank_card_view", "bank_card_delete"}), 0)
        << qPrintable(where(QStringLiteral("the bank cards' actions"))) << " opened no dialog";
    click(tab(QStringLiteral("mine_tabs"), 0));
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
        // The forms the settings open over themselves: a new e-mail address or telephone
        // number, a new password.
        if (i == 1) {
            EXPECT_GT(openEachDialog({"safety_trade_pwd_modify", "safety_login_pwd_modify"}), 0)
                << qPrintable(where(QStringLiteral("the passwords")));
        } else if (i == 0) {
            EXPECT_GT(openEachDialog({"basic_phone_modify", "basic_mail_modify"}), 0)
                << qPrintable(where(QStringLiteral("the contacts")));
        }
    }
    ASSERT_NO_FATAL_FAILURE(checkDialog(settings, QStringLiteral("the settings")));
    click(visible(QStringLiteral("main_notice_btn")));
    ASSERT_TRUE(waitUntil([&] { return currentPage() == 5; }, kSizesWait));
    expectReachable(&window(), QStringLiteral("the notices"));
    // A notice, opened from the list.
    auto* notices = visibleAs<QAbstractItemView>(QStringLiteral("message_list"));
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(waitUntil([&] { return notices->model() && notices->model()->rowCount() > 0; }, kSizesWait)) << "no notices";
    const QList<QDialog*> before = shownDialogs();
    // Pressed low at its right, away from the title, which chooses it for marking instead.
    const QRect row = notices->visualRect(notices->model()->index(0, 0));
    click(notices->viewport(), QPoint(row.right() - 40, row.bottom() - 6));
    QDialog* notice = waitForNewDialog(before);
    ASSERT_NE(notice, nullptr) << qPrintable(where(QStringLiteral("a notice"))) << ": no dialog opened";
    waitUntil([&] { return notice->isVisible(); });
    drainEvents();
    // It opens over the window, clear of the window's title bar.
    QWidget* titleBar = visible(QStringLiteral("main_title_bar"));
    ASSERT_NE(titleBar, nullptr);
    const QRect shown(window().mapToGlobal(QPoint(0, 0)), window().size());
    const QRect placed = notice->frameGeometry();
    EXPECT_TRUE(shown.contains(placed) && placed.top() >= titleBar->mapToGlobal(QPoint(0, titleBar->height())).y())
        << qPrintable(where(QStringLiteral("a notice"))) << " lies at " << placed.y() << " to " << placed.bottom()
        << ", past the window or over its title bar";
    ASSERT_NO_FATAL_FAILURE(checkDialog(notice, QStringLiteral("a notice")));
}

void ProgramAtWindowSize::inDisplaySettings(const char* choice)
{
    ASSERT_NO_FATAL_FAILURE(chooseSetting(2, QString::fromLatin1(choice)));
    waitForSettledLayout(&window());
}

void ProgramAtWindowSize::shootChangedScreens(const char* theme)
{
    for (const int page : {2, 3, 4}) {
        showPage(page);
        settle();
        waitForSettledLayout(&window());
        saveScreenshot(&window(), QStringLiteral("sizes_%1_page%2_%3_%4")
                                      .arg(QString::fromLatin1(GetParam().tag))
                                      .arg(page)
                                      .arg(QString::fromLatin1(m_language), QString::fromLatin1(theme)));
    }
}

void ProgramAtWindowSize::signInAtItsSize()
{
    const QSize wanted = WindowSizing::forScreen(QSizeF(GetParam().screen), GetParam().scale).toSize();
    ASSERT_EQ(wanted, GetParam().window);
    // A customer of an organisation: every operation of the Mine page is open to it, 机构内转 too.
    DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->organUserType = -1;
    signIn();
    ASSERT_TRUE(waitUntil([&] { return window().size() == wanted; }, kSizesWait))
        << window().width() << "x" << window().height();
}

void ProgramAtWindowSize::followTheScreen(const char* theme)
{
    if (qstrcmp(GetParam().tag, "fullHd") != 0)
        return;
    // The trade screen, the densest, laid out at the full size before the screen changes.
    showPage(3);
    ASSERT_NE(waitFor(QStringLiteral("trade_buy_order_button")), nullptr);
    struct Change {
        const char* tag;
        // Each with a taskbar 40 pixels high along its bottom.
        ScreenInfo screen;
        QSize window;
    };
    const Change changes[] = {
        {"shrunk1280x720", {QStringLiteral("primary"), QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 680), 1.0}, {1126, 667}},
        {"second1366x768", {QStringLiteral("second"), QRect(1920, 0, 1366, 768), QRect(1920, 0, 1366, 728), 1.0}, {1366, 720}},
        {"back", {QStringLiteral("primary"), QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0}, GetParam().window},
    };
    for (const Change& change : changes) {
        platform.reportScreen(change.screen);
        const QString what = QStringLiteral("the trade screen on the screen %1").arg(QString::fromLatin1(change.tag));
        ASSERT_TRUE(waitUntil([&] { return window().size() == change.window; }, kSizesWait))
            << qPrintable(what) << ": the window stays " << window().width() << "x" << window().height();
        EXPECT_TRUE(change.screen.available.contains(window().frameGeometry())) << qPrintable(what) << " lies off the screen";
        EXPECT_TRUE(window().minimumWidth() <= WindowSizing::kLeast.width() && window().minimumHeight() <= WindowSizing::kLeast.height())
            << qPrintable(what) << ": the least window is " << window().minimumWidth() << "x" << window().minimumHeight();
        // Back on the full-HD screen it has the full size again, which the walk goes on to check.
        if (change.window == GetParam().window)
            continue;
        expectReachable(&window(), what);
        expectWholeTradeScreen(what);
        saveScreenshot(&window(), QStringLiteral("sizes_fullHd_screen_%1_%2_%3")
                                      .arg(QString::fromLatin1(change.tag), QString::fromLatin1(m_language), QString::fromLatin1(theme)));
    }
}

void ProgramAtWindowSize::walkEveryScreen(const char* theme, const char* otherTheme)
{
    seedWideDeals();
    ASSERT_NO_FATAL_FAILURE(walkStockPage());
    ASSERT_NO_FATAL_FAILURE(walkTradeScreen());
    ASSERT_NO_FATAL_FAILURE(walkMinePage());
    ASSERT_NO_FATAL_FAILURE(walkDialogs());
    // Pictures of the pages that give way, in the other theme as well.
    shootChangedScreens(theme);
    ASSERT_NO_FATAL_FAILURE(inDisplaySettings(QByteArray("setting_theme_").append(otherTheme).constData()));
    shootChangedScreens(otherTheme);
}

void ProgramAtWindowSize::expectWholeTradeScreen(const QString& what, const QString& form) const
{
    settle();
    waitForSettledLayout(&window());
    // Nothing to scroll: the form and the records are in view as the tab opens.
    auto* tab = visibleAs<QAbstractScrollArea>(QStringLiteral("trade_securities_scroll"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->verticalScrollBar()->maximum(), 0) << qPrintable(where(what)) << " scrolls by "
                                                      << tab->verticalScrollBar()->maximum() << " px";
    const QStringList folded = foldedWidgets(&window());
    EXPECT_TRUE(folded.isEmpty()) << qPrintable(where(what)) << ", below the fold of a scroll area:\n  "
                                  << qPrintable(folded.join(QStringLiteral("\n  ")));
    // Five levels a side, each whole; and the rows every order kind shows, whole.
    QStringList missing = fewerWholeThan(&window(), QRegularExpression(QStringLiteral("^%1_book_(ask|bid)_\\d$").arg(form)), 10);
    missing << fewerWholeThan(&window(), QRegularExpression(QStringLiteral("^%1_(kind|search|number|count|part|figures|order_button)$").arg(form)), 7);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(where(what)) << ", not whole in sight:\n  " << qPrintable(missing.join(QStringLiteral("\n  ")));
    const QStringList under = rowsUnderOtherWidgets(&window(), kRowFloor);
    EXPECT_TRUE(under.isEmpty()) << qPrintable(where(what)) << ", rows a click misses:\n  " << qPrintable(under.join(QStringLiteral("\n  ")));
}

void ProgramAtWindowSize::chooseOrderKind(const QString& kind, const QString& form)
{
    auto* selector = visibleAs<MyAlertButtonPage>(form + QStringLiteral("_kind"));
    ASSERT_NE(selector, nullptr);
    click(selector->fieldBox());
    PopLayer* layer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (layer = PopToastManager::instance().currentLayer()) != nullptr; }, kSizesWait))
        << qPrintable(where(QStringLiteral("the order kinds"))) << " did not open";
    auto* list = layer->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> items = list->findItems(Translator::tr(kind), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << qPrintable(kind);
    click(list->viewport(), list->visualItemRect(items.first()).center());
    ASSERT_TRUE(waitUntil([&] { return PopToastManager::instance().currentLayer() == nullptr; }, kSizesWait));
    drainEvents();
}

void ProgramAtWindowSize::walkOrderKinds()
{
    const int tabs = tabCount(QStringLiteral("trade_list_tabs"));
    for (const char* kind : {"TWAP", "Trigger", "限价单"}) {
        ASSERT_NO_FATAL_FAILURE(chooseOrderKind(QString::fromUtf8(kind)));
        expectReachable(&window(), QStringLiteral("the trade screen with %1").arg(QString::fromUtf8(kind)));
        for (int i = tabs - 1; i >= 0; --i) {
            click(tab(QStringLiteral("trade_list_tabs"), i));
            const QString what = QStringLiteral("the trade screen with %1 and bottom tab %2").arg(QString::fromUtf8(kind)).arg(i);
            QWidget* history = visible(QStringLiteral("trade_tab_history"));
            if (!history) {
                expectWholeTradeScreen(what);
                continue;
            }
            for (int list = 2; list >= 0; --list) {
                click(history->findChild<QWidget*>(QStringLiteral("history_tile_%1").arg(list)));
                expectWholeTradeScreen(what + QStringLiteral(", history list %1").arg(list));
                expectRows(what + QStringLiteral(", history list %1").arg(list));
                // The tallest form beside the notice with the most lines.
                // The tallest form beside the day's deals, whose titles take two lines.
                if (list == 0 && qstrcmp(kind, "Trigger") == 0)
                    saveScreenshot(&window(), QStringLiteral("sizes_%1_trigger_deals_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
                if (list == 1 && qstrcmp(kind, "Trigger") == 0)
                    saveScreenshot(&window(), QStringLiteral("sizes_%1_trigger_summary_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
            }
        }
        if (qstrcmp(kind, "TWAP") == 0) {
            saveScreenshot(&window(), QStringLiteral("sizes_%1_trade_twap_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
        }
    }
}

void ProgramAtWindowSize::walkSellForm()
{
    click(tab(QStringLiteral("trade_new_tabs"), 1));
    ASSERT_NE(waitFor(QStringLiteral("trade_sell_order_button")), nullptr);
    click(tab(QStringLiteral("trade_list_tabs"), 0));
    // VWAP (laid out as TWAP), the tallest kind, Trigger, and the limit order the form goes back to.
    for (const char* kind : {"VWAP", "Trigger", "限价单"}) {
        ASSERT_NO_FATAL_FAILURE(chooseOrderKind(QString::fromUtf8(kind), QStringLiteral("trade_sell")));
        const QString what = QStringLiteral("the sell form with %1").arg(QString::fromUtf8(kind));
        if (auto* trigger = visibleAs<QLineEdit>(QStringLiteral("trade_sell_algo_trigger_price"))) {
            // Emptied as a user empties it, the field shows its hint.
            click(trigger);
            QTest::keyClick(trigger, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(trigger, Qt::Key_Backspace);
            ASSERT_TRUE(waitUntil([&] { return trigger->text().isEmpty(); }, kSizesWait)) << qPrintable(where(what));
            saveScreenshot(&window(), QStringLiteral("sizes_%1_sell_trigger_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(m_language)));
        }
        expectReachable(&window(), what);
        expectWholeTradeScreen(what, QStringLiteral("trade_sell"));
    }
    click(tab(QStringLiteral("trade_new_tabs"), 0));
    ASSERT_NE(waitFor(QStringLiteral("trade_buy_order_button")), nullptr);
}

void ProgramAtWindowSize::seedWideDeals()
{
    // A buy and a sell of the same size at the same price: the positions and the cash stay but
    // for the commission.
    const StockRef stock = StockUniverse::current().hkStockListMaps.values().at(1);
    const double price = TradeServer::of(*server)->quoteOf(stock->id)->bid;
    for (const int side : {1, 2})
        server->tradeAccount().placeOrder(stock->id, side, price, 123'400, price, server->livePrices().now());
}

void ProgramAtWindowSize::expectBookAboveTicks() const
{
    QWidget* book = visible(QStringLiteral("stock_gear_market"));
    QWidget* titles = visible(QStringLiteral("stock_detail_header"));
    ASSERT_TRUE(book && titles) << qPrintable(where(QStringLiteral("the stock page")));
    const QRect bookRect(book->mapTo(&window(), QPoint(0, 0)), book->size());
    for (QWidget* level : book->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^gear_(ask|bid)_\\d$")))) {
        if (level->isVisible()) {
            EXPECT_TRUE(bookRect.contains(QRect(level->mapTo(&window(), QPoint(0, 0)), level->size())))
                << qPrintable(where(level->objectName())) << " leaves the book";
        }
    }
    EXPECT_LE(bookRect.bottom(), titles->mapTo(&window(), QPoint(0, 0)).y())
        << qPrintable(where(QStringLiteral("the order book"))) << " runs over the tick list";
}

bool ProgramAtWindowSize::waitForNetworkButton(const QString& text) const
{
    return waitUntil([&] {
        auto* button = visibleAs<QAbstractButton>(QStringLiteral("main_network_btn"));
        return button && button->text() == Translator::tr(text);
    }, 30000);
}

TEST_P(ProgramAtWindowSize, InChineseEveryControlIsWithinReachAndEveryTextWhole)
{
    ASSERT_NO_FATAL_FAILURE(signInAtItsSize());
    ASSERT_NO_FATAL_FAILURE(followTheScreen("dark"));
    ASSERT_NO_FATAL_FAILURE(walkEveryScreen("dark", "light"));
}

TEST_P(ProgramAtWindowSize, InEnglishEveryControlIsWithinReachAndEveryTextWhole)
{
    ASSERT_NO_FATAL_FAILURE(signInAtItsSize());
    ASSERT_NO_FATAL_FAILURE(inDisplaySettings("setting_language_en"));
    m_language = "en";
    ASSERT_NO_FATAL_FAILURE(inDisplaySettings("setting_theme_light"));
    ASSERT_NO_FATAL_FAILURE(followTheScreen("light"));
    ASSERT_NO_FATAL_FAILURE(walkEveryScreen("light", "dark"));
}

// The quote feed and the trading link down: the network button says so, and its title keeps the
// margin the connected one has from the window's edge, in both languages.
TEST_P(ProgramAtWindowSize, WithTheLinksDownTheNetworkButtonReadsWhole)
{
    const BrokerEnv broker = BrokerEnv::load();
    bool stopped = false;
    TradeServer* trade = nullptr;
    const auto restore = qScopeGuard([&] {
        if (trade)
            trade->setHangConnections(false);
        if (stopped)
            broker.startApp();
    });
    ASSERT_NO_FATAL_FAILURE(signInAtItsSize());
    trade = TradeServer::of(*server);
    // The room the connected title keeps to the window's edge, in each language.
    const auto edgeRoom = [&] {
        waitForSettledLayout(&window());
        int margin = 40;
        while (margin > 0 && !textsAtTheEdge(&window(), margin).filter(QStringLiteral("main_network_btn")).isEmpty())
            --margin;
        return margin;
    };
    ASSERT_TRUE(waitForNetworkButton(QStringLiteral("已连接")));
    const int chinese = edgeRoom();
    ASSERT_NO_FATAL_FAILURE(inDisplaySettings("setting_language_en"));
    m_language = "en";
    ASSERT_TRUE(waitForNetworkButton(QStringLiteral("已连接")));
    const int english = edgeRoom();

    stopped = broker.stopApp();
    ASSERT_TRUE(stopped);
    trade->setHangConnections(true);
    trade->cutConnections(false);
    for (const char* language : {"en", "zh"}) {
        if (QByteArray(language) == "zh") {
            ASSERT_NO_FATAL_FAILURE(inDisplaySettings("setting_language_zh"));
            m_language = "zh";
        }
        ASSERT_TRUE(waitForNetworkButton(QStringLiteral("网络异常")));
        waitForSettledLayout(&window());
        expectReachable(&window(), QStringLiteral("the window with the links down"));
        const int margin = m_language == QByteArray("zh") ? chinese : english;
        const QStringList edge = textsAtTheEdge(&window(), margin).filter(QStringLiteral("main_network_btn"));
        EXPECT_TRUE(edge.isEmpty()) << qPrintable(where(QStringLiteral("the links down"))) << ", " << margin
                                    << " px from the window's edge:\n  " << qPrintable(edge.join(QStringLiteral("\n  ")));
        saveScreenshot(&window(), QStringLiteral("sizes_%1_links_down_%2").arg(QString::fromLatin1(GetParam().tag), QString::fromLatin1(language)));
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, ProgramAtWindowSize, ::testing::ValuesIn(kDisplays),
                         [](const ::testing::TestParamInfo<Display>& info) { return std::string(info.param.tag); });

}  // namespace window_sizes_e2e_test
}  // namespace
