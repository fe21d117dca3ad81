// The record screens' "today" is the market's day, not the computer's: with the market's clock
// held on a day the computer is not on, each default range, the first load it sends and the
// picker's last selectable day fall on the market's day.
#include <gtest/gtest.h>

#include <functional>

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

#include "common/controller_registry.h"
#include "common/date_range.h"
#include "pages/mine/capital_flow_logic.h"
#include "pages/mine/statement/mine_statement_logic.h"
#include "pages/trade/option/option_history_logic.h"
#include "pages/trade/trade_history/order_deal_history_logic.h"
#include "pages/trade/trade_history/order_hz_record_logic.h"
#include "pages/trade/trade_history/order_record_history_logic.h"
#include "pages/trade/trade_history/trade_history_logic.h"
#include "support/held_market_clock.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"

namespace {
namespace market_day_test {

const QString kDeals = QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal");
const QString kSummary = QStringLiteral("ZadovodAvuVUD/trade/getTradeTotal");
const QString kOrders = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");

QString range(const QDate& first, const QDate& last)
{
    return DateRange::text(first) + QStringLiteral("~") + DateRange::text(last);
}

// Each case puts its controllers and the table clears them after it.
class MarketDayTest : public StartedAppTest {
protected:
    // The range of the first load a list controller sends to `path` as it is put.
    template <class Logic>
    QString firstLoad(const QString& path, const char* startKey, const char* endKey)
    {
        const int sent = server->requestCount(path);
        put<Logic>();
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(path) == sent + 1; }));
        return lastRange(path, startKey, endKey);
    }

    // The first and last day the picker a controller opens offers.
    template <class Logic>
    QString pickerBounds(Logic* logic)
    {
        navigator.dialogs.clear();
        logic->showDataRangeDialog();
        EXPECT_EQ(navigator.dialogs.size(), 1);
        if (navigator.dialogs.isEmpty())
            return {};
        const QVariantMap argument = navigator.dialogs.first().argument.toMap();
        navigator.answerDialog(QVariant());
        return range(argument.value(QStringLiteral("min")).toDate(), argument.value(QStringLiteral("max")).toDate());
    }

    // The range a list built at 23:59:59 on the market's day shows once shown after midnight, the
    // user having picked a range in between or not. What it shows is what it asked for last.
    template <class Logic>
    QString shownAfterMidnight(const QString& path, const char* startKey, const char* endKey, bool picked)
    {
        const QDate day = HeldMarketClock::awayDay();
        HeldMarketClock held(day, QTime(23, 59, 59));
        QString shown = firstLoad<Logic>(path, startKey, endKey);
        EXPECT_EQ(shown, range(day, day));
        auto* logic = ControllerRegistry::instance().find<Logic>();
        if (picked) {
            const int sent = server->requestCount(path);
            logic->query(QString(), DateRange::text(day.addDays(-3)), DateRange::text(day.addDays(-3)));
            EXPECT_TRUE(waitUntil([&] { return server->requestCount(path) == sent + 1; }));
        }
        held.advance(2000);
        const int sent = server->requestCount(path);
        logic->onReady();
        if (!picked) {
            EXPECT_TRUE(waitUntil([&] { return server->requestCount(path) == sent + 1; }));
        }
        drainEvents();
        EXPECT_EQ(server->requestCount(path), sent + (picked ? 0 : 1));
        EXPECT_EQ(lastRange(path, startKey, endKey).toStdString(), stateRange(logic).toStdString());
        return stateRange(logic);
    }

    QString lastRange(const QString& path, const char* startKey, const char* endKey) const
    {
        const QJsonObject body = QJsonDocument::fromJson(server->lastRequest(path).body).object();
        return body.value(QLatin1String(startKey)).toString() + QStringLiteral("~") +
               body.value(QLatin1String(endKey)).toString();
    }

    template <class Logic>
    static QString stateRange(const Logic* logic)
    {
        return logic->state().startDate + QStringLiteral("~") + logic->state().endDate;
    }

    template <class Logic>
    static Logic* put()
    {
        return ControllerRegistry::instance().put(std::make_unique<Logic>());
    }
};

TEST_F(MarketDayTest, RecordScreensTakeTheMarketsDayForToday)
{
    SignedInUser::storeDemoWithOpenTradeAccount();
    const QDate market = HeldMarketClock::awayDay();
    // Late on the market's day: the computer in most zones is on another day still.
    const HeldMarketClock held(market, QTime(23, 30));
    ASSERT_NE(market, QDate::currentDate());
    const QString onlyToday = range(market, market);
    const QString pickable = range(QDate(2024, 3, 1), market);

    struct Case {
        const char* what;
        std::function<QString()> shown;
        QString expected;
    };
    const Case cases[] = {
        {"history head at the start", [&] { return stateRange(put<TradeHistoryLogic>()); }, onlyToday},
        {"history head after a sub-tab switch",
         [&] {
             auto* head = put<TradeHistoryLogic>();
             head->updateTime({QDate(2024, 1, 1), QDate(2024, 1, 31)});
             head->changeHistoryListType(2);
             return stateRange(head);
         },
         onlyToday},
        {"history picker", [&] { return pickerBounds(put<TradeHistoryLogic>()); }, pickable},
        {"deal records' first load", [&] { return firstLoad<OrderDealHistoryLogic>(kDeals, "startDate", "endDate"); },
         onlyToday},
        {"deal summary's first load", [&] { return firstLoad<OrderHzRecordLogic>(kSummary, "startTime", "endTime"); },
         onlyToday},
        {"order records' first load",
         [&] { return firstLoad<OrderRecordHistoryLogic>(kOrders, "startDate", "endDate"); }, onlyToday},
        {"capital flow's range", [&] { return stateRange(put<CapitalFlowLogic>()); },
         range(market.addDays(-CapitalFlowLogic::kInitialDaysBack), market)},
        {"capital flow's picker", [&] { return pickerBounds(put<CapitalFlowLogic>()); }, pickable},
        {"statements' range", [&] { return stateRange(put<MineStatementLogic>()); },
         range(market.addDays(-MineStatementLogic::kMaxSpanDays), market)},
        {"statements' picker", [&] { return pickerBounds(put<MineStatementLogic>()); }, pickable},
        {"ended options' range", [&] { return stateRange(put<OptionHistoryLogic>()); },
         range(market.addDays(-OptionHistoryLogic::kInitialDaysBack), market)},
        {"ended options' picker", [&] { return pickerBounds(put<OptionHistoryLogic>()); }, pickable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown().toStdString(), c.expected.toStdString());
        ControllerRegistry::instance().clear();
        drainEvents();
    }
}

// A list built before the day turned (or before the servers' day was known) shows and asks for the
// market's day when it shows, unless the user picked a range.
TEST_F(MarketDayTest, RecordListsReadTheirDayWhenShown)
{
    SignedInUser::storeDemoWithOpenTradeAccount();
    const QDate next = HeldMarketClock::awayDay().addDays(1);
    const QDate picked = HeldMarketClock::awayDay().addDays(-3);
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "picked" : "default");
        const QString expected = pick ? range(picked, picked) : range(next, next);
        EXPECT_EQ(shownAfterMidnight<OrderDealHistoryLogic>(kDeals, "startDate", "endDate", pick).toStdString(),
                  expected.toStdString());
        EXPECT_EQ(shownAfterMidnight<OrderHzRecordLogic>(kSummary, "startTime", "endTime", pick).toStdString(),
                  expected.toStdString());
        EXPECT_EQ(shownAfterMidnight<OrderRecordHistoryLogic>(kOrders, "startDate", "endDate", pick).toStdString(),
                  expected.toStdString());
        ControllerRegistry::instance().clear();
        drainEvents();
    }
}

}  // namespace market_day_test
}  // namespace
