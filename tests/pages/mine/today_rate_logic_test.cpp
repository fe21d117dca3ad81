// The today's-rate controller against the devserver: what the dialog shows of a reply and how
// the reply renews the application's rate table, name by name.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/rate.h"
#include "common/stock_universe.h"
#include "pages/mine/account/today_rate_logic.h"
#include "support/started_app.h"

namespace {
namespace today_rate_logic_test {

// Both the success route and the injected fault are registered under this one path, so they must
// name the same endpoint the controller queries.
const QString kRatePath = QStringLiteral("ZadovodAvuVUD/trade/queryRate");

// Each test sets the server's answer first and registers the controller second, because
// registering it is enough to send the query; no test calls a separate load method.
class TodayRateLogicTest : public StartedAppTest {
protected:
    void TearDown() override
    {
        // The tests hold their controller only in local variables, so it is looked up again here.
        // It is removed before the base class takes down the application it runs on.
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<TodayRateLogic>());
        StartedAppTest::TearDown();
    }

    // Makes the devserver answer the rate query with `rows`, each {name, value}; counts queries.
    void answerRates(QList<std::pair<QString, QString>> rows)
    {
        // The handler runs later, from the event loop, so it holds its own copy of the rows; a
        // reference would outlive the argument.
        server->addRestRoute(kRatePath, [this, rows](const HttpRequest&) {
            ++queries;
            QJsonArray data;
            // Rows go out in the given order with repeated names kept, which the first-row-wins
            // test depends on.
            for (const auto& [name, value] : rows)
                data.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
            return DevServer::json({{"code", "0"}, {"msg", "success"}, {"data", data}});
        });
    }

    // Opens the controller as the dialog does and waits until it has shown the reply.
    TodayRateLogic* open()
    {
        // The listener is attached after the controller is registered, so this helper relies on
        // the reply arriving through the event loop, during the wait below.
        auto* logic = ControllerRegistry::instance().put(std::make_unique<TodayRateLogic>());
        bool shown = false;
        QObject::connect(logic, &BaseLogic::changed, logic, [&shown] { shown = true; });
        // A timeout is recorded as a failure but the pointer is still returned, since a fatal
        // assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return shown; }));
        // The lambda refers to a local flag, so it must be disconnected before this function
        // returns; a later change would write to a dead variable.
        QObject::disconnect(logic, &BaseLogic::changed, logic, nullptr);
        return logic;
    }

    static QString rate(const char* name)
    {
        return StockUniverse::current().rateMaps.value(QString::fromLatin1(name)).value;
    }

    int queries = 0;
};

// Rates are compared as text: 0.99850 must keep its trailing zero, which a round trip through a
// number would lose.
TEST_F(TodayRateLogicTest, TheFourRatesShowAsTheyCome)
{
    answerRates({{"RATE_CNY_HKD_STOCK_BUY", "1.09125"},
                 {"RATE_CNY_HKD_STOCK_SELL", "1.0788"},
                 {"RATE_CNY_CNH_STOCK_BUY", "1.0015"},
                 {"RATE_CNY_CNH_STOCK_SELL", "0.99850"}});
    const TodayRateState& s = open()->state();
    EXPECT_EQ(s.cnyHkdBuy, QStringLiteral("1.09125"));
    EXPECT_EQ(s.cnyHkdSell, QStringLiteral("1.0788"));
    EXPECT_EQ(s.cnyCnhBuy, QStringLiteral("1.0015"));
    EXPECT_EQ(s.cnyCnhSell, QStringLiteral("0.99850"));
}

TEST_F(TodayRateLogicTest, TheFirstRowOfANameWinsInTheDialogAndInTheTable)
{
    answerRates({{"RATE_CNY_HKD_STOCK_SELL", "0.91"}, {"RATE_CNY_HKD_STOCK_SELL", "0.92"}});
    const TodayRateState& s = open()->state();
    EXPECT_EQ(s.cnyHkdSell, QStringLiteral("0.91"));
    EXPECT_EQ(rate("RATE_CNY_HKD_STOCK_SELL"), QStringLiteral("0.91"));
    // Looking up a value cannot reveal a second entry under the same name, so the keys are counted
    // as well.
    EXPECT_EQ(StockUniverse::current().rateMaps.keys().count(QStringLiteral("RATE_CNY_HKD_STOCK_SELL")), 1);
}

TEST_F(TodayRateLogicTest, MissingAndEmptyRatesStayUnset)
{
    // One rate comes empty and RATE_CNY_CNH_STOCK_SELL is left out altogether; the dialog must
    // treat both as unset.
    answerRates({{"RATE_CNY_HKD_STOCK_BUY", ""}, {"RATE_CNY_HKD_STOCK_SELL", "1.07"}, {"RATE_CNY_CNH_STOCK_BUY", "1.01"}});
    const TodayRateState& s = open()->state();
    EXPECT_FALSE(s.cnyHkdBuy.has_value());
    EXPECT_FALSE(s.cnyCnhSell.has_value());
    EXPECT_EQ(s.cnyHkdSell, QStringLiteral("1.07"));
    EXPECT_EQ(s.cnyCnhBuy, QStringLiteral("1.01"));
    // The empty value does not wipe the rate the start-up loaded.
    EXPECT_EQ(rate("RATE_CNY_HKD_STOCK_BUY"), QStringLiteral("1.0912"));
}

TEST_F(TodayRateLogicTest, AReplyRenewsTheTableNameByName)
{
    // The start-up loaded the devserver's seven rates.
    ASSERT_EQ(rate("RATE_CNH_HKD_STOCK_SELL"), QStringLiteral("1.0802"));
    ASSERT_EQ(rate("RATE_USD_HKD_STOCK_SELL"), QStringLiteral("7.7650"));
    // One name is already in the table and one is new, so the reply exercises both replacement and
    // insertion.
    answerRates({{"RATE_CNY_HKD_STOCK_SELL", "1.0701"}, {"RATE_EUR_HKD_STOCK_SELL", "8.45"}});
    open();
    EXPECT_EQ(rate("RATE_CNY_HKD_STOCK_SELL"), QStringLiteral("1.0701"));
    EXPECT_EQ(rate("RATE_EUR_HKD_STOCK_SELL"), QStringLiteral("8.45"));
    // Names the reply left out keep their rates; conversions do not fall back to 1.
    EXPECT_EQ(rate("RATE_USD_HKD_STOCK_SELL"), QStringLiteral("7.7650"));
    EXPECT_DOUBLE_EQ(Rate::getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL")), 1.0802);
    // Seven start-up rates plus the new EUR entry make eight; the replaced CNY entry adds nothing.
    EXPECT_EQ(StockUniverse::current().rateMaps.size(), 8);
}

TEST_F(TodayRateLogicTest, AnEmptyReplyLeavesTheTableUsable)
{
    answerRates({});
    const TodayRateState& s = open()->state();
    EXPECT_FALSE(s.cnyHkdSell.has_value());
    EXPECT_EQ(StockUniverse::current().rateMaps.size(), 7);
    EXPECT_DOUBLE_EQ(Rate::getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL")), 1.0802);
    // The numeric lookup for market 2 still finds the start-up's USD sell rate, 7.7650.
    EXPECT_DOUBLE_EQ(Rate::getSellRate(2, StockUniverse::current().rateMaps), 7.765);
}

TEST_F(TodayRateLogicTest, AFailureShowsTheMessageAndChangesNothing)
{
    server->injectFault(kRatePath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("500"),
                                                    QStringLiteral("汇率暂不可用"), 1});
    // open() is not used here, because it waits for a change of the dialog, while this test waits
    // for the toast.
    auto* logic = ControllerRegistry::instance().put(std::make_unique<TodayRateLogic>());
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("汇率暂不可用")});
    EXPECT_FALSE(logic->state().cnyHkdSell.has_value());
    EXPECT_EQ(StockUniverse::current().rateMaps.size(), 7);
}

TEST_F(TodayRateLogicTest, AReplyAfterTheDialogClosedStillRenewsTheTable)
{
    // The value differs from the start-up's 1.0802, so seeing it in the table proves that this
    // reply was applied.
    answerRates({{"RATE_CNH_HKD_STOCK_SELL", "1.1"}});
    const int before = queries;
    auto* logic = ControllerRegistry::instance().put(std::make_unique<TodayRateLogic>());
    // Closed before the reply has been read.
    ControllerRegistry::instance().remove(logic);
    // The counter rises when the server handles the request, before the client has read the
    // answer, so the table has to be awaited too.
    ASSERT_TRUE(waitUntil([&] { return queries > before && rate("RATE_CNH_HKD_STOCK_SELL") == QStringLiteral("1.1"); }));
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

// The merge is a static function of its two arguments, so this test needs neither the application
// nor the server.
TEST(TodayRateMerge, ReplyNamesReplaceTheirEntriesOnly)
{
    RateTable table;
    table.insertIfAbsent(QStringLiteral("A"), RateInfo{QStringLiteral("A"), QStringLiteral("1")});
    table.insertIfAbsent(QStringLiteral("B"), RateInfo{QStringLiteral("B"), QStringLiteral("2")});
    table.insertIfAbsent(QStringLiteral("D"), RateInfo{QStringLiteral("D"), QStringLiteral("5")});
    // B takes 3 from its first row and ignores 4. D's first row is empty, yet it still uses up the
    // name: the later 6 is ignored and the old 5 stays.
    const RateTable merged = TodayRateLogic::merged(
        table, {RateInfo{QStringLiteral("B"), QStringLiteral("3")}, RateInfo{QStringLiteral("B"), QStringLiteral("4")},
                RateInfo{QStringLiteral("C"), QString()}, RateInfo{QStringLiteral("D"), QString()},
                RateInfo{QStringLiteral("D"), QStringLiteral("6")}});
    EXPECT_EQ(merged.value(QStringLiteral("A")).value, QStringLiteral("1"));
    EXPECT_EQ(merged.value(QStringLiteral("B")).value, QStringLiteral("3"));
    // An empty first row of a known name keeps its rate; a new name enters as it came.
    EXPECT_EQ(merged.value(QStringLiteral("D")).value, QStringLiteral("5"));
    EXPECT_TRUE(merged.contains(QStringLiteral("C")));
    EXPECT_EQ(merged.size(), 4);
    // This also shows that the earlier merge left its input alone: the table still has three
    // entries, without C.
    EXPECT_EQ(TodayRateLogic::merged(table, {}).size(), 3);
}

}  // namespace today_rate_logic_test
}  // namespace
