// Algorithmic orders on the trade screen's buy and sell forms against the devserver: the exact
// body of the REST order, the time picker, the window and slice checks, what an accepted order
// leaves in the form, and the switch back to limit orders.
#include <gtest/gtest.h>

#include <memory>

#include <QTime>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/main/main_logic.h"
#include "pages/trade/algo/algo_routes.h"
#include "pages/trade/algo/algo_tool.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "support/held_market_clock.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "trade_server.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace algo_order_logic_test {

const QString kAlgoTrade = QStringLiteral("ZadovodAvuVUD/algo/algoTrade");
const QString kLimits = QStringLiteral("ZadovodAvuVUD/user/queryAlgorithmConfig");
const QString kPicker = QString::fromLatin1(AlgoTimePickerRoute::id);
const QString kConfirm = QString::fromLatin1(AlgoOrderRoute::id);
const QString kWarn = QString::fromLatin1(TradeNumWarnRoute::id);

class AlgoOrderLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([this] { return main->state().hkdAsset.has_value() && !main->state().positionList.isEmpty(); }));
        buy = ControllerRegistry::instance().put(std::make_unique<TradeNewBuyLogic>());
        sell = ControllerRegistry::instance().put(std::make_unique<TradeNewSellLogic>());
        drainEvents();
    }
    void TearDown() override
    {
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
        MQManager::getInstance().close();
    }

    StockRef heldStock()
    {
        TradeServer* trade = TradeServer::of(*server);
        for (const StockPositionInfo& position : main->state().positionList.positions()) {
            const StockRef stock = StockUniverse::current().stock(position.innerCode);
            if (stock && stock->type == 1 && position.availableCount > 0 && trade->quoteOf(stock->id)) {
                stock->lastPrice = trade->quoteOf(stock->id)->bid;
                return stock;
            }
        }
        ADD_FAILURE() << "no held Hong Kong stock";
        return nullptr;
    }

    void load(TradeNewFormLogic* form, const StockRef& stock)
    {
        form->clickStock(stock->innerCode);
        ASSERT_TRUE(waitUntil([&] { return form->form().changeModel.has_value(); }));
    }

    // The window through the time picker, as the user sets it.
    void pickWindow(TradeNewFormLogic* form, QTime start, QTime end)
    {
        navigator.dialogAnswers.insert(kPicker, start);
        form->showTime(0);
        drainEvents();
        navigator.dialogAnswers.insert(kPicker, end);
        form->showTime(1);
        drainEvents();
        navigator.dialogAnswers.remove(kPicker);
    }

    // The order's own keys in the body, before the keys every request carries.
    QString ownKeys() const
    {
        const QString body = QString::fromUtf8(server->lastRequest(kAlgoTrade).body);
        return body.left(body.indexOf(QStringLiteral(",\"marketNo\""))) + QLatin1Char('}');
    }

    static QString today(const QString& hhmm) { return MarketClock::calendarDay().toString(QStringLiteral("yyyy-MM-dd ")) + hhmm; }

    // A trading morning: the window rules read the market's clock.
    HeldMarketClock clock{QDate(2026, 12, 14), QTime(10, 0)};
    MainLogic* main = nullptr;
    TradeNewBuyLogic* buy = nullptr;
    TradeNewSellLogic* sell = nullptr;
};

TEST_F(AlgoOrderLogicTest, TwapAtTheSecondRivalLevelSendsItsExactBodyAndKeepsKindAndWindow)
{
    const StockRef stock = heldStock();
    load(buy, stock);
    buy->chooseTradeType(1);
    ASSERT_TRUE(waitUntil([&] { return buy->state().algoTimeInfo.has_value(); }));
    buy->choosePriceType(1);
    buy->chooseMarketType(1);
    pickWindow(buy, QTime(10, 30), QTime(11, 0));
    const QString num = buy->state().tradeNumText;
    const qint64 quantity = QString(num).remove(',').toLongLong();
    ASSERT_GT(quantity, 0);

    int refreshes = 0;
    QObject context;
    EventSubscription heard = subscribe<EventAlgoListRefresh>(&context, [&](const EventAlgoListRefresh&) { ++refreshes; });
    navigator.dialogAnswers.insert(kConfirm, true);
    buy->placeOrder();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("算法单提交成功！")); }))
        << overlay.toasts.join('|').toStdString();

    const QString expected = QStringLiteral(R"({"algoType":1,"name":"%1","startTime":"%2","endTime":"%3","priceType":2,)"
                                            R"("price":"2","num":"%4","tradeType":1,"trigger":null,"triggerPrice":null})")
                                 .arg(stock->id)
                                 .arg(today("10:30"), today("11:00"))
                                 .arg(quantity);
    EXPECT_EQ(ownKeys(), expected);

    // The confirmation showed the rival level and priced the order at it.
    ASSERT_FALSE(navigator.dialogs.isEmpty());
    const AlgoDialogModel shown = AlgoOrderRoute::model(navigator.dialogs.last().argument);
    EXPECT_EQ(navigator.dialogs.last().id, kConfirm);
    EXPECT_TRUE(AlgoOrderRoute::isBuy(navigator.dialogs.last().argument));
    EXPECT_EQ(shown.typeText, QStringLiteral("TWAP"));
    EXPECT_EQ(shown.priceText, Translator::tr(QStringLiteral("对手二档")));
    EXPECT_EQ(shown.directionText, QStringLiteral("（") + Translator::tr(QStringLiteral("买")) + QStringLiteral("）"));
    EXPECT_EQ(shown.amountText, TradeOrderModel::amountText(buy->state().rivalPrice2, quantity, buy->state().currency,
                                                            buy->state().exchangeRate, buy->state().digitInt));
    EXPECT_TRUE(shown.triggerText.isEmpty());

    // The kind and the window stay; the selections and inputs empty; the monitor is told.
    const TradeNewBuyState& s = buy->state();
    EXPECT_EQ(s.typeIndex, 1);
    EXPECT_EQ(s.startTime, today("10:30"));
    EXPECT_EQ(s.endTime, today("11:00"));
    EXPECT_EQ(s.priceIndex, 0);
    EXPECT_EQ(s.marketIndex, 0);
    EXPECT_TRUE(s.tradeNumText.isEmpty());
    EXPECT_TRUE(s.tradePriceText.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return refreshes == 1; }));
}

TEST_F(AlgoOrderLogicTest, TriggerSendsTheTypedPriceAndItsConditionOnce)
{
    const StockRef stock = heldStock();
    load(buy, stock);
    buy->chooseTradeType(3);
    buy->chooseConditionType(1);
    // The price kind stays on the limit price for a Trigger order.
    buy->choosePriceType(1);
    EXPECT_EQ(buy->state().priceIndex, 0);
    pickWindow(buy, QTime(10, 30), QTime(11, 0));
    const QString price = buy->state().tradePriceText;
    const QString trigger = buy->state().triggerPriceText;
    ASSERT_FALSE(trigger.isEmpty());
    const qint64 quantity = QString(buy->state().tradeNumText).remove(',').toLongLong();
    // Pasted with spaces around: the checks read past them, and so does what goes out.
    buy->priceChange(QStringLiteral(" %1 ").arg(price));
    buy->triggerPriceChange(QStringLiteral("  %1 ").arg(trigger));

    // A second "确定" while the first order is on its way files nothing.
    server->injectFault(kAlgoTrade, DevServer::Fault{DevServer::FaultKind::Hold, {}, {}, 1});
    navigator.dialogAnswers.insert(kConfirm, true);
    buy->placeOrder();
    buy->placeOrder();
    ASSERT_TRUE(waitUntil([&] { return server->heldCount(kAlgoTrade) == 1; }));
    server->releaseHeld(kAlgoTrade);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("算法单提交成功！")); }))
        << overlay.toasts.join('|').toStdString();
    // Answered after both presses: the only order the server read.
    EXPECT_EQ(server->requestCount(kAlgoTrade), 1);
    EXPECT_EQ(overlay.toasts.count(QStringLiteral("算法单提交成功！")), 1);
    const QString expected = QStringLiteral(R"({"algoType":3,"name":"%1","startTime":"%2","endTime":"%3","priceType":1,)"
                                            R"("price":"%4","num":"%5","tradeType":1,"trigger":">=","triggerPrice":"%6"})")
                                 .arg(stock->id)
                                 .arg(today("10:30"), today("11:00"), price)
                                 .arg(quantity)
                                 .arg(trigger);
    EXPECT_EQ(ownKeys(), expected);
    const AlgoDialogModel shown = AlgoOrderRoute::model(navigator.dialogs.last().argument);
    EXPECT_EQ(shown.priceText, price);
    EXPECT_EQ(shown.triggerText, Translator::tr(QStringLiteral("大于等于")));
    EXPECT_EQ(shown.triggerPriceText, trigger);
}

// The form shows a window's times, not its date. A form left open into the next day holds
// yesterday's window: a picked time lands on today, and an order is not sent dated otherwise than
// the user saw it (today): the window is proposed again for today, the user is told, and the next
// press goes with it.
TEST_F(AlgoOrderLogicTest, AWindowOfAnotherDayIsSetAgainForTodayBeforeAnOrderGoes)
{
    const StockRef stock = heldStock();
    load(buy, stock);
    buy->chooseTradeType(1);
    const QString oldStart = buy->state().startTime;
    ASSERT_TRUE(oldStart.startsWith(today(QString()))) << oldStart.toStdString();
    // A day later the window still holds yesterday; one picked end moves only that end to today.
    clock.advance(24 * 3600 * 1000);
    navigator.dialogAnswers.insert(kPicker, QTime(13, 45));
    buy->showTime(1);
    drainEvents();
    EXPECT_EQ(buy->state().endTime, today("13:45"));
    EXPECT_EQ(buy->state().startTime, oldStart);
    // The picker opens at the time of its end; a cancelled picker changes nothing.
    navigator.dialogAnswers.insert(kPicker, QVariant());
    buy->showTime(0);
    drainEvents();
    EXPECT_EQ(AlgoTimePickerRoute::initial(navigator.dialogs.last().argument),
              AlgoTool::parse(oldStart).time());
    EXPECT_EQ(buy->state().startTime, oldStart);

    const int sent = server->requestCount(kAlgoTrade);
    navigator.dialogs.clear();
    buy->placeOrder();
    drainEvents();
    EXPECT_EQ(overlay.toasts.value(overlay.toasts.size() - 1).toStdString(),
              Translator::tr(QStringLiteral("算法单日期已变更")).toStdString());
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    const QStringList proposed = AlgoTool::onInitTimeArea(stock->type, MarketClock::hongKongNow());
    EXPECT_EQ((QStringList{buy->state().startTime, buy->state().endTime}).join('~').toStdString(),
              proposed.join('~').toStdString());
    ASSERT_TRUE(proposed.value(0).startsWith(today(QString())));

    navigator.dialogAnswers.insert(kConfirm, true);
    buy->placeOrder();
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kAlgoTrade) == sent + 1; }));
    EXPECT_TRUE(ownKeys().contains(QStringLiteral(R"("startTime":"%1","endTime":"%2")").arg(proposed[0], proposed[1])))
        << ownKeys().toStdString();
}

TEST_F(AlgoOrderLogicTest, BothSidesRefuseABadWindowAndSendNothing)
{
    const StockRef stock = heldStock();
    load(buy, stock);
    load(sell, stock);
    struct Case {
        const char* name;
        int kind;
        QTime start;
        QTime end;
        bool clearTrigger;
        QString toast;
    };
    const QList<Case> cases{
        {"trigger without its price", 3, QTime(10, 30), QTime(11, 0), true, QStringLiteral("请输入触发价")},
        {"start in the past", 1, QTime(9, 30), QTime(11, 0), false, QStringLiteral("开始时间须晚于当前时间！")},
        {"reversed", 2, QTime(11, 0), QTime(10, 30), false, QStringLiteral("结束时间不能比开始时间早!")},
    };
    const int sent = server->requestCount(kAlgoTrade);
    for (TradeNewFormLogic* form : {static_cast<TradeNewFormLogic*>(buy), static_cast<TradeNewFormLogic*>(sell)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (form == buy ? " (buy)" : " (sell)"));
            form->chooseTradeType(c.kind);
            pickWindow(form, c.start, c.end);
            form->triggerPriceChange(c.clearTrigger ? QString() : QStringLiteral("1"));
            overlay.toasts.clear();
            navigator.dialogs.clear();
            form->placeOrder();
            drainEvents();
            EXPECT_EQ(overlay.toasts, QStringList{Translator::tr(c.toast)});
            EXPECT_TRUE(navigator.dialogs.isEmpty());
        }
    }
    EXPECT_EQ(server->requestCount(kAlgoTrade), sent);
}

TEST_F(AlgoOrderLogicTest, ASliceAboveTheLimitWarnsWithTheLimitAndSendsNothing)
{
    const StockRef stock = heldStock();
    load(buy, stock);
    // Without a limits reply the defaults hold: 300000 shares for a Trigger slice.
    server->injectFault(kLimits, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 10});
    buy->chooseTradeType(3);
    drainEvents();
    ASSERT_FALSE(buy->state().algoTimeInfo.has_value());
    pickWindow(buy, QTime(10, 30), QTime(11, 0));
    // A low price buys enough for one slice above the limit.
    buy->priceChange(QStringLiteral("0.010"));
    const qint64 hand = buy->state().changeModel->handsNum;
    const qint64 quantity = (300000 / hand + 1) * hand;
    ASSERT_GE(buy->state().canBuyCount, quantity);
    buy->numberChange(QString::number(quantity));
    const int sent = server->requestCount(kAlgoTrade);
    navigator.dialogs.clear();

    buy->placeOrder();
    drainEvents();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs[0].id, kWarn);
    EXPECT_EQ(TradeNumWarnRoute::limitNum(navigator.dialogs[0].argument), 300000);
    EXPECT_TRUE(overlay.toasts.isEmpty()) << overlay.toasts.join('|').toStdString();
    EXPECT_EQ(server->requestCount(kAlgoTrade), sent);
    // The form keeps every value.
    EXPECT_EQ(buy->state().tradeNumText, QLocale(QLocale::English).toString(quantity));
    EXPECT_EQ(buy->state().typeIndex, 3);

    // One hand less than the limit goes to the confirmation.
    buy->numberChange(QString::number(quantity - hand));
    buy->placeOrder();
    drainEvents();
    ASSERT_EQ(navigator.dialogs.size(), 2);
    EXPECT_EQ(navigator.dialogs[1].id, kConfirm);
}

TEST_F(AlgoOrderLogicTest, TheSwitchEventPutsTheFormBackOnLimitOrders)
{
    const StockRef stock = heldStock();
    load(buy, stock);
    buy->chooseTradeType(3);
    buy->chooseConditionType(2);
    pickWindow(buy, QTime(10, 30), QTime(11, 0));
    publish(EventAlgorithmSwitch{});
    drainEvents();
    const TradeNewBuyState& s = buy->state();
    EXPECT_EQ(s.typeIndex, 0);
    EXPECT_EQ(s.conditionIndex, 0);
    const QStringList window = AlgoTool::onInitTimeArea(stock->type, MarketClock::hongKongNow());
    ASSERT_EQ(window.size(), 2);
    EXPECT_EQ(s.startTime, window[0]);
    EXPECT_EQ(s.endTime, window[1]);
    // Back on limit orders, "买入" opens the limit-order confirmation again.
    buy->placeOrder();
    drainEvents();
    ASSERT_FALSE(navigator.dialogs.isEmpty());
    EXPECT_EQ(navigator.dialogs.last().id, QString::fromLatin1(TradeConfirmRoute::id));
}

TEST_F(AlgoOrderLogicTest, ATriggerPriceGoesOutOnlyAsAPriceOfTheStock)
{
    const StockRef stock = heldStock();
    const auto refusal = [](const char* key, QStringList args = {}) {
        return TradeNotice{QString::fromUtf8(key), std::move(args)}.text();
    };
    for (TradeNewFormLogic* form : {static_cast<TradeNewFormLogic*>(buy), static_cast<TradeNewFormLogic*>(sell)}) {
        load(form, stock);
        form->chooseTradeType(3);
        pickWindow(form, QTime(10, 30), QTime(11, 0));
        navigator.dialogs.clear();
        ASSERT_EQ(form->form().digitInt, 3);
        const QString price = form->form().tradePriceText;
        const QString invalid = refusal("触发价无效");
        const struct {
            QString trigger;
            QString toast;
        } cases[] = {
            {QStringLiteral("1a.b2"), invalid},
            {QStringLiteral("-1.000"), invalid},
            {QStringLiteral("0"), invalid},
            {QStringLiteral("0.000"), invalid},
            {price + QStringLiteral("5"), invalid},  // a fourth decimal
            {QStringLiteral("1e2"), invalid},
            {QString(), refusal("请输入触发价")},
        };
        for (const auto& c : cases) {
            form->triggerPriceChange(c.trigger);
            overlay.toasts.clear();
            form->placeOrder();
            EXPECT_EQ(overlay.toasts, QStringList{c.toast}) << c.trigger.toStdString();
            EXPECT_TRUE(navigator.dialogs.isEmpty()) << c.trigger.toStdString();
            navigator.dialogs.clear();
        }
        // A trigger price of the stock's kind reaches the confirmation as typed.
        form->triggerPriceChange(price);
        form->placeOrder();
        ASSERT_EQ(navigator.dialogs.size(), 1);
        EXPECT_EQ(navigator.dialogs[0].id, kConfirm);
        EXPECT_EQ(form->algoOrder().triggerPrice, price);
        navigator.dialogs.clear();
    }
    EXPECT_EQ(server->requestCount(kAlgoTrade), 0);
}

}  // namespace algo_order_logic_test
}  // namespace
