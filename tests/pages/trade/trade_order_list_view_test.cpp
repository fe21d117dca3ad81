// The orders tab hosted in a plain window over the real controller against the devserver,
// offscreen: the head row and column header sizes per language, a status tab, ticking by row and
// by the header box, a sort by the header, "撤单" with nothing ticked; screenshots in both themes.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QObject>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "common/base_logic.h"
#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/trade/trade_order_list/trade_order_cell_view.h"
#include "pages/trade/trade_order_list/trade_order_list_view.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "live_prices.h"
#include "seed_trade.h"
#include "trade_server.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/radio_list_tile_super.h"

namespace {
namespace trade_order_list_view_test {

class TradeOrderListViewTest : public StartedViewTest {
protected:
    void SetUp() override
    {
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
    }

    void TearDown() override
    {
        window.reset();
        drainEvents();
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
        StartedViewTest::TearDown();
    }

    // The tab in a plain window, in `theme` (1 light, 2 dark) and language, loaded.
    void open(int theme, bool english)
    {
        startInLook(theme, english);
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new TradeOrderListPage(0, window.get());
        column->addWidget(page);
        window->resize(1300, 420);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        list = page->findChild<QTableView*>(QStringLiteral("order_list"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitUntil([this] { return list->model()->rowCount() > 0; }));
        drainEvents();
    }

    void clickHeader(int section)
    {
        QHeaderView* header = list->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(section) + 4, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        drainEvents();
    }

    // The user brings the row into view, then taps it: a tap lands only on a row that shows.
    void clickRow(int row)
    {
        list->scrollTo(list->model()->index(row, TradeOrderListPage::Name));
        drainEvents();
        const QRect cell = list->visualRect(list->model()->index(row, TradeOrderListPage::Name));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        drainEvents();
    }

    TradeOrderListLogic& logic() const { return *ControllerRegistry::instance().find<TradeOrderListLogic>(); }

    std::unique_ptr<QWidget> window;
    TradeOrderListPage* page = nullptr;
    QTableView* list = nullptr;
};

TEST_F(TradeOrderListViewTest, SizesFollowTheLanguage)
{
    struct Case {
        bool english;
        int titleHeight;
        QSize cancel;
        int priceWidth;
        int amountWidth;
    };
    for (const Case& c : {Case{false, 32, {50, 26}, 80, 91}, Case{true, 40, {100, 30}, 100, 120}}) {
        open(2, c.english);
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("order_head"))->height(), 46);
        EXPECT_EQ(list->horizontalHeader()->height(), c.titleHeight);
        EXPECT_EQ(list->verticalHeader()->defaultSectionSize(), 32);
        EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("order_cancel"))->size(), c.cancel);
        EXPECT_EQ(list->columnWidth(TradeOrderListPage::Price), c.priceWidth);
        EXPECT_EQ(list->columnWidth(TradeOrderListPage::Amount), c.amountWidth);
        EXPECT_EQ(list->model()->headerData(TradeOrderListPage::Currency, Qt::Horizontal).toString(),
                  c.english ? Translator::tr(QStringLiteral("币种2")) : QStringLiteral("币种"));
        window.reset();
    }
}

TEST_F(TradeOrderListViewTest, TapsTickSortAndFilter)
{
    open(2, false);
    TradeOrderListLogic& l = logic();

    clickRow(0);
    EXPECT_EQ(l.state().selectedOrders.size(), 1u);
    EXPECT_TRUE(l.state().orderShowList[0].selected);
    clickHeader(TradeOrderListPage::Check);
    EXPECT_TRUE(l.state().isChooseAll);
    EXPECT_EQ(l.state().selectedOrders.size(), l.state().orderShowList.size());

    clickHeader(TradeOrderListPage::Amount);
    EXPECT_EQ(l.state().sortType, 7);
    EXPECT_EQ(page->getAmountSortImage(), QStringLiteral("assets/images/trade_icon_sort_down.png"));
    EXPECT_EQ(page->getCodeSortImage(), QStringLiteral("assets/images/trade_icon_sort_default.png"));
    EXPECT_TRUE(l.state().isChooseAll);  // a sort keeps the ticks

    // The status tab "已成交" by its radio tile: the list shrinks and the ticks go.
    auto* filled = page->findChild<RadioListTileSuper*>(QStringLiteral("order_tab_filled"));
    ASSERT_NE(filled, nullptr);
    QTest::mouseClick(filled, Qt::LeftButton, {}, filled->rect().center());
    drainEvents();
    EXPECT_EQ(l.state().orderListType, 2);
    EXPECT_EQ(list->model()->rowCount(), int(l.state().orderShowList.size()));
    EXPECT_TRUE(l.state().selectedOrders.empty());
    for (const StockOrderRecordInfo& r : l.state().orderShowList)
        EXPECT_EQ(r.status, QStringLiteral("7"));

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("order_cancel")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("请先选择一个订单"));
}

TEST_F(TradeOrderListViewTest, AnOrderJustPlacedIsBroughtIntoView)
{
    // More orders than the tab shows at once; the server lists a new one last.
    TradeServer* trade = TradeServer::of(*server);
    StockRef stock;
    for (const StockRef& s : StockUniverse::current().hkStockListMaps.values()) {
        if (s->category.value_or(0) == 1 && trade->quoteOf(s->id)) {
            stock = s;
            break;
        }
    }
    ASSERT_NE(stock, nullptr);
    const QDateTime now = server->livePrices().now();
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(server->tradeAccount().placeOrder(stock->id, 1, 1.0, 1000, 0, now), 0);
    open(2, false);
    const int rows = list->model()->rowCount();
    ASSERT_GT(rows * list->verticalHeader()->defaultSectionSize(), list->viewport()->height());
    // The first showing brings the latest order into view.
    const auto& first = logic().state().orderShowList;
    int latest = 0;
    for (int i = 1; i < int(first.size()); ++i) {
        const auto& row = first[size_t(i)];
        const auto& best = first[size_t(latest)];
        if (std::tie(row.orderDate, row.orderNo) > std::tie(best.orderDate, best.orderNo))
            latest = i;
    }
    ASSERT_TRUE(waitUntil([&] {
        return list->visualRect(list->model()->index(latest, 0)).intersects(list->viewport()->rect());
    })) << "row " << latest << " of " << rows;

    // The user's order is accepted and the trading server's push reloads the list, which shows
    // the new row.
    const qint64 placed = server->tradeAccount().placeOrder(stock->id, 1, 1.0, 2000, 0, now);
    ASSERT_NE(placed, 0);
    publish(EventOrderPlaced{placed});
    publish(EventOrderRefresh{});
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == rows + 1; }));
    drainEvents();
    const auto& shown = logic().state().orderShowList;
    int at = -1;
    for (int i = 0; i < int(shown.size()); ++i) {
        if (shown[size_t(i)].orderNo == placed)
            at = i;
    }
    ASSERT_GE(at, 0);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(at, TradeOrderListPage::Name))));

    // A reload that brings nothing new leaves the list where the user put it, and so does one
    // that brings an order the user did not place (an algorithmic order's slice).
    list->scrollToTop();
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");
    const int loads = server->requestCount(path);
    // The reply is read when the tab is drawn again whole.
    int redraws = 0;
    QObject counter;
    QObject::connect(&logic(), &BaseLogic::changed, &counter, [&redraws](const QString& part) { redraws += part.isEmpty() ? 1 : 0; });
    publish(EventOrderRefresh{});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(path) > loads && redraws > 0; }));
    drainEvents();
    EXPECT_TRUE(list->visualRect(list->model()->index(0, 0)).intersects(list->viewport()->rect()));
    ASSERT_NE(server->tradeAccount().placeOrder(stock->id, 1, 1.0, 3000, 0, now), 0);
    publish(EventOrderRefresh{});
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == rows + 2; }));
    drainEvents();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

TEST_F(TradeOrderListViewTest, Screenshots)
{
    struct Case {
        int theme;
        bool english;
        const char* name;
    };
    for (const Case& c : {Case{2, false, "trade_order_list_dark_zh"}, Case{1, true, "trade_order_list_light_en"}}) {
        open(c.theme, c.english);
        clickRow(1);
        clickRow(2);
        clickHeader(TradeOrderListPage::Price);
        EXPECT_TRUE(saveScreenshot(window.get(), QString::fromLatin1(c.name)));
        window.reset();
    }
}

}  // namespace trade_order_list_view_test
}  // namespace
