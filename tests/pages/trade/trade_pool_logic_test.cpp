// The lending pool against the devserver: the load under the loading indicator and the word of an
// empty pool (also after a push), the code sort cycle, a reload that brings back the reply order and drops the selection,
// a row without a contract code, and the lending-change push over the real trading socket.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/sort_code.h"
#include "dev_server.h"
#include "pages/trade/trade_pool/trade_pool_logic.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "seed_trade.h"
#include "trade_server.h"
#include "utils/eventbus/main_events.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace trade_pool_logic_test {

const QString kPool = QStringLiteral("ZadovodAvuVUD/trade/queryRqList");

QJsonObject poolRow(const char* code, const char* innercode)
{
    return {{"stockname", QString(QStringLiteral("股票") + QString::fromLatin1(code))},
            {"stockcode", QString::fromLatin1(code)},
            {"stockid", 1},
            {"currency", "HKD"},
            {"totalCredit", 1000000},
            {"availableCredit", 5000},
            {"startdate", "2024-01-02"},
            {"enddate", "2024-06-30"},
            {"innercode", QString::fromLatin1(innercode)}};
}

QStringList codes(const TradePoolLogic& logic)
{
    QStringList out;
    for (const TradePoolList& row : logic.state().rows)
        out.append(row.stockcode);
    return out;
}

class TradePoolLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        signInDemo();
        SignedInUser::storeDemo();
    }
    void TearDown() override
    {
        ControllerRegistry::instance().clear();
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
    }

    void servePool(const QJsonArray& rows)
    {
        server->tradeAccount().setPool(rows);
    }

    TradePoolLogic* open()
    {
        auto* logic = ControllerRegistry::instance().put(std::make_unique<TradePoolLogic>());
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(kPool) == 1 && !overlay.loading; }));
        drainEvents();
        return logic;
    }

    void waitReload(const std::function<void()>& act)
    {
        const int before = server->requestCount(kPool);
        act();
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kPool) > before; }));
        ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
        drainEvents();
    }
};

TEST_F(TradePoolLogicTest, CodeSortCyclesDownUpAndNeutralAndAReloadBringsTheReplyOrder)
{
    servePool({poolRow("00700", "00700.HK"), poolRow("00005", "00005.HK"), poolRow("09988", "09988.HK")});
    TradePoolLogic* logic = open();
    EXPECT_EQ(codes(*logic), (QStringList{"00700", "00005", "09988"}));

    struct Step {
        QStringList order;
        int sortType;
        const char* icon;
    };
    const Step steps[] = {
        {{"09988", "00700", "00005"}, 1, "assets/images/trade_icon_sort_down.png"},
        {{"00005", "00700", "09988"}, 2, "assets/images/trade_icon_sort_up.png"},
        {{"00005", "00700", "09988"}, 0, "assets/images/trade_icon_sort_default.png"},
        {{"09988", "00700", "00005"}, 1, "assets/images/trade_icon_sort_down.png"},
    };
    for (const Step& step : steps) {
        logic->sortCode();
        EXPECT_EQ(codes(*logic), step.order) << step.sortType;
        EXPECT_EQ(logic->state().sortType, step.sortType);
        EXPECT_EQ(SortCode::iconOf(logic->state().sortType, TradePoolLogic::kCodeSort), QString::fromLatin1(step.icon));
    }

    // Selected, then reloaded by the refresh button: the reply order, no selection, the icon stays.
    logic->resetSelected(0);
    EXPECT_TRUE(logic->state().rows.at(0).selected);
    waitReload([&] { logic->getPoolList(); });
    EXPECT_EQ(codes(*logic), (QStringList{"00700", "00005", "09988"}));
    EXPECT_EQ(logic->state().sortType, 1);
    for (const TradePoolList& row : logic->state().rows)
        EXPECT_FALSE(row.selected);
}

TEST_F(TradePoolLogicTest, ARowOffersItsStockAndARowWithoutCodeOnlyHighlights)
{
    servePool({poolRow("00700", "00700.HK"), poolRow("00005", "")});
    TradePoolLogic* logic = open();
    QStringList chosen;
    QObject::connect(logic, &TradePoolLogic::stockChosen, logic, [&chosen](const QString& code) { chosen.append(code); });

    logic->onPoolClick(0);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("00700.HK")});
    logic->onPoolClick(1);
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_FALSE(logic->state().rows.at(0).selected);
    EXPECT_TRUE(logic->state().rows.at(1).selected);
    // A tap past the rows (a list redrawn under the pointer) is ignored.
    logic->onPoolClick(5);
    EXPECT_TRUE(logic->state().rows.at(1).selected);
}

TEST_F(TradePoolLogicTest, EveryLoadShowsTheLoadingIndicatorAndSaysWhenThePoolIsEmpty)
{
    servePool({});
    const int shows = overlay.loadingShows;
    overlay.toasts.clear();
    TradePoolLogic* logic = open();
    EXPECT_EQ(overlay.loadingShows, shows + 1);
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("暂无数据")});

    // Caused by a push: the same indicator and the same word.
    overlay.toasts.clear();
    waitReload([] { publish(EventRQChange{}); });
    EXPECT_EQ(overlay.loadingShows, shows + 2);
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("暂无数据")});

    // A failure shows its message and keeps the rows.
    servePool({poolRow("00700", "00700.HK")});
    waitReload([&] { logic->getPoolList(); });
    ASSERT_EQ(logic->state().rows.size(), 1);
    server->injectFault(kPool, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("500"),
                                                QStringLiteral("查询失败"), 1});
    overlay.toasts.clear();
    waitReload([&] { logic->getPoolList(); });
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("查询失败")});
    EXPECT_EQ(logic->state().rows.size(), 1);
}

TEST_F(TradePoolLogicTest, LendingChangePushOverTheSocketReloadsThePool)
{
    TradeServer* trade = TradeServer::of(*server);
    ASSERT_NE(trade, nullptr);
    SocketManager& socket = SocketManager::getInstance();
    socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
    socket.connect();
    ASSERT_TRUE(waitUntil([&] { return socket.isHeartBeatRunning() && trade->connectedClients() == 1; }));

    servePool({poolRow("00700", "00700.HK")});
    TradePoolLogic* logic = open();
    overlay.toasts.clear();

    // State 3: the lapse toast and a reload with the new pool.
    servePool({poolRow("00700", "00700.HK"), poolRow("09988", "09988.HK")});
    waitReload([&] { trade->pushRqChange(3, QStringLiteral("09988"), QStringLiteral("阿里巴巴")); });
    EXPECT_EQ(codes(*logic), (QStringList{"00700", "09988"}));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("您的阿里巴巴(09988)融券额度已失效")});

    // The lapse of the last quota leaves the pool empty: the lapse toast, then the empty pool's.
    overlay.toasts.clear();
    servePool({});
    waitReload([&] { trade->pushRqChange(3, QStringLiteral("09988"), QStringLiteral("阿里巴巴")); });
    EXPECT_TRUE(logic->state().rows.isEmpty());
    EXPECT_EQ(overlay.toasts,
              (QStringList{QStringLiteral("您的阿里巴巴(09988)融券额度已失效"), QStringLiteral("暂无数据")}));

    // Another state: a reload without that toast.
    overlay.toasts.clear();
    servePool({poolRow("00005", "00005.HK")});
    waitReload([&] { trade->pushRqChange(1, QStringLiteral("00005"), QStringLiteral("汇丰控股")); });
    EXPECT_EQ(codes(*logic), QStringList{QStringLiteral("00005")});
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

}  // namespace trade_pool_logic_test
}  // namespace
