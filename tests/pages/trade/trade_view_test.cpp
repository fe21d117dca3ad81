// The trade screen offscreen over its real controllers against the devserver: the upper area
// hidden and shown again keeps the order panel on its tab with what the user typed, the bottom
// tabs follow the user's flags with a page made when first shown, the chart panel's head takes a
// second row inside a narrow panel, and the screenshots of a signed-in user with every tab in
// both theme and language pairings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTime>

#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "kline_chart/tz_k_line_chart.h"
#include "kline_chart/tz_minute_line_chart.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_view.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/trade_chart_head_view.h"
#include "pages/trade/trade_history/trade_history_logic.h"
#include "pages/trade/trade_new/trade_new_buy_view.h"
#include "pages/trade/trade_new/trade_new_sell_view.h"
#include "pages/trade/trade_new/trade_new_view.h"
#include "pages/trade/trade_pool/trade_pool_logic.h"
#include "pages/trade/trade_view.h"
#include "support/held_market.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "support/whole_quote.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"
#include "widgets/button_switch_page.h"

namespace {
namespace trade_view_test {

// Runs a real TradePage in a bare window against the devserver. The fixture signs a user in,
// stores the account flags, builds the watch-list page, the trade page and the main controller in
// that order, and then announces page 3 as the one on show. Tests act through the page's logic or
// by simulated clicks and keys, drain the event queue, and compare controller state with what the
// widgets show. Those that need a chart or a filled order form first go through choose(), which
// waits for the stock's data to arrive.
class TradeViewTest : public StartedViewTest {
protected:
    // Set in the constructor, so the size is in place before SetUp hands over to the base class.
    TradeViewTest() { universeSize = 1500; }

    void SetUp() override
    {
        StartedViewTest::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function. Without this
        // check the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        if (HasFatalFailure())
            return;
        DBManager& db = DBManager::getInstance();
        DBUser user = db.getUser();
        // Both flags are stored before the page is built, so it starts with the full set of bottom
        // tabs. With algorithmState 1 there are five, with 2 only four.
        user.rqstate = 1;
        user.algorithmState = 1;
        ASSERT_EQ(db.saveUserByDBUser(user), 1);
        window = std::make_unique<QWidget>();
        window->resize(1600, 1000);
        // The main window makes the watch-list page before the trade page, and its session
        // controller after its pages.
        optional = new OptionalPage(window.get());
        // Qt shows the children of a window along with it unless they were hidden explicitly, so
        // this keeps the watch list from covering the trade page after window->show().
        optional->hide();
        page = new TradePage(window.get());
        // No layout joins the page to the window, so its size is set by hand. A test that resizes
        // the window has to repeat this line.
        page->setGeometry(window->rect());
        MainLogic* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        // The account's assets arrive asynchronously. Waiting here means every test starts with
        // the main controller already filled.
        ASSERT_TRUE(waitUntil([main] { return main->state().hkdAsset.has_value(); }));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The trade screen takes quotes only while it is the page on show, so it has to be told
        // that it is before any test publishes one.
        publish(EventPageViewChange{3, false});
        drainEvents();
    }
    void TearDown() override
    {
        // The order matters: the window and its pages go first, then the drain runs whatever their
        // deletion queued, and only then does the base class take down the application around
        // them.
        SocketManager::getInstance().resetForTest();
        window.reset();
        drainEvents();
        // The locale is static and outlives the fixture. A test that ended in English would
        // otherwise hand English tab labels to the next one, and the tab test compares Chinese
        // ones.
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
        MQManager::getInstance().close();
    }

    // Returns a reference to the live state, so each call within a waitUntil condition sees the
    // current values.
    const TradeState& s() const { return page->logic().state(); }
    // Uses EXPECT because gtest's ASSERT macros return nothing and cannot stand in a function with
    // a result. The caller still has to check for null, as the test goes on after the failure.
    QLineEdit* field(const char* name) const
    {
        auto* found = page->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Chooses `stock` on the screen and waits for its chart and the form on show.
    bool choose(const StockRef& stock)
    {
        page->logic().clickOptionList(stock->innerCode);
        TradeNewPage* panel = page->orderPanel();
        // The form is picked from the order panel's tab at the time of the call, so a test that
        // wants the sell form must switch to it before choosing a stock. The cast gives both
        // branches one common type.
        const LimitFormLogic& form = panel->logic().state().index == TradeNewLogic::kSell
                                         ? static_cast<const LimitFormLogic&>(panel->sellPage()->logic())
                                         : panel->buyPage()->logic();
        // All four have to hold: the stock taken over by the screen, its minute data loaded, its
        // quote filled and the form's changeModel set. If one never comes, the wait runs out and
        // the result is false.
        const bool ok = waitUntil([&] {
            return s().stockInfo == stock && s().minuteParamInfo && stock->quote().moneyType && form.form().changeModel.has_value();
        });
        // The wait looks at controller state only; the drain lets the widgets catch up before a
        // test reads them.
        drainEvents();
        return ok;
    }
    // Parent and so owner of both pages. The two raw pointers below are borrowed and dangle once
    // TearDown resets the window.
    std::unique_ptr<QWidget> window;
    OptionalPage* optional = nullptr;
    TradePage* page = nullptr;
};

TEST_F(TradeViewTest, HidingTheUpperAreaKeepsTheSellTabAndItsInput)
{
    const StockRef hk = StockUniverse::current().hkStockListMaps.values().first();
    TradeNewPage* panel = page->orderPanel();
    // Has to come before choose(), which waits on the form of whichever tab is current.
    panel->logic().switchSeg(TradeNewLogic::kSell);
    ASSERT_TRUE(choose(hk));
    // The chosen stock went to the sell form, the one on show.
    ASSERT_TRUE(panel->sellPage()->logic().form().stockInfo);
    EXPECT_EQ(panel->sellPage()->logic().form().stockInfo->innerCode, hk->innerCode);
    ASSERT_TRUE(waitUntil([&] { return panel->sellPage()->logic().form().changeModel.has_value(); }));
    drainEvents();
    QLineEdit* quantity = field("trade_sell_number");
    ASSERT_TRUE(quantity);
    // keyClicks types into what is already there, so a prefilled quantity would end up mixed with
    // the 200.
    quantity->clear();
    QTest::keyClicks(quantity, QStringLiteral("200"));
    // Keeps the field's own text instead of a literal 200, so the later comparison holds even if
    // the field formats its input.
    const QString typed = quantity->text();
    ASSERT_FALSE(typed.isEmpty());

    auto* expand = page->findChild<QWidget*>(QStringLiteral("trade_expand_button"));
    ASSERT_TRUE(expand);
    QTest::mouseClick(expand, Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(s().listExpanded);
    EXPECT_FALSE(page->upperArea()->isVisible());
    // The bottom tabs take the height the upper area left.
    EXPECT_GT(page->listPages()->height(), TradePage::kUpperHeight);

    // The same button works as a toggle: listExpanded goes from true back to false and the upper
    // area returns.
    QTest::mouseClick(expand, Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(s().listExpanded);
    EXPECT_TRUE(page->upperArea()->isVisible());
    // findChild without a name gives the first stacked widget below the panel, which is the one
    // holding the order forms. The cast makes both sides the same pointer type for the comparison.
    EXPECT_EQ(panel->findChild<QStackedWidget*>()->currentWidget(), static_cast<QWidget*>(panel->sellPage()));
    EXPECT_EQ(quantity->text(), typed);
}

TEST_F(TradeViewTest, TheBottomTabsFollowTheFlagsAndAPageIsMadeWhenFirstShown)
{
    auto* tabs = page->findChild<ButtonSwitchPage*>(QStringLiteral("trade_list_tabs"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->options().labels, (QStringList{QStringLiteral("持仓"), QStringLiteral("委托"), QStringLiteral("算法单"),
                                                   QStringLiteral("历史"), QStringLiteral("券池")}));
    // The stack already counts five entries although the pool page cannot be found yet: an
    // unopened tab holds its index without its page, so list types and stack indexes agree from
    // the start.
    EXPECT_EQ(page->listPages()->count(), 5);
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("trade_tab_positions")));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("trade_tab_pool")));
    // With five tabs the list types run 0 positions, 1 orders, 2 algorithm, 3 history, 4 pool.
    page->logic().changeListType(4);
    drainEvents();
    auto* pool = page->findChild<QWidget*>(QStringLiteral("trade_tab_pool"));
    ASSERT_TRUE(pool);
    EXPECT_TRUE(pool->isVisible());

    // What the user did on the history, pool and algorithm tabs: a typed code, a sub-tab, a
    // sort, a kind filter.
    auto* poolTable = pool->findChild<QTableView*>(QStringLiteral("pool_table"));
    ASSERT_TRUE(poolTable);
    QHeaderView* poolHeader = poolTable->horizontalHeader();
    // Clicks ten pixels into the second column's header at half its height, clear of the resize
    // handle at the section's edge. sectionViewportPosition already allows for horizontal
    // scrolling.
    QTest::mouseClick(poolHeader->viewport(), Qt::LeftButton, {},
                      QPoint(poolHeader->sectionViewportPosition(1) + 10, poolHeader->height() / 2));
    page->logic().changeListType(2);
    drainEvents();
    auto* algorithm = page->findChild<QWidget*>(QStringLiteral("trade_tab_algorithm"));
    ASSERT_TRUE(algorithm);
    QTest::mouseClick(algorithm->findChild<QWidget*>(QStringLiteral("algo_kind_1")), Qt::LeftButton);
    page->logic().changeListType(3);
    drainEvents();
    auto* history = page->findChild<QWidget*>(QStringLiteral("trade_tab_history"));
    ASSERT_TRUE(history);
    QTest::keyClicks(history->findChild<QLineEdit*>(QStringLiteral("history_code")), QStringLiteral("00700"));
    QTest::mouseClick(history->findChild<QWidget*>(QStringLiteral("history_tile_2")), Qt::LeftButton);
    drainEvents();
    ControllerRegistry& registry = ControllerRegistry::instance();
    // These pointers are kept to compare identity later: the same addresses after the tabs are
    // rebuilt mean the controllers, and the state in them, were kept and not made anew.
    const auto* historyLogic = registry.find<TradeHistoryLogic>();
    const auto* poolLogic = registry.find<TradePoolLogic>();
    const auto* algorithmLogic = registry.find<TradeAlgorithmLogic>();
    ASSERT_TRUE(historyLogic && poolLogic && algorithmLogic);
    // Makes sure the clicks above took effect. Had one missed its target, the checks after the
    // rebuild would say nothing about kept state.
    ASSERT_EQ(historyLogic->state().listType, 2);
    ASSERT_NE(poolLogic->state().sortType, 0);
    ASSERT_EQ(algorithmLogic->state().algoType, 1);

    // Algorithmic trading switched off, then on again: four tabs, then five, and each tab shows
    // what the user left there.
    DBManager& db = DBManager::getInstance();
    // Off comes first, then on, so the second pass also covers the algorithm tab coming back, and
    // the database ends with the flag as SetUp stored it.
    for (const qint64 algorithmState : {2, 1}) {
        SCOPED_TRACE(algorithmState);
        DBUser user = db.getUser();
        user.algorithmState = algorithmState;
        // Saved before the event goes out, because the event carries no flag and the page has to
        // find the new value in the stored user.
        ASSERT_EQ(db.saveUserByDBUser(user), 1);
        publish(EventAlgorithmSwitch{});
        drainEvents();
        const int count = algorithmState == 1 ? 5 : 4;
        EXPECT_EQ(tabs->options().labels.size(), count);
        EXPECT_EQ(page->listPages()->count(), count);
        EXPECT_EQ(page->listPages()->findChild<QWidget*>(QStringLiteral("trade_tab_algorithm")) != nullptr, algorithmState == 1);
        EXPECT_EQ(registry.find<TradeHistoryLogic>(), historyLogic);
        EXPECT_EQ(registry.find<TradePoolLogic>(), poolLogic);
        // Holds in the pass with four tabs too: the algorithm page is gone from the stack while
        // its controller stays registered with its filter.
        EXPECT_EQ(registry.find<TradeAlgorithmLogic>(), algorithmLogic);
        // History moves with the number of tabs: index 3 when the algorithm tab stands before it,
        // 2 when it does not.
        page->logic().changeListType(algorithmState == 1 ? 3 : 2);
        drainEvents();
        // Looked up again, since a rebuilt stack need not hold the same widget as before.
        history = page->listPages()->findChild<QWidget*>(QStringLiteral("trade_tab_history"));
        ASSERT_TRUE(history);
        EXPECT_TRUE(history->isVisible());
        EXPECT_EQ(history->findChild<QLineEdit*>(QStringLiteral("history_code"))->text(), QStringLiteral("00700"));
        EXPECT_EQ(historyLogic->state().listType, 2);
        EXPECT_NE(poolLogic->state().sortType, 0);
        EXPECT_EQ(algorithmLogic->state().algoType, 1);
    }
    // The loop ended with five tabs, so index 2 is the algorithm page again and not history.
    page->logic().changeListType(2);
    drainEvents();
    EXPECT_TRUE(page->listPages()->findChild<QWidget*>(QStringLiteral("trade_tab_algorithm"))->isVisible());
}

TEST_F(TradeViewTest, TheChartHeadTakesASecondRowWhereThePanelIsNarrow)
{
    const StockRef hk = StockUniverse::current().hkStockListMaps.values().first();
    ASSERT_TRUE(choose(hk));
    auto* head = page->findChild<TradeChartHeadView*>(QStringLiteral("trade_chart_head"));
    ASSERT_NE(head, nullptr);
    QWidget* panel = page->findChild<QWidget*>(QStringLiteral("trade_chart_panel"));
    // Wide, the Parts' one row; beside the order panel on a window 1,055 wide (a chart panel of
    // about 250), two rows inside the panel; wide again, one row.
    const struct {
        int width;
        bool twoRows;
    } cases[] = {{1600, false}, {1055, true}, {1400, false}};
    // Text widths differ between the languages, so each one goes through all the widths. The last
    // width, 1400, follows the narrow one and shows that the second row is given up again.
    for (bool english : {false, true}) {
        pairing(english);
        for (const auto& c : cases) {
            window->resize(c.width, 1000);
            page->setGeometry(window->rect());
            drainEvents();
            const QString at = QStringLiteral("%1 wide (%2)").arg(c.width).arg(english ? "en" : "zh");
            EXPECT_EQ(head->twoRows(), c.twoRows) << qPrintable(at);
            EXPECT_EQ(head->height(), c.twoRows ? TradeChartHeadView::kTwoRowsHeight : TradeChartHeadView::kRowHeight) << qPrintable(at);
            // Maps the panel's right edge into window coordinates. A panel starting at 800 and 250
            // wide ends at 1050, which fits a window of 1055.
            EXPECT_LE(panel->mapTo(window.get(), QPoint(panel->width(), 0)).x(), window->width()) << qPrintable(at);
            // Both helpers report on the whole window; the filters keep only the head's texts and
            // the chart panel's controls, so trouble elsewhere does not fail this test.
            QStringList cut = clippedTexts(window.get()).filter(QStringLiteral("trade_head"));
            cut << unreachableControls(window.get()).filter(QStringLiteral("trade_chart"));
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(at) << ":\n  " << qPrintable(cut.join(QStringLiteral("\n  ")));
            if (english && c.twoRows) {
                EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("trade_screen_narrow_light_en")));
            }
        }
    }
}

// At the smallest window, after the open, a late quote of the trading day before and one stamped a
// day ahead leave the head's figures and the minute chart as they were.
TEST_F(TradeViewTest, ALateAndAnEarlyQuoteLeaveTheHeadAndChart)
{
    // Set up before the stock is chosen, so the chart loads for this date. 14 December 2026 is a
    // Monday, which makes Friday the 11th the trading day before.
    HeldMarket market(*server, QDate(2026, 12, 14), QTime(10, 30));
    window->resize(1126, 667);
    page->setGeometry(window->rect());
    const StockRef hk = StockUniverse::current().stock(QStringLiteral("00001"));
    ASSERT_TRUE(hk);
    ASSERT_TRUE(choose(hk));
    // Puts the quote straight onto the event bus without the devserver, so a drain is enough and
    // no wait is needed.
    const auto quote = [&](const char* stamp, double price) {
        publish(wholeQuote(*hk, stamp, price, 100));
        drainEvents();
    };
    const auto head = [&] {
        QStringList texts;
        for (const char* name : {"trade_head_price", "trade_head_change", "trade_head_percent"})
            texts.append(page->findChild<QLabel*>(QString::fromLatin1(name))->text());
        return texts;
    };
    // Copied before any quote goes out, as the stock's own lastPrice may move with them.
    const double price = hk->lastPrice;
    // A quote stamped with the held time comes first, giving the head and the chart a current
    // figure to keep.
    quote("20261214103000", price);
    const QStringList shown = head();
    // A copy of the last point, not a reference, so it can be compared with the list after the
    // stray quotes.
    const MinuteInfo last = s().minuteParamInfo->list.last();

    // The prices lie five below and five above the current one, so either quote would show in the
    // head or the last point if it were taken.
    quote("20261211155959", price - 5);
    quote("20261215103000", price + 5);
    EXPECT_EQ(head(), shown);
    EXPECT_EQ(s().minuteParamInfo->list.last().time, last.time);
    EXPECT_DOUBLE_EQ(s().minuteParamInfo->list.last().price, last.price);
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("trade_screen_late_early_quotes_dark_zh")));
}

// At the smallest window the record tabs' bar and their pages stay where they are whichever
// record tab or sub-tab is chosen, in either language, with a chart drawn above them.
TEST_F(TradeViewTest, EveryRecordTabAndSubTabKeepsThePanelWhereItWas)
{
    window->resize(1126, 667);
    page->setGeometry(window->rect());
    const StockRef hk = StockUniverse::current().hkStockListMaps.values().first();
    ASSERT_TRUE(choose(hk));
    auto* tabs = page->findChild<ButtonSwitchPage*>(QStringLiteral("trade_list_tabs"));
    ASSERT_TRUE(tabs);
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("trade_securities_scroll"));
    ASSERT_TRUE(scroll);
    // Where the tab bar, the tab's pages and the upper area lie in the window.
    const auto placed = [&] {
        // Everything goes into one string, so a single comparison covers all positions and sizes,
        // and a failure prints the whole arrangement.
        std::string rects;
        for (QWidget* part : {static_cast<QWidget*>(tabs), static_cast<QWidget*>(page->listPages()), page->upperArea()}) {
            const QPoint at = part->mapTo(window.get(), QPoint(0, 0));
            rects += part->objectName().toStdString() + " " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " "
                     + std::to_string(part->width()) + "x" + std::to_string(part->height()) + "; ";
        }
        // Every tab's records fit the area: the screen does not scroll.
        return rects + "scrolls " + std::to_string(scroll->verticalScrollBar()->maximum());
    };
    // The sub-tabs of several pages in one list. Each page holds only some of them, and the loop
    // skips those it does not find.
    const char* subTabs[] = {"order_tab_all",   "order_tab_pending", "order_tab_filled", "order_tab_cancelled",
                             "algo_kind_0",     "algo_kind_1",       "algo_kind_2",      "history_tile_0",
                             "history_tile_1",  "history_tile_2"};
    for (bool english : {true, false}) {
        pairing(english);
        page->logic().changeListType(0);
        drainEvents();
        const std::string first = placed();
        // The starting arrangement must itself be free of scrolling, or the comparisons below
        // would only prove that it scrolls by the same amount throughout.
        EXPECT_TRUE(first.ends_with("scrolls 0")) << first;
        const int count = int(tabs->options().labels.size());
        // Guards the modulo below against zero and makes sure the algorithm tab is among those
        // visited.
        ASSERT_GE(count, 5);
        // Each tab in turn, each of its sub-tabs, and back to the first.
        for (int round = 0; round < 2; ++round) {
            // Runs one step past the end: with five tabs the order is 0, 1, 2, 3, 4, 0. The first
            // round opens pages for the first time, the second returns to pages already made.
            for (int i = 0; i <= count; ++i) {
                page->logic().changeListType(i % count);
                drainEvents();
                const QString at = QStringLiteral("%1, tab %2").arg(english ? "en" : "zh").arg(i % count);
                EXPECT_EQ(placed(), first) << qPrintable(at);
                QWidget* shown = page->listPages()->currentWidget();
                for (const char* name : subTabs) {
                    auto* sub = shown->findChild<QWidget*>(QString::fromLatin1(name));
                    // A sub-tab may exist and yet be hidden; a click on it would not be one a user
                    // could make.
                    if (!sub || !sub->isVisible())
                        continue;
                    QTest::mouseClick(sub, Qt::LeftButton);
                    drainEvents();
                    EXPECT_EQ(placed(), first) << qPrintable(at) << ", " << name;
                }
            }
        }
        EXPECT_TRUE(saveScreenshot(window.get(), english ? QStringLiteral("trade_screen_tabs_kept_light_en")
                                                         : QStringLiteral("trade_screen_tabs_kept_dark_zh")));
    }
}

TEST_F(TradeViewTest, Screenshots)
{
    const StockRef hk = StockUniverse::current().hkStockListMaps.values().first();
    ASSERT_TRUE(choose(hk));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("trade_head_code"))->text(), hk->code);
    // A newly chosen stock opens on the minute chart; the day chart comes only with the change of
    // type below.
    EXPECT_EQ(page->chartStack()->currentWidget(), static_cast<QWidget*>(page->minuteChart()));
    // Dark Chinese first and light English last, because the day chart's screenshot after the loop
    // relies on the pairing left here.
    for (bool lightEnglish : {false, true}) {
        pairing(lightEnglish);
        EXPECT_TRUE(saveScreenshot(window.get(), lightEnglish ? QStringLiteral("trade_screen_light_en")
                                                               : QStringLiteral("trade_screen_dark_zh")));
    }
    page->logic().changeKChartType(6);
    // The day bars load asynchronously, and the chart is checked and captured only once they are
    // there.
    ASSERT_TRUE(waitUntil([&] { return s().kLineParamInfo.has_value(); }));
    drainEvents();
    EXPECT_EQ(page->chartStack()->currentWidget(), static_cast<QWidget*>(page->kLineChart()));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("trade_screen_day_light_en")));
    pairing(false);
    page->logic().changeTopType(1);
    drainEvents();
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("trade_screen_options_dark_zh")));
}

}  // namespace trade_view_test
}  // namespace
