// The history tab, the lending pool and the account box hosted in a plain window over the
// devserver: the head and its sub-pages, 250 order records scrolling sideways under one header,
// the pool's sort icon and highlighted row, the account box by login type; screenshots in dark
// Chinese and light English.
#include <gtest/gtest.h>

#include <memory>

#include <QCalendarWidget>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/date_range.h"
#include "common/stock_universe.h"
#include "pages/main/main_state.h"
#include "seed_trade.h"
#include "pages/trade/trade_account/trade_account_view.h"
#include "pages/trade/trade_history/history_table_view.h"
#include "pages/trade/trade_history/trade_history_view.h"
#include "pages/trade/trade_pool/trade_pool_view.h"
#include "services/bean/unit_asset.h"
#include "support/held_market_clock.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/common/platform.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/date_range_dialog.h"
#include "widgets/low_window.h"
#include "widgets/ob_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/record_header_view.h"
#include "widgets/record_rows_floor.h"

namespace {
namespace trade_records_view_test {

// Path under which the devserver counts requests and keeps their last body. The head test reads it
// to see when the tab has asked for its deals and with which dates.
const QString kDeals = QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal");
// Serves two purposes: the 250-record test swaps the devserver's answer on this path, then counts
// its requests to know the page has asked.
const QString kOrders = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");
const QString kPool = QStringLiteral("ZadovodAvuVUD/trade/queryRqList");

// One order as the server would send it, numbered 9000000 + i, so record 249 reads "9000249". 2000
// ordered and 500 dealt leave 1,500 unfilled. An even i has an average price of 0 and an odd one
// 320.2, so rows 0 and 1 are enough to check both "--" and "320.2000". The caller gives the
// stock's inner code, as the decimals checked depend on the stock.
QJsonObject orderRecord(int i, const QString& innerCode)
{
    return {{"orderNo", 9000000 + i},  {"contractName", "腾讯控股"}, {"contractNo", "00700"}, {"currency", "HKD"},
            {"tradeFlag", 1},          {"tradeFlagStr", "买入"},     {"status", "3"},           {"statusStr", "已成"},
            {"orderPrice", 320.2},     {"orderAmount", 2000},       {"dealAmount", 500},     {"type", 1},
            {"typeStr", "限价单"},     {"avgPrice", i % 2 ? 320.2 : 0}, {"orderDate", "2024-01-02 10:00:00"},
            {"dModifyTime", "2024-01-02 10:01:00"}, {"innerCode", innerCode}, {"stockId", 700},
            {"marketCode", "HK"},      {"marketType", 5},           {"userId", 10086},       {"priceType", 2},
            {"businessType", 5}};
}

// A theme with the language it is tested in. The suffix ends the screenshot names, which keeps the
// pictures of one look from replacing those of the other.
struct Look {
    int theme;  // 1 light, 2 dark
    bool english;
    const char* suffix;
};
// The order matters: tests that need a single look pick it by index, [0] for Chinese and [1] for
// the English titles, which are the ones that wrap.
const Look kLooks[] = {{2, false, "dark_zh"}, {1, true, "light_en"}};

// Fixture for pages shown in a bare window of their own. A test picks a look, hosts a new page,
// waits for its data and finds the widgets by object name. The page and its children live as long
// as `host`, so pointers to them end at the next useLook, hostPage or host.reset().
class TradeRecordsViewTest : public StartedViewTest {
protected:
    // The demo user is stored once the base has started and before a test builds its page, so the
    // page finds a signed-in user with an open trade account.
    void SetUp() override
    {
        StartedViewTest::SetUp();
        SignedInUser::storeDemoWithOpenTradeAccount();
    }
    // The widgets go first, while the controllers they use are still registered, then the
    // controllers, then the base. The locale is shared by the whole process, so it is set back to
    // Chinese; a test that ended in English would otherwise pass its language on to the next one.
    void TearDown() override
    {
        host.reset();
        ControllerRegistry::instance().clear();
        StartedViewTest::TearDown();
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
    }

    // Drops the hosted page before theme and language change, so no page lives through the switch.
    // The caller has to host a new page afterwards and look its widgets up again.
    void useLook(const Look& look)
    {
        host.reset();
        startInLook(look.theme, look.english);
    }

    // A plain window of `size` holding `page`.
    template <class Page>
    Page* hostPage(Page* page, QSize size)
    {
        // The assignment destroys the former window together with the page in it.
        host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 0, 0, 0);
        // The layout makes the page a child of the host, which then owns it. That is why callers
        // can pass a plain `new` and keep the returned pointer without deleting it.
        column->addWidget(page);
        host->resize(size);
        // Shown before the page is returned, since isVisible() is false for every widget of a
        // hidden window and the tests check visibility.
        host->show();
        return page;
    }

    // Searches below `host` by type and object name. A missing widget is recorded as a failure but
    // does not stop the test: null comes back, and a caller that cannot go on has to assert on it.
    template <class T>
    T* child(const QString& name) const
    {
        T* found = host->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    std::unique_ptr<QWidget> host;
};

// Walks one page through its three lists in each look: deals, then summary, then orders. The
// notice above the list changes with them, 26 high, then 28, then hidden, while the code typed on
// the summary has to survive the change to the orders.
TEST_F(TradeRecordsViewTest, HistoryTabHeadAndItsListsInBothLooks)
{
    // The market on a day the computer is not on: the tab opens on the market's day.
    const HeldMarketClock market(HeldMarketClock::awayDay(), QTime(10, 30));
    // The expected day comes from the held market clock. As it differs from the computer's date, a
    // tab that took its range from the computer would fail both the button text and the request
    // dates below.
    const QString today = DateRange::text(HeldMarketClock::awayDay());
    for (const Look& look : kLooks) {
        useLook(look);
        // Taken before the page is built, so the wait below is met by this page's own query and
        // not by one from the look before.
        const int before = server->requestCount(kDeals);
        // A window high enough for the notice's own heights (a low one stands it lower).
        auto* page = hostPage(new TradeHistoryPage, QSize(1400, LowWindow::kBelow));
        // A higher count shows that the request arrived, not that the page is done with the
        // answer, so the end of loading is awaited too.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kDeals) > before && !overlay.loading; }));
        drainEvents();
        EXPECT_EQ(child<QPushButton>(QStringLiteral("history_date"))->text(), today + QStringLiteral("~") + today);
        // The body that was sent is checked as well as the button, because the shown range and the
        // queried range could differ.
        const QJsonObject asked = QJsonDocument::fromJson(server->lastRequest(kDeals).body).object();
        EXPECT_EQ(asked.value(QStringLiteral("startDate")).toString(), today);
        EXPECT_EQ(asked.value(QStringLiteral("endDate")).toString(), today);
        // The range picker of this tab speaks Chinese in every language; its buttons follow the
        // application's.
        navigator.dialogs.clear();
        QTest::mouseClick(child<QPushButton>(QStringLiteral("history_date")), Qt::LeftButton);
        // The test navigator records the dialog instead of opening it, so the click leaves exactly
        // one entry, whose argument is used to build the picker.
        ASSERT_EQ(navigator.dialogs.size(), 1);
        {
            // Built without a parent, so the unique_ptr is its sole owner and the picker is gone
            // at the end of the block, before the recorded dialog is answered.
            std::unique_ptr<RouteDialog> picker(DateRangeDialog::fromRoute(navigator.dialogs.first().argument, nullptr));
            picker->show();
            drainEvents();
            EXPECT_EQ(picker->findChild<QCalendarWidget*>()->locale().language(), QLocale::Chinese);
            EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("date_range_overline"))->text(), QStringLiteral("日期范围"));
            EXPECT_EQ(picker->findChild<QPushButton*>(QStringLiteral("date_range_confirm"))->text(),
                      Translator::tr(QStringLiteral("确定")));
        }
        // Answers with an empty QVariant, which carries no range.
        navigator.answerDialog(QVariant());
        auto* banner = child<QLabel>(QStringLiteral("history_banner"));
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(banner->height(), 26);
        // The summary list does not exist until it is chosen. This makes the wait for listPage(1)
        // below a real sign that it was built.
        EXPECT_EQ(page->listPage(1), nullptr);
        ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_history_deals_%1").arg(QLatin1String(look.suffix))));

        // The summary: built on its first showing, with the notice about fees at 28.
        QTest::keyClicks(child<QLineEdit>(QStringLiteral("history_code")), QStringLiteral("00700"));
        // The type is changed through the logic here and by a click on the tile for the orders, so
        // both ways into a list are covered.
        page->logic().changeHistoryListType(1);
        ASSERT_TRUE(waitUntil([&] { return page->listPage(1) != nullptr && !overlay.loading; }));
        drainEvents();
        EXPECT_EQ(banner->height(), 28);
        EXPECT_EQ(banner->text(), Translator::tr(QStringLiteral("以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准")));
        ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_history_summary_%1").arg(QLatin1String(look.suffix))));

        // The order records hide the notice; the typed text stays.
        QTest::mouseClick(child<RadioListTileSuper>(QStringLiteral("history_tile_2")), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return page->listPage(2) != nullptr; }));
        drainEvents();
        EXPECT_FALSE(banner->isVisible());
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("history_code"))->text(), QStringLiteral("00700"));
        ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_history_orders_%1").arg(QLatin1String(look.suffix))));
        // Same order as in TearDown, page before controllers, so the next look starts without
        // controllers kept from this one.
        host.reset();
        ControllerRegistry::instance().clear();
    }
}

// The history tab stands no higher than what it shows needs: the notice as many lines as its text
// takes now, the titles on one line where the columns have room, and on a low window rows and
// titles as low as their text. A list built before and hidden again costs nothing.
TEST_F(TradeRecordsViewTest, TheHistoryTabIsAsHighAsWhatItShowsNeeds)
{
    useLook(kLooks[1]);
    auto* page = hostPage(new TradeHistoryPage, QSize(1400, LowWindow::kBelow));
    ASSERT_TRUE(waitUntil([&] { return page->listPage(0) != nullptr && !overlay.loading; }));
    // The summary is built and left again before anything is measured, so the figures below are
    // those of the deals with a built, hidden list behind them.
    page->logic().changeHistoryListType(1);
    ASSERT_TRUE(waitUntil([&] { return page->listPage(1) != nullptr && !overlay.loading; }));
    page->logic().changeHistoryListType(0);
    drainEvents();
    auto* banner = child<QLabel>(QStringLiteral("history_banner"));
    auto* deals = child<QTableView>(QStringLiteral("order_deal_history_table"));
    auto* titles = qobject_cast<RecordHeaderView*>(deals->horizontalHeader());
    ASSERT_NE(titles, nullptr);
    EXPECT_FALSE(titles->anyTitleWraps());
    EXPECT_EQ(titles->height(), 32);
    EXPECT_EQ(deals->verticalHeader()->defaultSectionSize(), 32);
    // The reference for the check below: the least height with the deals shown, before the order
    // list is built.
    const int least = page->minimumSizeHint().height();

    // The order records ask for more room; hidden again, they leave the deals the least height
    // they had.
    page->logic().changeHistoryListType(2);
    ASSERT_TRUE(waitUntil([&] { return page->listPage(2) != nullptr && !overlay.loading; }));
    drainEvents();
    page->logic().changeHistoryListType(0);
    drainEvents();
    // Must be equal, not just close: a hidden list that still counted in the layout would raise
    // this value.
    EXPECT_EQ(page->minimumSizeHint().height(), least);

    // Narrow: the fee notice takes two lines, and a title that has no room on one line takes two.
    host->resize(620, LowWindow::kBelow);
    page->logic().changeHistoryListType(1);
    drainEvents();
    // Measured from the notice's own font, so the check for two lines holds whatever font the
    // machine supplies.
    const int oneLine = QFontMetrics(banner->font()).height();
    EXPECT_GE(banner->height(), 2 * oneLine);
    page->logic().changeHistoryListType(0);
    drainEvents();
    EXPECT_EQ(banner->height(), 28) << "the deals' notice keeps the fee notice's second line";
    EXPECT_TRUE(titles->anyTitleWraps());
    EXPECT_EQ(titles->height(), HistoryTable::kTwoLineHeaderHeight);
    // Narrower than even the wrapped titles and the cells need: the list scrolls sideways all
    // the same, and its titles keep one line, the header low.
    host->resize(400, LowWindow::kBelow);
    drainEvents();
    EXPECT_GT(deals->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(titles->anyTitleWraps());
    EXPECT_EQ(titles->height(), 32);

    // A low window: rows and one-line titles as low as their text.
    host->resize(1400, LowWindow::kBelow - 233);
    // A window of LowWindow::kBelow is still high enough, as the 32 px rows above show; one 233 px
    // lower falls under the limit, and the rows shrink to their least height. The width is back at
    // 1400, so the titles fit on one line again.
    drainEvents();
    EXPECT_FALSE(titles->anyTitleWraps());
    EXPECT_EQ(titles->height(), LowWindow::kHistoryRow.least);
    EXPECT_EQ(deals->verticalHeader()->defaultSectionSize(), LowWindow::kHistoryRow.least);
    // The table's least height has to follow the row height in use. With rows at their least, the
    // floor is four times that height; a floor still reckoned from 32 px rows would be too high
    // here.
    EXPECT_EQ(deals->minimumHeight(), RecordRowsFloor::heightFor(deals, RecordRowsFloor::kRecords));
    EXPECT_EQ(RecordRowsFloor::heightFor(deals, RecordRowsFloor::kRecords), 4 * LowWindow::kHistoryRow.least);
    ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_history_deals_low_light_en")));
}

// Clicks the export button on a machine with no way to open a page and reads what the program
// prints instead. The address may be named there, but neither the session token nor the user's id
// may stand in it.
TEST_F(TradeRecordsViewTest, ExportWithoutABrowserPrintsNoSessionSecret)
{
    // The system's own platform, on a machine where no browser can be found.
    Platform system;
    // The installed platform is a pointer to a local object, so the fixture's own platform has to
    // be put back before `system` goes out of scope.
    Platform::install(&system);
    // The environment belongs to the whole process. Both values are kept here and restored once
    // the output has been read.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    QTemporaryDir nothing;
    // PATH now holds just an empty temporary folder, so no browser or opener can be found through
    // it.
    qputenv("PATH", QFile::encodeName(nothing.path()));
    qunsetenv("BROWSER");
    const QString token = PrefKeys::token.get();
    const QString userId = QString::number(PrefKeys::userId.get());
    // The token must exist for its absence from the output to mean anything; an empty string is
    // contained in every text.
    ASSERT_FALSE(token.isEmpty());
    {
        // Opened before the page is built, so the output of the page's start and of its first
        // query is read along with that of the export.
        RunLogFile printed;
        hostPage(new TradeHistoryPage, QSize(1400, 420));
        ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
        drainEvents();
        QTest::mouseClick(child<QPushButton>(QStringLiteral("history_export")), Qt::LeftButton);
        drainEvents();
        const QString text = printed.text();
        qputenv("PATH", path);
        // BROWSER is put back if it had a value. Otherwise it stays unset, so an unset variable
        // does not come back as an empty one.
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
        Platform::install(&platform);
        // Without an opener the page is named with its query masked.
        EXPECT_TRUE(text.contains(QStringLiteral("exportQueryTradeHolding?******"))) << text.toStdString();
        EXPECT_FALSE(text.contains(token)) << text.toStdString();
        // The request log names the user of every request; the export address must not.
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("exportQueryTradeHolding"))) {
                EXPECT_FALSE(line.contains(QStringLiteral("uid=") + userId)) << line.toStdString();
            }
    }
}

// Queries the three lists in turn over the same month. The type is the index into `names` and
// `shots`, so both arrays must keep the order of the list types: deals, summary, orders.
TEST_F(TradeRecordsViewTest, EachHistoryListShowsAMonthOfTheDemoRecords)
{
    const char* const names[] = {"order_deal_history_table", "order_hz_record_table", "order_record_history_table"};
    const char* const shots[] = {"deals", "summary", "orders"};
    // Thirty days back up to today by the computer's clock; this test holds no market clock.
    const DateRange month{QDate::currentDate().addDays(-30), QDate::currentDate()};
    for (const Look& look : kLooks) {
        useLook(look);
        auto* page = hostPage(new TradeHistoryPage, QSize(1400, 420));
        ASSERT_TRUE(waitUntil([&] { return page->listPage(0) != nullptr && !overlay.loading; }));
        for (int type = 0; type < 3; ++type) {
            page->logic().changeHistoryListType(type);
            ASSERT_TRUE(waitUntil([&] { return page->listPage(type) != nullptr && !overlay.loading; }));
            drainEvents();
            // The range is set first because query() takes no dates of its own. The wait before it
            // lets the list's opening query end, so that its answer cannot be mixed up with the
            // month's.
            page->logic().updateTime(month);
            page->logic().query();
            auto* table = child<QTableView>(QLatin1String(names[type]));
            // Rows are required, so a month without records ends in a timeout here, named by its
            // list, and not in checks that pass over an empty table.
            ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0 && !overlay.loading; })) << shots[type];
            drainEvents();
            // One header for the lists: the titles are drawn by the shared record header.
            EXPECT_NE(qobject_cast<RecordHeaderView*>(table->horizontalHeader()), nullptr);
            // Each side reads whole ("方向" is the fifth column of the deals and the orders).
            if (type != 1) {
                // Measures each text in the table's font and adds 10 px for the space around it; a
                // column narrower than that sum would cut the word. The summary is left out
                // because its fifth column is not the side.
                const QFontMetrics metrics(table->font());
                for (int r = 0; r < table->model()->rowCount(); ++r)
                    EXPECT_LE(metrics.horizontalAdvance(table->model()->index(r, 4).data().toString()) + 10,
                              table->columnWidth(4))
                        << shots[type] << " " << table->model()->index(r, 4).data().toString().toStdString();
            }
            ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_history_%1_month_%2")
                                                       .arg(QLatin1String(shots[type]), QLatin1String(look.suffix))));
        }
        host.reset();
        ControllerRegistry::instance().clear();
    }
}

TEST_F(TradeRecordsViewTest, TwoHundredFiftyOrderRecordsScrollSidewaysWithTheHeader)
{
    // A Hong Kong stock of the universe: prices with 3 decimals, average prices with 4.
    QString hongKong;
    // Takes the first stock that matches. Which one it is does not matter, as the prices come from
    // orderRecord.
    for (const StockRef& stock : StockUniverse::current().stockListMaps.values())
        if (stock->marketNo == QLatin1String("103") && stock->stockType != 6) {
            hongKong = stock->innerCode;
            break;
        }
    ASSERT_FALSE(hongKong.isEmpty());
    QJsonArray records;
    for (int i = 0; i < 250; ++i)
        records.append(orderRecord(i, hongKong));
    // Replaced before the page is built, so its first query already gets the 250 records. The
    // handler ignores the request, so the date range has no effect and both looks get the same
    // rows. It holds its own copy of the list and does not depend on the local one.
    server->addRestRoute(kOrders, [records](const HttpRequest&) { return DevServer::ok(records, QStringLiteral("success")); });
    useLook(kLooks[0]);
    auto* page = hostPage(new TradeHistoryPage, QSize(900, 420));
    page->logic().changeHistoryListType(2);
    // The tab opens on the deals, so the first request on this path comes from the change of type
    // above.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kOrders) > 0; }));
    auto* table = child<QTableView>(QStringLiteral("order_record_history_table"));
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 250; }));
    drainEvents();

    EXPECT_EQ(table->horizontalHeader()->sectionSize(0), 160);
    EXPECT_EQ(table->model()->index(249, 0).data().toString(), QStringLiteral("9000249"));
    EXPECT_EQ(table->model()->index(0, 8).data().toString(), QStringLiteral("1,500"));  // unfilled
    EXPECT_EQ(table->model()->index(0, 12).data().toString(), QStringLiteral("--"));     // nothing filled
    EXPECT_EQ(table->model()->index(1, 12).data().toString(), QStringLiteral("320.2000"));
    EXPECT_EQ(table->model()->index(1, 6).data().toString(), QStringLiteral("320.200"));
    QScrollBar* bar = table->horizontalScrollBar();
    // Without room to scroll, the bar would hold setValue(300) at its maximum and the offset
    // checks below would say nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(300);
    drainEvents();
    EXPECT_EQ(table->horizontalHeader()->offset(), 300);
    // The last row, scrolled into view, sits at the same sideways offset as the header.
    table->scrollToBottom();
    drainEvents();
    const QRect last = table->visualRect(table->model()->index(249, 0));
    // Column 0 starts at 0, so 300 px of scrolling puts its cells at -300, the same shift as the
    // header's offset. A header that lagged behind would stand over the wrong columns.
    EXPECT_EQ(last.left(), -300);
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), table->viewport()->height());
    ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_history_orders_scrolled")));

    // In English too the list scrolls sideways all the same: its titles ("Order Price") keep one
    // line, the header low.
    useLook(kLooks[1]);
    auto* english = hostPage(new TradeHistoryPage, QSize(900, 420));
    english->logic().changeHistoryListType(2);
    // The Chinese page has already asked for the orders, so the request count no longer tells
    // anything; the wait is on this page's own list.
    ASSERT_TRUE(waitUntil([&] { return english->listPage(2) != nullptr && !overlay.loading; }));
    // Looked up again because the former table was destroyed with its window in useLook.
    table = child<QTableView>(QStringLiteral("order_record_history_table"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 250; }));
    drainEvents();
    auto* titles = qobject_cast<RecordHeaderView*>(table->horizontalHeader());
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(table->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Order Price"));
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(titles->anyTitleWraps());
    EXPECT_LT(titles->height(), HistoryTable::kTwoLineHeaderHeight);
}

// Sorts the pool by its code column, then taps a row. Order, icon path and drawn pixels are
// checked after every tap, since a right path does not prove that the icon was painted.
TEST_F(TradeRecordsViewTest, PoolSortsByHeaderAndHighlightsTheTappedRow)
{
    // The codes are sent in neither rising nor falling order, so the server's order, the
    // descending and the ascending one can be told apart.
    QJsonArray pool;
    for (const char* code : {"00700", "00005", "09988"})
        pool.append(QJsonObject{{"stockname", QString(QStringLiteral("股票") + QLatin1String(code))},
                                {"stockcode", QString::fromLatin1(code)},
                                {"stockid", 1}, {"currency", "HKD"}, {"totalCredit", 1000000},
                                {"availableCredit", 25000}, {"startdate", "2024-01-02"}, {"enddate", "2024-06-30"},
                                {"innercode", QString(QString::fromLatin1(code) + QStringLiteral(".HK"))}});
    server->tradeAccount().setPool(pool);
    for (const Look& look : kLooks) {
        useLook(look);
        auto* page = hostPage(new TradePoolPage, QSize(1200, 320));
        auto* table = child<QTableView>(QStringLiteral("pool_table"));
        ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 3 && !overlay.loading; }));
        drainEvents();
        EXPECT_EQ(table->model()->index(0, 3).data().toString(), QStringLiteral("1,000,000"));
        EXPECT_EQ(table->model()->index(0, 5).data().toString(), QStringLiteral("2024-01-02 ~ 2024-06-30"));
        // Each tap on "代码" moves the order and the icon after the title; the icon is drawn each time.
        auto* header = qobject_cast<RecordHeaderView*>(table->horizontalHeader());
        ASSERT_NE(header, nullptr);
        struct Tap {
            const char* order;
            const char* icon;
            const char* state;
        };
        // The first entry is the state before any tap. The first tap sorts downwards from 09988 to
        // 00005, the second upwards. The third brings back the neutral icon but leaves the rows as
        // they were, ascending, and does not return to the server's order.
        const Tap taps[] = {
            {"00700 00005 09988", "trade_icon_sort_default", "reply"},
            {"09988 00700 00005", "trade_icon_sort_down", "down"},
            {"00005 00700 09988", "trade_icon_sort_up", "up"},
            {"00005 00700 09988", "trade_icon_sort_default", "neutral"},
        };
        QList<QImage> drawn;
        for (const Tap& tap : taps) {
            // The first entry is checked without a click. The others click 10 px inside the second
            // column, found by its position in the viewport.
            if (&tap != &taps[0])
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
            drainEvents();
            QStringList order;
            for (int row = 0; row < 3; ++row)
                order.append(table->model()->index(row, 1).data().toString());
            EXPECT_EQ(order.join(QLatin1Char(' ')), QLatin1String(tap.order)) << tap.state;
            EXPECT_EQ(header->imageOf(1).path, QStringLiteral("assets/images/%1.png").arg(QLatin1String(tap.icon)))
                << tap.state;
            const QRect icon = header->imageRect(1);
            EXPECT_EQ(icon.width(), RecordHeaderView::kSortIconWidth) << tap.state;
            EXPECT_GT(icon.left(), header->titleRect(1).right()) << tap.state;
            const QImage pixels = header->viewport()->grab(icon).toImage();
            // The corner of the icon's rectangle is taken as the background. Pixels that differ
            // from it are counted, and more than 10 show that something was drawn there.
            const QRgb background = pixels.pixel(0, 0);
            int marked = 0;
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = 0; x < pixels.width(); ++x)
                    marked += pixels.pixel(x, y) != background ? 1 : 0;
            EXPECT_GT(marked, 10) << tap.state;
            // Kept in tap order, so drawn[0] to drawn[3] match the entries of `taps` when they are
            // compared after the loop.
            drawn.append(pixels);
            ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_pool_%1_%2")
                                                       .arg(QLatin1String(tap.state), QLatin1String(look.suffix))));
        }
        // The down, up and neutral icons differ on screen; the neutral one is the one shown at first.
        EXPECT_NE(drawn[1], drawn[2]);
        EXPECT_NE(drawn[1], drawn[3]);
        EXPECT_EQ(drawn[0], drawn[3]);

        QStringList chosen;
        // The lambda writes to a local list by reference. The connection ends with the page, which
        // host.reset() destroys while the list still exists.
        QObject::connect(&page->logic(), &TradePoolLogic::stockChosen, page,
                         [&chosen](const QString& code) { chosen.append(code); });
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
        drainEvents();
        // After the last tap the rows are 00005, 00700, 09988, so row 1 is 00700. The signal must
        // come once and carry the inner code "00700.HK", not the shown stock code.
        EXPECT_EQ(chosen, QStringList{QStringLiteral("00700.HK")});
        EXPECT_TRUE(table->selectionModel()->isRowSelected(1, {}));
        ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_pool_chosen_%1").arg(QLatin1String(look.suffix))));
        host.reset();
        ControllerRegistry::instance().clear();
    }
}

// Shows the box for login types 2, 1 and 0 in both looks. Type 2 has the figures and the refresh
// button; the other two show a placeholder with one button in place of the figures.
TEST_F(TradeRecordsViewTest, AccountBoxByLoginType)
{
    struct Case {
        int loginType;
        bool withAccount;
        bool withCnh;
        // Compared with the end of the label, so what stands before it is left open; the case with
        // figures checks the whole line further down.
        const char* line;
        const char* state;  // empty: hidden
        bool figures;
        // The placeholder, in Chinese in every language: its line, button and button width.
        const char* prompt;
        const char* button;
        int buttonWidth;
    };
    const Case cases[] = {
        {2, true, false, "80012345", "", true, "", "", 0},
        {1, true, true, "证券 10086", "(未登录)", false, "登录交易账户后查看详情", "登录交易账户", 110},
        {0, false, false, "证券", "(未开户)", false, "你当前未开通交易账户", "前往开户", 100},
    };
    for (const Look& look : kLooks) {
        useLook(look);
        for (const Case& c : cases) {
            // The page gets a pointer to this local session, so the window has to be reset before
            // the round ends, as it is at the bottom of the loop.
            MainState session;
            session.loginType = c.loginType;
            if (c.withAccount) {
                session.tradeAccount.userId = 10086;
                session.tradeAccount.accountNo = QStringLiteral("80012345");
            }
            // Two figures are set and the others left out. 1234567.891 must read "1,234,567.89",
            // cut to two decimals with its thousands grouped, -50 must read "-50.00", and the
            // fields without a value "--".
            UnitAssetInfo hkd;
            hkd.currentCash = 1234567.891;
            hkd.fycash = -50;
            session.hkdAsset = hkd;
            if (c.withCnh)
                session.cnhAsset = hkd;
            hostPage(new TradeAccountPage(nullptr, &session), QSize(TradeAccountPage::widthFor(1600), 260));
            drainEvents();
            // The window is as wide as widthFor(1600) says and has no margins, so the page fills
            // it; 322 pins that result.
            EXPECT_EQ(host->findChild<TradeAccountPage*>()->width(), 322);
            const QString line = child<QLabel>(QStringLiteral("account_line"))->text();
            EXPECT_TRUE(line.endsWith(QString::fromUtf8(c.line))) << line.toStdString();
            auto* state = child<QLabel>(QStringLiteral("account_state"));
            // An empty string starts with the terminating zero, so the first character alone tells
            // whether the label should be shown.
            EXPECT_EQ(state->isVisible(), *c.state != 0);
            if (*c.state) {
                EXPECT_EQ(state->text(), QString::fromUtf8(c.state));
            }
            EXPECT_EQ(child<OBIconButton>(QStringLiteral("account_refresh"))->isVisible(), c.loginType == 2);
            if (c.figures) {
                EXPECT_EQ(line, Translator::tr(QStringLiteral("证券账号")) + QStringLiteral(" 80012345"));
                EXPECT_EQ(child<QLabel>(QStringLiteral("account_value_0"))->text(), QStringLiteral("1,234,567.89"));
                EXPECT_EQ(child<QLabel>(QStringLiteral("account_value_1"))->text(), QStringLiteral("-50.00"));
                EXPECT_EQ(child<QLabel>(QStringLiteral("account_value_2"))->text(), QStringLiteral("--"));
                EXPECT_EQ(child<QLabel>(QStringLiteral("account_value_3"))->text(), QStringLiteral("--"));
            } else {
                auto* placeholder = child<QWidget>(QStringLiteral("TradeLoginPage"));
                EXPECT_TRUE(placeholder->isVisible());
                EXPECT_EQ(placeholder->height(), 180);
                EXPECT_EQ(child<QLabel>(QStringLiteral("trade_login_text"))->text(), QString::fromUtf8(c.prompt));
                auto* button = child<QPushButton>(QStringLiteral("trade_login_button"));
                EXPECT_EQ(button->text(), QString::fromUtf8(c.button));
                EXPECT_EQ(button->size(), QSize(c.buttonWidth, 26));
                EXPECT_EQ(child<QLabel>(QStringLiteral("trade_login_image"))->size(), QSize(100, 100));
                // "前往开户" opens the account-opening page; the box gives "登录交易账户" no action.
                platform.opened.clear();
                QTest::mouseClick(button, Qt::LeftButton);
                // The list of opened pages is emptied before the click, so the count belongs to
                // this button: one page for login type 0, none for type 1.
                EXPECT_EQ(platform.opened.size(), c.loginType == 0 ? 1 : 0);
            }
            ASSERT_TRUE(saveScreenshot(host.get(), QStringLiteral("trade_account_%1_%2").arg(c.loginType).arg(QLatin1String(look.suffix))));
            // The page goes before `session`, which it points to, and the controllers after it, so
            // the next case builds its own.
            host.reset();
            ControllerRegistry::instance().clear();
        }
    }
}

}  // namespace trade_records_view_test
}  // namespace
