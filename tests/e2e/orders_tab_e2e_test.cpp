// The orders tab under pushes, as a user meets them with a long list: an order pushed while the
// user aims at a row (a slice of an algorithmic order) reloads the list, and the order the user
// ticks and cancels is still the one under the pointer.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDateTime>
#include <QHash>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "common/stock_universe.h"
#include "dev_server.h"
#include "e2e/program_fixture.h"
#include "live_prices.h"
#include "seed_trade.h"
#include "trade_msg.pb.h"
#include "trade_server.h"

namespace {
namespace orders_tab_e2e_test {

constexpr int kOrdersTabWait = 15000;
// The orders tab's quantity and status columns.
constexpr int kAmountColumn = 7;
constexpr int kStatusColumn = 5;

class ProgramOrdersTab : public ProgramTest {
protected:
    // Records a resting order of the demo user on the trading server and pushes its change, as a
    // slice of an algorithmic order arrives. Each quantity is its own, so a row tells its order.
    qint64 placeByServer()
    {
        const qint64 quantity = 100 * (m_byQuantity.size() + 1);
        const qint64 orderNo =
            server->tradeAccount().placeOrder(m_stockId, 1, m_price, quantity, 0, server->livePrices().now());
        m_byQuantity.insert(quantity, orderNo);
        return orderNo;
    }
    void push(qint64 orderNo)
    {
        OrderInfo info;
        info.set_orderno(orderNo);
        info.set_orderstatus(1);
        TradeServer::of(*server)->sendFrame(ST_MSG_ORDER, 0, QByteArray::fromStdString(info.SerializeAsString()));
    }
    // The order of a shown row, told by its quantity; 0 for a row that is not one of ours.
    qint64 orderOfRow(QAbstractItemView* list, int row) const
    {
        QString text = list->model()->index(row, kAmountColumn).data().toString();
        return m_byQuantity.value(text.remove(QLatin1Char(',')).toLongLong(), 0);
    }
    // A row of ours that can be cancelled, in view, nearest to the middle of the list and not `other`.
    int rowToAim(QTableView* list, qint64 other) const
    {
        const int middle = list->rowAt(list->viewport()->height() / 2);
        for (int step = 0; step < list->model()->rowCount(); ++step) {
            for (const int row : {middle - step, middle + step}) {
                const qint64 orderNo = row >= 0 && row < list->model()->rowCount() ? orderOfRow(list, row) : 0;
                const QRect rect = list->visualRect(list->model()->index(row, 1));
                if (orderNo != 0 && orderNo != other && list->viewport()->rect().contains(rect)
                    && list->model()->index(row, kStatusColumn).data().toString() != QStringLiteral("撤单中"))
                    return row;
            }
        }
        return -1;
    }
    // "撤单", its confirmation, and the order that reached the trading server.
    qint64 cancelTicked()
    {
        TradeServer* trade = TradeServer::of(*server);
        const qsizetype before = trade->cancels().size();
        click(visible(QStringLiteral("order_cancel")));
        QWidget* yes = waitFor(QStringLiteral("trade_dialog_ok"), kOrdersTabWait);
        if (!yes) {
            ADD_FAILURE() << "nothing ticked to cancel";
            return 0;
        }
        click(yes);
        if (!waitUntil([&] { return trade->cancels().size() == before + 1; }, kOrdersTabWait)) {
            ADD_FAILURE() << "no cancel reached the trading server";
            return 0;
        }
        return trade->cancels().last().orderid();
    }

    qint64 m_stockId = 0;
    double m_price = 0;
    QHash<qint64, qint64> m_byQuantity;
};

TEST_F(ProgramOrdersTab, APushBetweenTheAimAndTheCancelCancelsTheOrderAimedAt)
{
    signIn();
    showPage(3);
    // More of today's orders than the tab shows at once.
    for (const StockRef& stock : StockUniverse::current().hkStockListMaps.values()) {
        if (const auto quote = TradeServer::of(*server)->quoteOf(stock->id)) {
            m_stockId = stock->id;
            m_price = quote->bid;
            break;
        }
    }
    ASSERT_NE(m_stockId, 0);
    qint64 last = 0;
    for (int i = 0; i < 30; ++i)
        last = placeByServer();
    push(last);

    QWidget* ordersTab = tab(QStringLiteral("trade_list_tabs"), QStringLiteral("委托"));
    ASSERT_NE(ordersTab, nullptr);
    click(ordersTab);
    auto* list = qobject_cast<QTableView*>(waitFor(QStringLiteral("order_list")));
    ASSERT_NE(list, nullptr);
    const auto listed = [&](int rows) {
        return waitUntil([&] { return list->model()->rowCount() == rows && orderOfRow(list, rows - 1) != 0; }, kOrdersTabWait);
    };
    int rows = 0;
    ASSERT_TRUE(waitUntil([&] { return (rows = list->model()->rowCount()) >= 30; }, kOrdersTabWait));
    drainEvents();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list fits its rows: nothing could move";
    // The user pages down to the orders of the last minutes, with the scroll bar.
    for (int i = 0; i < 80 && bar->value() < bar->maximum(); ++i)
        click(bar, QPoint(bar->width() / 2, bar->height() - 4));
    ASSERT_EQ(bar->value(), bar->maximum());

    // The press goes down on an order; a slice is pushed and the list reloads before the release.
    int row = rowToAim(list, 0);
    ASSERT_GE(row, 0);
    const qint64 pressed = orderOfRow(list, row);
    const QPoint at = rowCentre(list, row, 1);
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    push(placeByServer());
    ASSERT_TRUE(listed(++rows));
    drainEvents();
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
    EXPECT_EQ(cancelTicked(), pressed);
    // The cancel's own push settles the row before the next aim.
    ASSERT_TRUE(waitUntil([&] {
        const int shown = list->model()->rowCount();
        for (int r = 0; r < shown; ++r) {
            if (orderOfRow(list, r) == pressed)
                return list->model()->index(r, kStatusColumn).data().toString() != QStringLiteral("撤单中");
        }
        return false;
    }, kOrdersTabWait));
    drainEvents();

    // The pointer rests on another order; a slice is pushed; then the click.
    row = rowToAim(list, pressed);
    ASSERT_GE(row, 0);
    const qint64 aimed = orderOfRow(list, row);
    const QPoint over = rowCentre(list, row, 1);
    QTest::mouseMove(list->viewport(), over);
    drainEvents();
    push(placeByServer());
    ASSERT_TRUE(listed(++rows));
    drainEvents();
    click(list->viewport(), over);
    EXPECT_EQ(cancelTicked(), aimed);
}

}  // namespace orders_tab_e2e_test
}  // namespace
