// The servers' market clock, not the computer's: with the devserver's market a weekday back at
// half past ten, a TWAP placed through the buy form gets the market's window and date (also for a
// time picked by hand), passes the window check, and runs once the market reaches its start. A
// quote stamped in 2099 on the way moves none of it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "common/controller_registry.h"
#include "common/market_clock.h"
#include "common/stock_universe.h"
#include "dev_server.h"
#include "e2e/program_fixture.h"
#include "hq_msg.pb.h"
#include "live_prices.h"
#include "pages/main/main_logic.h"
#include "quote_feed_publisher.h"
#include "seed_quotes.h"
#include "trade_server.h"
#include "utils/eventbus/market_event.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace market_clock_e2e_test {

constexpr int kClockWait = 20000;
// The monitor's start, end and status columns.
constexpr int kStartColumn = 6;
constexpr int kEndColumn = 7;
constexpr int kStatusColumn = 10;

class ProgramMarketClock : public ProgramTest {
protected:
    ProgramMarketClock()
    {
        // The weekday before the computer's Hong Kong day: a day and more from the computer's
        // clock, whatever the hour of the run.
        QDate day = QDateTime::currentDateTimeUtc().toTimeZone(SeedQuotes::brokerZone()).date().addDays(-1);
        while (day.dayOfWeek() > 5)
            day = day.addDays(-1);
        marketClock = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:30");
    }

    // Opens the drop-down of the selector `name` and picks the row that reads `text`.
    void choose(const QString& name, const QString& text)
    {
        auto* selector = qobject_cast<MyAlertButtonPage*>(visible(name));
        ASSERT_NE(selector, nullptr) << name.toStdString();
        click(selector->fieldBox());
        ASSERT_TRUE(waitUntil([] { return PopToastManager::instance().currentLayer() != nullptr; }));
        auto* list = PopToastManager::instance().currentLayer()->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        click(list->viewport(), list->visualItemRect(items.first()).center());
        drainEvents();
    }

    // The monitor's row of the order that starts at `start`, or -1.
    static int rowStarting(QTableView* table, const QString& start)
    {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, kStartColumn).data().toString() == start)
                return row;
        }
        return -1;
    }

    QDateTime marketNow() const
    {
        const QDateTime at = server->livePrices().now().toTimeZone(SeedQuotes::brokerZone());
        return QDateTime(at.date(), at.time());
    }
};

TEST_F(ProgramMarketClock, ATwapPlacedOnTheServersClockRuns)
{
    signIn();
    showPage(3);
    // The main window's quotes (the indexes of the bar) have run on long enough to be believed.
    ASSERT_TRUE(waitUntil([] { return MarketClock::hasServerTime(); }, kClockWait)) << "no reply set the clock";
    drainEvents();
    EXPECT_EQ(MarketClock::hongKongNow().date(), marketNow().date());

    // One quote of an index the bar shows, stamped in 2099, published as the exchange's feed would.
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    ASSERT_TRUE(main && !main->state().indexInfos.isEmpty());
    const StockInfo index = *main->state().indexInfos.first();
    HqMsg::YsHqInfo wild = server->livePrices().nextQuote(index.innerCode);
    wild.set_contractno1(index.innerCode.toStdString());
    wild.set_tapidtstamp("20991231103000");
    QObject context;
    bool heard = false;
    const EventSubscription quotes = subscribe<EventMarket>(&context, [&](const EventMarket& e) {
        heard = heard || e.quote.tapidtstamp() == "20991231103000";
    });
    ASSERT_TRUE(QuoteFeedPublisher::of(server.get())->publishQuote(index.type, wild));
    ASSERT_TRUE(waitUntil([&] { return heard; }, kClockWait)) << "the quote did not come";
    drainEvents();

    const StockRef stock = StockUniverse::current().hkStockListMaps.values().at(1);
    ASSERT_NO_FATAL_FAILURE(chooseToBuy(stock->code, stock->id, kClockWait));
    TradeServer* trade = TradeServer::of(*server);
    auto* number = visibleAs<QLineEdit>(QStringLiteral("trade_buy_number"));
    ASSERT_NE(number, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !number->text().isEmpty(); }, kClockWait));

    // TWAP proposes the market's window: three minutes on from the market's minute.
    const QDateTime before = marketNow();
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("trade_buy_kind"), QStringLiteral("TWAP")));
    const QDateTime after = marketNow();
    auto* start = visibleAs<QPushButton>(QStringLiteral("trade_buy_algo_start"));
    ASSERT_NE(start, nullptr);
    const QStringList proposed{before.addSecs(180).toString(QStringLiteral("HH:mm")),
                               after.addSecs(180).toString(QStringLiteral("HH:mm"))};
    EXPECT_TRUE(proposed.contains(start->text())) << start->text().toStdString() << " is not the market's window";

    // The end picked by hand lands on the market's day.
    click(visible(QStringLiteral("trade_buy_algo_end")));
    QWidget* hour = waitFor(QStringLiteral("time_picker_hour"));
    ASSERT_NE(hour, nullptr) << "no time picker";
    type(hour, QStringLiteral("11"));
    type(visible(QStringLiteral("time_picker_minute")), QStringLiteral("30"));
    click(visible(QStringLiteral("time_picker_ok")));
    ASSERT_TRUE(waitUntil([&] { return visible(QStringLiteral("time_picker_ok")) == nullptr; }, kClockWait));
    EXPECT_EQ(visibleAs<QPushButton>(QStringLiteral("trade_buy_algo_end"))->text(), QStringLiteral("11:30"));

    // Under the bid, on the price steps: the slices rest, and the account pays for them.
    const QString priceText = QString::number(SeedQuotes::onStep(trade->quoteOf(stock->id)->bid * 0.95, stock->type), 'f',
                                              SeedQuotes::decimalsOf(stock->type));
    type(visible(QStringLiteral("trade_buy_price")), priceText);
    const QString startText = start->text();
    click(visible(QStringLiteral("trade_buy_order_button")));
    QWidget* ok = waitFor(QStringLiteral("algo_confirm_ok"), kClockWait);
    ASSERT_NE(ok, nullptr) << "the window was refused";
    click(ok);

    // The monitor lists it, waiting for its start on the market's day.
    QWidget* monitorTab = tab(QStringLiteral("trade_list_tabs"), QStringLiteral("算法单"));
    ASSERT_NE(monitorTab, nullptr);
    click(monitorTab);
    auto* table = qobject_cast<QTableView*>(waitFor(QStringLiteral("algo_table")));
    ASSERT_NE(table, nullptr);
    const QString day = marketNow().toString(QStringLiteral("yyyy-MM-dd "));
    const QString startStamp = day + startText;
    int row = -1;
    ASSERT_TRUE(waitUntil([&] { return (row = rowStarting(table, startStamp)) >= 0; }, kClockWait))
        << "no order starts at " << startStamp.toStdString();
    EXPECT_EQ(table->model()->index(row, kEndColumn).data().toString(), day + QStringLiteral("11:30"));
    EXPECT_EQ(table->model()->index(row, kStatusColumn).data().toString(), QStringLiteral("待执行"));

    // The market's clock passes the start; the refreshed monitor shows the order running.
    server->livePrices().runFrom(server->livePrices().now().addSecs(240));
    const auto status = [&] {
        const int at = rowStarting(table, startStamp);
        return at < 0 ? QString() : table->model()->index(at, kStatusColumn).data().toString();
    };
    click(visible(QStringLiteral("algo_refresh")));
    const QStringList running{QStringLiteral("执行中"), QStringLiteral("已完成")};
    EXPECT_TRUE(waitUntil([&] { return running.contains(status()); }, kClockWait)) << status().toStdString();
}

}  // namespace market_clock_e2e_test
}  // namespace
