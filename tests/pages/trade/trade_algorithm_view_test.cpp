// The algorithm-order monitor on the trade screen of a signed-in user against the devserver: a tap
// on "委托" of a running order selects the orders tab, which then lists that order's child orders
// and none of the user's other orders; and the monitor with rows in every status, in dark Chinese
// and light English.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_view.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_view.h"
#include "live_prices.h"
#include "pages/trade/trade_view.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_order_api.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_algorithm_view_test {

using Link = TradeAlgorithmLogic::Link;
const QString kOrderQuery = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");
const QString kStop = QStringLiteral("ZadovodAvuVUD/algo/algoStop");
constexpr int kAlgorithmTab = 2;

class TradeAlgorithmView : public StartedViewTest {
protected:
    TradeAlgorithmView() { universeSize = 1500; }

    void SetUp() override
    {
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        DBManager& db = DBManager::getInstance();
        DBUser user = db.getUser();
        user.algorithmState = 1;
        ASSERT_EQ(db.saveUserByDBUser(user), 1);
    }
    void TearDown() override
    {
        SocketManager::getInstance().resetForTest();
        window.reset();
        drainEvents();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
        MQManager::getInstance().close();
    }

    // Posts an algorithmic order of `shares` over the window from `from` to `to` seconds away from
    // now, as the order form posts it, limited at the stock's last price times `limitOver`; its id.
    qint64 post(const StockRef& stock, qint64 fromSecs, qint64 toSecs, int shares, int kind = 1, double limitOver = 1)
    {
        AlgoOrderModel order;
        order.algoType = kind;
        order.name = QString::number(stock->id);
        // On the market's clock, as the server reads the window.
        const QDateTime now = server->livePrices().now();
        order.startTime = now.addSecs(fromSecs).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        order.endTime = now.addSecs(toSecs).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        order.price = QStringLiteral("%1").arg(stock->lastPrice * limitOver);
        order.num = QString::number(shares);
        if (kind == 3) {
            order.trigger = QStringLiteral(">=");
            order.triggerPrice = order.price;
        }
        QObject context;
        std::optional<qint64> id;
        TradeOrderApi::algoOrderTrade(&context, order, [&](const BaseResponse& r) { id = r.data.toInteger(); },
                                      [&](const BaseResponse& r) {
                                          ADD_FAILURE() << r.msg.toStdString();
                                          id = 0;
                                      });
        EXPECT_TRUE(waitUntil([&] { return id.has_value(); }));
        return id.value_or(0);
    }

    // The trade screen of the signed-in user, shown.
    void showTradeScreen()
    {
        window = std::make_unique<QWidget>();
        window->resize(1600, 1000);
        // The main window makes the watch-list page before the trade page, and its controller
        // after both.
        auto* optional = new OptionalPage(window.get());
        optional->hide();
        page = new TradePage(window.get());
        page->setGeometry(window->rect());
        MainLogic* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([main] { return main->state().hkdAsset.has_value(); }));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        publish(EventPageViewChange{3, false});
        drainEvents();
    }

    // The row of an algorithmic order in the monitor.
    static int rowOf(const TradeAlgorithmPage* monitor, qint64 id)
    {
        const auto& rows = monitor->logic().state().algoList;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].id == id)
                return i;
        return -1;
    }

    std::unique_ptr<QWidget> window;
    TradePage* page = nullptr;
};

TEST_F(TradeAlgorithmView, OrdersLinkShowsOnlyTheChildOrdersOfItsRow)
{
    const QList<StockRef> hk = StockUniverse::current().hkStockListMaps.values();
    ASSERT_GE(hk.size(), 2);
    // Slices are sent only in their market's sessions: Hong Kong's runs from a Monday morning on,
    // whatever the hour of the run.
    server->livePrices().runFrom(SeedQuotes::brokerTime(QDate(2026, 12, 7), QTime(10, 30)));
    // Two orders running now: the first in its second of three slices, the other in its first.
    const qint64 mine = post(hk[0], -300, 300, 3000);
    const qint64 other = post(hk[1], -60, 3600, 2000);
    ASSERT_GT(mine, 0);
    ASSERT_GT(other, 0);
    showTradeScreen();
    if (HasFatalFailure())
        return;

    page->logic().changeListType(kAlgorithmTab);
    drainEvents();
    auto* monitor = page->findChild<TradeAlgorithmPage*>();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowOf(monitor, mine) >= 0 && rowOf(monitor, other) >= 0; }));
    drainEvents();
    const int row = rowOf(monitor, mine);
    const TradeAlgorithmDetail algo = monitor->logic().state().algoList[row];
    ASSERT_EQ(algo.status, QStringLiteral("2"));
    ASSERT_GT(algo.uid, 0);

    // The orders the trading server lists under the row's algorithm id, and all of today's.
    const auto numbers = [](const QJsonArray& rows) {
        QList<qint64> out;
        for (const QJsonValue& v : rows)
            out.append(v.toObject().value(QStringLiteral("orderNo")).toInteger());
        std::sort(out.begin(), out.end());
        return out;
    };
    const QList<qint64> children = numbers(server->tradeAccount().orders(1, {}, {}, {}, algo.uid));
    ASSERT_EQ(children.size(), 2);
    ASSERT_GT(server->tradeAccount().orders(1, {}, {}, {}, 0).size(), children.size() + 1);

    auto* table = monitor->findChild<QTableView*>(QStringLiteral("algo_table"));
    const QRect link = monitor->linkRect(row, Link::Orders);
    ASSERT_FALSE(link.isEmpty());
    const int queries = server->requestCount(kOrderQuery);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, link.center());

    // The orders tab comes up and loads the child orders of that very order.
    // The tab is made when it is first shown, inside the page the list shows.
    QWidget* ordersTab = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        ordersTab = page->listPages()->currentWidget()->findChild<QWidget*>(QStringLiteral("trade_tab_orders"));
        return ordersTab && ordersTab->isVisible();
    }));
    EXPECT_FALSE(monitor->isVisible());
    auto* orders = ControllerRegistry::instance().find<TradeOrderListLogic>();
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        QList<qint64> shown;
        for (const StockOrderRecordInfo& o : orders->state().orderList)
            shown.append(o.orderNo);
        std::sort(shown.begin(), shown.end());
        return server->requestCount(kOrderQuery) > queries && shown == children;
    }));
    EXPECT_EQ(orders->state().algorithmId, algo.uid);
    EXPECT_EQ(QJsonDocument::fromJson(server->lastRequest(kOrderQuery).body).object().value(QStringLiteral("algoId")).toInteger(),
              algo.uid);
    drainEvents();
    auto* list = ordersTab->findChild<QTableView*>(QStringLiteral("order_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), children.size());
    // The link did not select its row.
    EXPECT_FALSE(monitor->logic().state().algoList[row].selected);
    saveScreenshot(window.get(), QStringLiteral("algo_child_orders_dark_zh"));
}

TEST_F(TradeAlgorithmView, TheMonitorOffersTheLinksOfEachStatus)
{
    const QList<StockRef> hk = StockUniverse::current().hkStockListMaps.values();
    ASSERT_GE(hk.size(), 5);
    // Slices fill only in their market's sessions: Hong Kong's runs from a Monday morning on,
    // whatever the hour of the run.
    server->livePrices().runFrom(SeedQuotes::brokerTime(QDate(2026, 12, 7), QTime(10, 30)));
    // One order in each state: waiting for its window, running, done (its window over, its one
    // slice, limited over the market, dealt), terminated, and terminated with its open child order
    // (limited at the last price, under the ask) cancelled.
    const qint64 waiting = post(hk[0], 3600, 7200, 12000);
    const qint64 running = post(hk[1], -300, 300, 3000, 3);
    const qint64 done = post(hk[2], -600, 60, 500, 2, 1.05);
    const qint64 stopped = post(hk[3], -300, 300, 4000);
    const qint64 cancelled = post(hk[4], -300, 300, 4000, 2);
    for (const auto& [id, stopType] : {std::pair{stopped, 1}, std::pair{cancelled, 2}}) {
        QObject context;
        bool ok = false;
        TradeInfoApi::tradeAlgoStopOperate(&context, {{QStringLiteral("stopType"), stopType}, {QStringLiteral("id"), id}},
                                           [&](const BaseResponse&) { ok = true; }, {});
        ASSERT_TRUE(waitUntil([&] { return ok; }));
    }
    // Two minutes on, the done order's window is over.
    server->livePrices().runFrom(SeedQuotes::brokerTime(QDate(2026, 12, 7), QTime(10, 32)));
    const struct {
        qint64 id;
        QString status;
        QList<Link> links;
    } cases[] = {
        {waiting, QStringLiteral("1"), {Link::Detail, Link::Terminate}},
        {running, QStringLiteral("2"), {Link::Detail, Link::Orders, Link::Terminate, Link::TerminateAndCancel}},
        {done, QStringLiteral("3"), {Link::Detail, Link::Orders}},
        {stopped, QStringLiteral("4"), {Link::Detail, Link::Orders}},
        {cancelled, QStringLiteral("5"), {Link::Detail, Link::Orders}},
    };
    const QList<Link> all{Link::Detail, Link::Orders, Link::Terminate, Link::TerminateAndCancel};
    // On a narrow list the links of a running order stand on two lines rather than push the
    // operations column past the edge: the list does not scroll sideways. 834 is the monitor's
    // width in the smallest window, where the other columns give way as well.
    for (const auto& [lightEnglish, width] :
         {std::pair{false, 1300}, std::pair{true, 1300}, std::pair{true, 1040}, std::pair{true, 834}, std::pair{false, 834}}) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(lightEnglish ? "light en" : "dark zh").arg(width).toStdString());
        pairing(lightEnglish);
        QWidget host;
        host.resize(width, 330);
        auto* monitor = new TradeAlgorithmPage(&host);
        monitor->resize(host.size());
        host.show();
        ASSERT_TRUE(waitUntil([&] { return rowOf(monitor, cancelled) >= 0; }));
        drainEvents();
        const QTableView* table = monitor->findChild<QTableView*>(QStringLiteral("algo_table"));
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.status.toStdString());
            const int row = rowOf(monitor, c.id);
            ASSERT_GE(row, 0);
            EXPECT_EQ(monitor->logic().state().algoList[row].status, c.status);
            // Each link it offers sits inside the operations cell, apart from the others.
            QRect previous;
            for (const Link link : all) {
                const QRect rect = monitor->linkRect(row, link);
                EXPECT_EQ(!rect.isEmpty(), c.links.contains(link)) << int(link);
                if (rect.isEmpty())
                    continue;
                const QRect cell = table->visualRect(table->model()->index(row, 11));
                EXPECT_TRUE(cell.contains(rect)) << int(link);
                EXPECT_TRUE(previous.isEmpty() || !previous.intersects(rect)) << int(link);
                previous = rect;
            }
        }
        saveScreenshot(&host, QStringLiteral("algo_monitor_statuses") + (lightEnglish ? QStringLiteral("_light_en") : QStringLiteral("_dark_zh"))
                                  + (width < 1300 ? QStringLiteral("_%1").arg(width) : QString()));
    }
}

}  // namespace trade_algorithm_view_test
}  // namespace
