// The stock page offscreen over its real controllers against the devserver: "--" everywhere
// without a stock, the quote decimals of Hong Kong, mainland and United States stocks, the book
// with missing and zero levels, a tick list that inserts and keeps the newest 500, the
// full-screen and panel toggles, the order button, and the compact watch list with its tags,
// badges and the arrow keys it shares with the watch-list page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTime>

#include "common/market_clock.h"
#include "common/quick_order_route.h"
#include "common/stock_universe.h"
#include "kline_chart/tz_k_line_chart.h"
#include "kline_chart/tz_minute_line_chart.h"
#include "pages/optional/optional_list_format.h"
#include "pages/optional/optional_view.h"
#include "pages/stock/stock_view.h"
#include "services/protobuf/hq_msg.pb.h"
#include "support/held_market.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "support/whole_quote.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/translation/translator.h"
#include "widgets/ob_stock_detail_view.h"
#include "widgets/ob_stock_gear_market.h"
#include "widgets/ob_stock_handicap_view.h"
#include "widgets/optional_list_delegate.h"
#include "widgets/optional_list_model.h"
#include "widgets/optional_list_view.h"
#include "widgets/quote_panel.h"
#include "widgets/stock_detail_delegate.h"
#include "widgets/stock_detail_model.h"

namespace {
namespace stock_view_test {

class StockViewTest : public StartedViewTest {
protected:
    StockViewTest() { universeSize = 1500; }

    void SetUp() override
    {
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        signInDemo();
        window = std::make_unique<QWidget>();
        window->resize(1440, 900);
        // The main window makes the watch-list page before the stock page.
        optional = new OptionalPage(window.get());
        optional->hide();
        page = new StockPage(window.get());
        page->setGeometry(window->rect());
        window->show();
        drainEvents();
    }
    void TearDown() override
    {
        window.reset();
        drainEvents();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    const StockState& s() const { return page->logic().state(); }
    QString text(const char* name) const
    {
        const auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_TRUE(label) << name;
        return label ? label->text() : QString();
    }
    QColor colour(const char* name) const
    {
        const auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->palette().color(QPalette::WindowText) : QColor();
    }
    QString field(const char* title) const
    {
        const QLabel* label = page->quotePanel()->handicap()->valueLabel(QString::fromUtf8(title));
        EXPECT_TRUE(label) << title;
        return label ? label->text() : QString();
    }
    void click(QWidget* widget)
    {
        ASSERT_TRUE(widget);
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        drainEvents();
    }
    // Shows page 2 with `stock` and waits for its snapshot and minute data.
    bool showStock(const StockInfo& stock)
    {
        publish(EventPageViewChange{2, false});
        publish(EventChooseStock{stock, false, false});
        const bool ok = waitUntil([&] {
            return s().stock && s().stock->innerCode == stock.innerCode && s().stock->quote().moneyType && s().minuteParamInfo;
        });
        drainEvents();
        return ok;
    }
    // Loads the watch list through its page.
    bool loadWatchList()
    {
        OptionalLogic& logic = optional->logic();
        const int loads = logic.loadsAnswered();
        publish(EventPageViewChange{1});
        const bool ok = waitUntil([&] { return logic.loadsAnswered() > loads; });
        drainEvents();
        return ok;
    }
    static StockInfo firstOf(const StockMap& map, const char* marketNo = nullptr)
    {
        for (const StockRef& stock : map.values())
            if (stock->category == 1 && (!marketNo || stock->marketNo == QLatin1String(marketNo)))
                return *stock;
        ADD_FAILURE() << "no stock of market " << (marketNo ? marketNo : "any");
        return {};
    }
    void sendKey(QWidget* target, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        drainEvents();
    }

    std::unique_ptr<QWidget> window;
    OptionalPage* optional = nullptr;
    StockPage* page = nullptr;
};

TEST_F(StockViewTest, WithoutAStockEveryFigureIsADash)
{
    ASSERT_FALSE(s().stock);
    for (const char* name : {"stock_head_code", "stock_head_name", "stock_head_price", "stock_head_change",
                             "quote_head_name", "quote_head_code", "quote_head_price", "quote_head_change",
                             "quote_head_currency"})
        EXPECT_EQ(text(name), QStringLiteral("--")) << name;
    EXPECT_EQ(text("stock_head_percent"), QStringLiteral("--%"));
    EXPECT_EQ(text("quote_head_percent"), QStringLiteral("--%"));
    EXPECT_EQ(text("stock_session"), Translator::tr(QStringLiteral("当前场次")) + Translator::tr(QStringLiteral("不在交易时间段")));
    for (const char* title : {"最新", "当日均价", "昨收", "最高", "换手率", "成交额", "量比", "委比", "涨跌", "涨跌幅", "开盘",
                              "最低", "日振幅", "成交量", "流通股"})
        EXPECT_EQ(field(title), QStringLiteral("--")) << title;
    for (int level = 1; level <= 5; ++level)
        for (const char* side : {"ask", "bid"}) {
            EXPECT_EQ(text(QStringLiteral("gear_%1_price_%2").arg(QLatin1String(side)).arg(level).toLatin1()), QStringLiteral("--"));
            EXPECT_EQ(text(QStringLiteral("gear_%1_qty_%2").arg(QLatin1String(side)).arg(level).toLatin1()), QStringLiteral("--"));
        }
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("stock_detail_empty"))->isVisible());
    EXPECT_EQ(text("stock_detail_empty"), QStringLiteral("暂无明细记录"));
    // The sign colour of no stock is the neutral key, not a rise or a fall.
    EXPECT_EQ(colour("stock_head_price"), ColorRef::key("#COLOR_C5CDD8_222222").resolve());
    EXPECT_EQ(page->chartStack()->currentWidget()->objectName(), QStringLiteral("stock_no_chart"));

    // "下单" opens the quick-order dialog with no stock.
    click(page->findChild<QWidget*>(QStringLiteral("stock_order_button")));
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs[0].id, QStringLiteral("quick_order"));
    EXPECT_TRUE(QuickOrderRoute::stockCode(navigator.dialogs[0].argument).isEmpty());
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("stock_none_dark_zh")));
}

TEST_F(StockViewTest, QuoteDecimalsFollowTheMarketAndTheOrderButtonTakesTheStock)
{
    struct Case {
        const char* what;
        StockInfo stock;
        int headDecimals;
        int chartDecimals;
        const char* shot;
    };
    const Case cases[] = {
        {"Hong Kong", firstOf(StockUniverse::current().hkStockListMaps, "103"), 3, 3, "stock_hk"},
        {"Shanghai", firstOf(StockUniverse::current().hsStockListMaps, "101"), 2, 2, "stock_sh"},
        {"United States", firstOf(StockUniverse::current().usStockListMaps), 2, 3, "stock_us"},
    };
    const auto decimalsOf = [](const QString& text) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        return point < 0 ? 0 : int(text.size() - point - 1);
    };
    ASSERT_TRUE(loadWatchList());
    for (const Case& c : cases) {
        ASSERT_TRUE(showStock(c.stock)) << c.what;
        EXPECT_EQ(text("stock_head_code"), c.stock.code) << c.what;
        EXPECT_EQ(decimalsOf(text("stock_head_price")), c.headDecimals) << c.what;
        EXPECT_EQ(decimalsOf(text("quote_head_price")), c.headDecimals) << c.what;
        EXPECT_EQ(decimalsOf(field("昨收")), c.headDecimals) << c.what;
        EXPECT_EQ(s().decimals, c.chartDecimals) << c.what;
        EXPECT_EQ(page->chartStack()->currentWidget(), static_cast<QWidget*>(page->minuteChart())) << c.what;
        EXPECT_EQ(text("quote_head_currency"), *s().stock->quote().moneyType) << c.what;
        // The per cent has 2 decimals in the chart head and the shortest form in the panel head.
        EXPECT_EQ(decimalsOf(text("stock_head_percent").chopped(1)), 2) << c.what;
        click(page->findChild<QWidget*>(QStringLiteral("stock_order_button")));
        ASSERT_FALSE(navigator.dialogs.isEmpty());
        EXPECT_EQ(QuickOrderRoute::stockCode(navigator.dialogs.last().argument), c.stock.innerCode) << c.what;
        EXPECT_TRUE(saveScreenshot(window.get(), QString::fromLatin1(c.shot) + QStringLiteral("_dark_zh")));
        switchTo(true, true);
        EXPECT_TRUE(saveScreenshot(window.get(), QString::fromLatin1(c.shot) + QStringLiteral("_light_en")));
        switchTo(false, false);
    }

    // The K-line tab shows the K-line chart once its data is in.
    page->logic().changeKChartType(6);
    ASSERT_TRUE(waitUntil([&] { return s().kLineParamInfo.has_value(); }));
    drainEvents();
    EXPECT_EQ(page->chartStack()->currentWidget(), static_cast<QWidget*>(page->kLineChart()));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("stock_us_day_dark_zh")));
}

TEST_F(StockViewTest, TheBookShowsDashesForMissingAndZeroLevelsAroundItsMiddleLine)
{
    OBStockGearMarket book;
    book.setLevels({300, 0, 200}, {10.49, 10.48, 0}, 10.5, 2, {123456}, {0});
    const auto label = [&](const QString& name) {
        const auto* l = book.findChild<QLabel*>(name);
        EXPECT_TRUE(l) << name.toStdString();
        return l ? l->text() : QString();
    };
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"gear_bid_price_1", "10.49"}, {"gear_bid_qty_1", "300"},   {"gear_bid_price_2", "10.48"},
        {"gear_bid_qty_2", "--"},      {"gear_bid_price_3", "--"},  {"gear_bid_qty_3", "200"},
        {"gear_bid_price_4", "--"},    {"gear_bid_qty_4", "--"},    {"gear_ask_price_1", "--"},
        {"gear_ask_qty_1", "12.35万"}, {"gear_ask_price_2", "--"}, {"gear_ask_qty_5", "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(label(QString::fromLatin1(c.name)), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(label(QStringLiteral("gear_ask_label_5")), Translator::tr(QStringLiteral("卖")) + QStringLiteral("5"));
    EXPECT_EQ(label(QStringLiteral("gear_bid_label_1")), Translator::tr(QStringLiteral("买")) + QStringLiteral("1"));

    // Ask 1 stands right above the middle line and bid 1 right under it; ask 5 is the top line.
    book.resize(320, 270);
    book.show();
    drainEvents();
    const auto* middle = book.findChild<QWidget*>(QStringLiteral("gear_middle_line"));
    const auto* ask1 = book.findChild<QWidget*>(QStringLiteral("gear_ask_1"));
    const auto* ask5 = book.findChild<QWidget*>(QStringLiteral("gear_ask_5"));
    const auto* bid1 = book.findChild<QWidget*>(QStringLiteral("gear_bid_1"));
    ASSERT_TRUE(middle && ask1 && ask5 && bid1);
    EXPECT_EQ(ask1->geometry().bottom() + 1 + 5, middle->geometry().top());
    EXPECT_EQ(middle->geometry().bottom() + 1 + 5, bid1->geometry().top());
    EXPECT_LT(ask5->geometry().top(), ask1->geometry().top());
    // The book stands in the middle of its box.
    const auto* bid5 = book.findChild<QWidget*>(QStringLiteral("gear_bid_5"));
    EXPECT_NEAR(ask5->geometry().top() - 1, 270 - 1 - bid5->geometry().bottom(), 1);
}

TEST_F(StockViewTest, ALowWindowKeepsEveryLevelOfTheBookAboveThreeTicks)
{
    // The page as high as a window of 667 pixels leaves it (598), and lower: the book's flexible
    // space and the ticks beyond three give way, then lines close up; the ten levels, the tick
    // list's titles and three ticks' room stay in sight.
    ASSERT_TRUE(showStock(firstOf(StockUniverse::current().hkStockListMaps, "103")));
    QStringList figures{QStringLiteral("stock_detail_header")};
    for (const char* side : {"ask", "bid"}) {
        for (int level = 1; level <= 5; ++level)
            figures << QStringLiteral("gear_%1_price_%2").arg(QString::fromLatin1(side)).arg(level)
                    << QStringLiteral("gear_%1_qty_%2").arg(QString::fromLatin1(side)).arg(level);
    }
    // The density reached: 1 the book's lines closed up, 2 the quote fields' too, 3 the head's.
    const struct {
        int height;
        int density;
    } cases[] = {{900, 0}, {598, 1}, {560, 2}, {520, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        window->resize(1126, c.height);
        page->setGeometry(window->rect());
        waitForSettledLayout(window.get());
        const QStringList hidden = hiddenFigures(window.get(), figures);
        EXPECT_TRUE(hidden.isEmpty()) << qPrintable(hidden.join(QLatin1Char('\n')));
        const QStringList few = shortLists(window.get(), OBStockDetailView::kLeastTicks).filter(QStringLiteral("stock_detail_list"));
        EXPECT_TRUE(few.isEmpty()) << qPrintable(few.join(QLatin1Char('\n')));
        EXPECT_EQ(page->quotePanel()->columnDensity(), c.density);
        // The book keeps its own box while nothing is closed up, its lines alone after.
        EXPECT_EQ(page->quotePanel()->book()->height(),
                  c.density == 0 ? OBStockGearMarket::kHeight : page->quotePanel()->book()->leastHeight());
    }
}

TEST_F(StockViewTest, TheHeadCutsANameOnlyWhereItsRowHasNoRoomLeft)
{
    // Across the widths a window may have, the head takes one row, two, or cuts the name: never
    // while the row it stands in has room for the whole of it.
    ASSERT_TRUE(showStock(firstOf(StockUniverse::current().hkStockListMaps, "103")));
    auto* name = page->findChild<QLabel*>(QStringLiteral("stock_head_name"));
    ASSERT_NE(name, nullptr);
    int cut = 0;
    for (int width = 700; width <= 1400; width += 6) {
        window->resize(width, 700);
        page->setGeometry(window->rect());
        waitForSettledLayout(window.get());
        cut += name->text() != s().stock->name ? 1 : 0;
        const QStringList needless = needlessEllipses(window.get());
        EXPECT_TRUE(needless.isEmpty()) << width << ": " << qPrintable(needless.join(QLatin1Char('\n')));
    }
    // The narrowest windows do cut it.
    EXPECT_GT(cut, 0);
}

TEST_F(StockViewTest, LiveDealsInsertTicksAndTheListKeepsTheNewest500)
{
    HeldMarket market(*server, QDate(2026, 12, 14), QTime(10, 0));
    const StockInfo stock = firstOf(StockUniverse::current().hsStockListMaps, "102");
    ASSERT_TRUE(showStock(stock));
    StockDetailModel* ticks = page->quotePanel()->details()->model();
    const int resets = ticks->resets();
    const auto quote = [&](int i) {
        EventMarket e;
        e.quote.set_contractno1(stock.innerCode.toStdString());
        e.quote.set_qlastprice(s().stock->quote().preClosePrice + 0.01 * (i % 7 - 3));
        e.quote.set_qpreclosingprice(s().stock->quote().preClosePrice);
        e.quote.set_qlastqty(100 + i);
        e.quote.set_tapidtstamp(
            QString(QStringLiteral("20261214") + QTime(10, 0).addSecs(i / 4).toString(QStringLiteral("HHmmss"))).toStdString());
        publish(e);
    };
    quote(0);
    drainEvents();
    ASSERT_EQ(ticks->rowCount(), 1);
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("stock_detail_empty"))->isVisible());
    EXPECT_EQ(ticks->text(0, StockDetailModel::Time).text, QStringLiteral("10:00:00"));
    for (int i = 1; i < 520; ++i) {
        quote(i);
        if (i % 50 == 0)
            drainEvents();
    }
    drainEvents();
    EXPECT_EQ(ticks->rowCount(), 500);
    EXPECT_EQ(ticks->resets(), resets);
    // Newest first: the last deal's quantity is on top, the oldest kept one at the bottom.
    EXPECT_EQ(ticks->text(0, StockDetailModel::Quantity).text, QStringLiteral("619"));
    EXPECT_EQ(ticks->text(499, StockDetailModel::Quantity).text, QStringLiteral("120"));
    EXPECT_EQ(s().detailList.size(), 500);

    // Another stock empties the list.
    const StockInfo hk = firstOf(StockUniverse::current().hkStockListMaps, "103");
    ASSERT_TRUE(showStock(hk));
    EXPECT_EQ(ticks->rowCount(), 0);
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("stock_detail_empty"))->isVisible());

    // So does the market's next trading day, also when it brings more deals before the list is
    // drawn again than the list showed of the day before (the deals handed over at once).
    const auto deal = [&](const char* stamp, int qty) {
        HqMsg::YsHqInfo q;
        q.set_contractno1(hk.innerCode.toStdString());
        q.set_qlastprice(s().stock->quote().preClosePrice);
        q.set_qlastqty(qty);
        q.set_tapidtstamp(stamp);
        page->logic().handleMarket(q);
    };
    market.moveTo(QDate(2026, 12, 14), QTime(15, 59, 30));
    deal("20261214155900", 7);
    drainEvents();
    ASSERT_EQ(ticks->rowCount(), 1);
    market.moveTo(QDate(2026, 12, 15), QTime(9, 30));
    for (int qty : {8, 9, 10})
        deal("20261215093000", qty);
    drainEvents();
    ASSERT_EQ(ticks->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(ticks->text(row, StockDetailModel::Quantity).text, QString::number(10 - row));
}

// At the smallest window, after the open, a late quote of the trading day before and one stamped a
// day ahead leave what the page shows: the head's figures, the tick list and the minute chart.
TEST_F(StockViewTest, ALateAndAnEarlyQuoteLeaveTheHeadTicksAndChart)
{
    HeldMarket market(*server, QDate(2026, 12, 14), QTime(10, 30));
    window->resize(1126, 667);
    page->setGeometry(window->rect());
    const StockInfo hk = *StockUniverse::current().stock(QStringLiteral("00001"));
    ASSERT_TRUE(showStock(hk));
    const auto quote = [&](const char* stamp, double price, double qty) {
        publish(wholeQuote(*s().stock, stamp, price, qty));
        drainEvents();
    };
    const double price = s().stock->lastPrice;
    quote("20261214103000", price, 100);
    const QStringList head{text("stock_head_price"), text("stock_head_change"), text("stock_head_percent"),
                           text("stock_session")};
    StockDetailModel* ticks = page->quotePanel()->details()->model();
    ASSERT_EQ(ticks->rowCount(), 1);
    const MinuteInfo last = s().minuteParamInfo->list.last();

    quote("20261211155959", price - 5, 9);
    quote("20261215103000", price + 5, 9);
    EXPECT_EQ((QStringList{text("stock_head_price"), text("stock_head_change"), text("stock_head_percent"),
                           text("stock_session")}),
              head);
    EXPECT_EQ(head.last(), QStringLiteral("当前场次：09:30-12:00"));
    EXPECT_EQ(ticks->rowCount(), 1);
    EXPECT_EQ(s().minuteParamInfo->list.last().time, last.time);
    EXPECT_DOUBLE_EQ(s().minuteParamInfo->list.last().price, last.price);
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("stock_late_early_quotes_dark_zh")));
}

TEST_F(StockViewTest, ATickPriceOfNineCharactersIsDrawnWhole)
{
    // An index or a Hong Kong stock above 1,000 at three decimals: 20135.910.
    HeldMarket market(*server, QDate(2026, 12, 14), QTime(10, 15));
    const StockInfo stock = firstOf(StockUniverse::current().hkStockListMaps, "103");
    ASSERT_TRUE(showStock(stock));
    EventMarket e;
    e.quote.set_contractno1(stock.innerCode.toStdString());
    e.quote.set_qlastprice(20135.91);
    e.quote.set_qpreclosingprice(s().stock->quote().preClosePrice);
    e.quote.set_qlastqty(1200);
    e.quote.set_tapidtstamp("20261214101530");
    publish(e);
    drainEvents();
    StockDetailModel* ticks = page->quotePanel()->details()->model();
    ASSERT_EQ(ticks->rowCount(), 1);
    const QString price = ticks->text(0, StockDetailModel::Price).text;
    ASSERT_EQ(price, QStringLiteral("20135.910"));
    // The row as the list lays it out, a scroll bar beside it as in a long list.
    auto* list = page->quotePanel()->details()->findChild<QListView*>(QStringLiteral("stock_detail_list"));
    ASSERT_NE(list, nullptr);
    QRect row = list->visualRect(ticks->index(0, 0));
    row.setWidth(row.width() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QFont font = list->font();
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const QString time = ticks->text(0, StockDetailModel::Time).text;
    const StockDetailDelegate::Cells cells = StockDetailDelegate::cells(row, metrics, time, price);
    EXPECT_GE(cells.price.width(), metrics.horizontalAdvance(price));
    EXPECT_GE(cells.time.width(), metrics.horizontalAdvance(time));
    EXPECT_LT(cells.time.right(), cells.price.left());
    EXPECT_LE(cells.price.right(), cells.quantity.left());
}

TEST_F(StockViewTest, FullScreenHidesBothPanelsAndEachToggleBringsItsOwnBack)
{
    ASSERT_TRUE(loadWatchList());
    ASSERT_TRUE(showStock(firstOf(StockUniverse::current().hkStockListMaps, "103")));
    OptionalListView* list = page->watchList();
    ASSERT_TRUE(list);
    QWidget* panel = page->quotePanel();
    QWidget* chart = page->findChild<QWidget*>(QStringLiteral("stock_chart_column"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(panel->isVisible());
    // The compact list takes a fifth of the window, its divider aside.
    EXPECT_EQ(list->width(), window->width() / 5 + OptionalListView::kDividerWidth);
    const int narrow = chart->width();

    click(page->findChild<QWidget*>(QStringLiteral("stock_full_screen")));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(chart->width(), page->width());
    EXPECT_GT(chart->width(), narrow);
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("stock_full_dark_zh")));

    click(page->findChild<QWidget*>(QStringLiteral("stock_left_toggle")));
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(panel->isVisible());
    click(page->findChild<QWidget*>(QStringLiteral("stock_left_toggle")));
    click(page->findChild<QWidget*>(QStringLiteral("stock_right_toggle")));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(panel->isVisible());

    // Leaving full screen shows both again.
    click(page->findChild<QWidget*>(QStringLiteral("stock_full_screen")));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(chart->width(), narrow);
}

TEST_F(StockViewTest, TheCompactListSharesRecordsSelectionAndArrowKeysWithTheWatchList)
{
    ASSERT_TRUE(loadWatchList());
    ASSERT_TRUE(showStock(firstOf(StockUniverse::current().hkStockListMaps, "103")));
    OptionalListView* compact = page->watchList();
    ASSERT_TRUE(compact);
    const OptionalState& w = optional->logic().state();
    OptionalListModel* rows = compact->model();
    ASSERT_GE(w.allLength(), 3);
    // Every market, in the controller's order, the very records of the watch list.
    ASSERT_EQ(rows->rowCount(), w.allLength());
    for (int i = 0; i < w.allLength(); ++i)
        EXPECT_EQ(rows->stockAt(i), w.stockAllListMaps[i].get());

    // A tap on the page selects row 1 of the Hong Kong tab; the compact list moves on from index
    // 1 in the full list, showing the stock on the page and marking it in both views.
    OptionalLogic& watch = optional->logic();
    watch.onChooseMarket(2);
    ASSERT_GE(w.length(), 2);
    watch.onRowPointerDown(1, QPointF(10, 10));
    watch.onRowPointerUp(1);
    ASSERT_EQ(w.selectIndex, 1);
    QListView* view = compact->list();
    view->setFocus();
    sendKey(view, Qt::Key_Down);
    EXPECT_EQ(w.selectIndex, 2);
    EXPECT_EQ(s().stock->innerCode, w.stockAllListMaps[2]->innerCode);
    EXPECT_TRUE(w.stockAllListMaps[2]->selected);
    int marked = 0;
    for (const StockRef& stock : w.stockAllListMaps)
        marked += stock->selected ? 1 : 0;
    EXPECT_EQ(marked, 1);

    // Up at the first row and down at the last do nothing; Enter and F5 open nothing.
    for (int i = 0; i < 4; ++i)
        sendKey(view, Qt::Key_Up);
    EXPECT_EQ(w.selectIndex, 0);
    EXPECT_EQ(s().stock->innerCode, w.stockAllListMaps[0]->innerCode);
    for (int i = 0; i < w.allLength() + 2; ++i)
        sendKey(view, Qt::Key_Down);
    EXPECT_EQ(w.selectIndex, w.allLength() - 1);
    const QString shown = s().stock->innerCode;
    EXPECT_EQ(shown, w.stockAllListMaps.last()->innerCode);
    int jumps = 0;
    auto jumped = ::subscribe<EventJumpPageView>(page, [&](const EventJumpPageView&) { ++jumps; });
    sendKey(view, Qt::Key_Return);
    sendKey(view, Qt::Key_F5);
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(s().stock->innerCode, shown);

    // A tap on row 1 shows its stock; a second tap at once is a double tap, which the stock page
    // leaves at the first tap's selection; a press that moved away is no tap.
    const auto tap = [&](int row, QPointF moveBy) {
        const QPointF at(40, row * 49 + 20);
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        if (!moveBy.isNull()) {
            const QPointF to = at + moveBy;
            QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, at + moveBy, view->viewport()->mapToGlobal(at + moveBy),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
        drainEvents();
    };
    tap(1, {});
    EXPECT_EQ(w.selectIndex, 1);
    EXPECT_EQ(s().stock->innerCode, w.stockAllListMaps[1]->innerCode);
    // The second press of a double click comes as a double-click event alone, as from a mouse.
    const QPoint second(40, 1 * 49 + 20);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    drainEvents();
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(s().stock->innerCode, w.stockAllListMaps[1]->innerCode);
    EXPECT_TRUE(w.stockAllListMaps[1]->selected);
    tap(0, QPointF(30, 30));
    EXPECT_EQ(w.selectIndex, 1);
    EXPECT_EQ(s().stock->innerCode, w.stockAllListMaps[1]->innerCode);
}

TEST_F(StockViewTest, CompactRowsDrawTheirMarketTagAndBadges)
{
    struct Case {
        const char* marketNo;
        const char* text;
        QRgb fill;
    };
    const Case cases[] = {
        {"101", "SH", 0xFF4793ED}, {"102", "SZ", 0xFF4793ED}, {"103", "HK", 0xFFE34656},
        {"104", "US", 0xFF946CDE}, {"105", "US", 0xFF946CDE}, {"106", "US", 0xFF946CDE},
    };
    for (const Case& c : cases) {
        const auto tag = OptionalListFormat::marketTag(QString::fromLatin1(c.marketNo));
        ASSERT_TRUE(tag) << c.marketNo;
        EXPECT_EQ(tag->text, QString::fromLatin1(c.text));
        EXPECT_EQ(tag->fill.resolve().rgba(), c.fill);
    }
    EXPECT_FALSE(OptionalListFormat::marketTag(QStringLiteral("107")));
    EXPECT_FALSE(OptionalListFormat::marketTag(QString()));

    ASSERT_TRUE(loadWatchList());
    ASSERT_TRUE(showStock(firstOf(StockUniverse::current().hkStockListMaps, "103")));
    OptionalListView* compact = page->watchList();
    ASSERT_TRUE(compact);
    const OptionalState& w = optional->logic().state();
    ASSERT_GE(w.allLength(), 2);
    // The first row is held and in the pool; the second neither, with no change.
    StockInfo& held = *w.stockAllListMaps[0];
    held.isHolding = true;
    held.tradeState = 1;
    held.riseNum = 0.5;
    held.risePercent = 1.25;
    StockInfo& still = *w.stockAllListMaps[1];
    still.isHolding = false;
    still.tradeState = 0;
    still.riseNum = 0;
    still.risePercent = 0;
    EXPECT_EQ(OptionalListFormat::percentText(held), QStringLiteral("+1.25%"));
    EXPECT_EQ(OptionalListFormat::percentText(still), QStringLiteral("0.00%"));
    compact->list()->viewport()->update();
    drainEvents();
    const QImage shot = compact->list()->viewport()->grab().toImage();
    const auto rowHas = [&](int row, QRgb colour) {
        const qreal ratio = shot.devicePixelRatio();
        for (int y = int(row * 49 * ratio); y < int((row + 1) * 49 * ratio) && y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == colour)
                    return true;
        return false;
    };
    const QRgb tagFill = OptionalListFormat::marketTag(held.marketNo)->fill.resolve().rgba();
    EXPECT_TRUE(rowHas(0, 0xFFE3921B));  // 持仓
    EXPECT_TRUE(rowHas(0, 0xFFF4B019));  // 池
    EXPECT_TRUE(rowHas(0, tagFill));
    EXPECT_FALSE(rowHas(1, 0xFFE3921B));
    EXPECT_FALSE(rowHas(1, 0xFFF4B019));
    // A live quote that moves a row's price sweeps its price; its per cent leaves "0.00%", the
    // text of a row before its first quote, which does not sweep.
    // (The edits above already sweep the cells they changed.)
    const int before = compact->delegate()->runningSweeps();
    EventMarket e;
    e.quote.set_contractno1(still.innerCode.toStdString());
    e.quote.set_qlastprice(still.quote().preClosePrice + 0.5);
    e.quote.set_qchangevalue(0.5);
    e.quote.set_qchangerate(0.5 / still.quote().preClosePrice * 100);
    e.quote.set_qpreclosingprice(still.quote().preClosePrice);
    // A quote of the market's day now: one of another day changes no row.
    e.quote.set_tapidtstamp(MarketClock::hongKongNow().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
    publish(e);
    drainEvents();
    compact->list()->viewport()->repaint();
    EXPECT_EQ(compact->delegate()->runningSweeps(), before + 1);
    EXPECT_EQ(OptionalListFormat::percentText(still).left(1), QStringLiteral("+"));
    EXPECT_TRUE(saveScreenshot(compact, QStringLiteral("stock_compact_list_dark_zh")));
    switchTo(true, true);
    EXPECT_TRUE(saveScreenshot(compact, QStringLiteral("stock_compact_list_light_en")));
    switchTo(false, false);
}

}  // namespace stock_view_test
}  // namespace
