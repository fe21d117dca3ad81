// A figure pasted into the order form as a user pastes it: one that is no quantity, or one past
// the largest, is refused with a word that says which and the field keeps what it held, so the
// order that goes out carries the quantity the user sees, never the pasted digits run together.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "common/stock_universe.h"
#include "dev_server.h"
#include "e2e/program_fixture.h"
#include "seed_quotes.h"
#include "support/shown_toast.h"
#include "trade_server.h"

namespace {
namespace order_paste_e2e_test {

constexpr int kPasteWait = 15000;

using ProgramOrderPaste = ProgramTest;

TEST_F(ProgramOrderPaste, AQuantityPastedWithAPointOrTooLargeIsRefusedAndTheOrderCarriesWhatTheFieldShows)
{
    signIn();
    showPage(3);
    const StockRef stock = StockUniverse::current().hkStockListMaps.values().at(1);
    ASSERT_NO_FATAL_FAILURE(chooseToBuy(stock->code, stock->id, kPasteWait));
    TradeServer* trade = TradeServer::of(*server);
    auto* price = visibleAs<QLineEdit>(QStringLiteral("trade_buy_price"));
    auto* number = visibleAs<QLineEdit>(QStringLiteral("trade_buy_number"));
    ASSERT_TRUE(price && number);
    ASSERT_TRUE(waitUntil([&] { return !visible(QStringLiteral("trade_buy_order_button"))->isHidden(); }, kPasteWait));
    // Under the bid, on the price steps, so that the order rests.
    const QString priceText = QString::number(SeedQuotes::onStep(trade->quoteOf(stock->id)->bid * 0.95, stock->type), 'f',
                                              SeedQuotes::decimalsOf(stock->type));
    type(price, priceText);
    // The form starts the quantity at one trading unit of the stock.
    ASSERT_TRUE(waitUntil([&] { return !number->text().isEmpty(); }, kPasteWait));
    const QString quantity = number->text();

    // The user copied "500.5" from elsewhere, selects the quantity and pastes it with Ctrl+V.
    QGuiApplication::clipboard()->setText(QStringLiteral("500.5"));
    click(number);
    ASSERT_TRUE(number->hasFocus());
    QTest::keyClick(number->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(number->window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    drainEvents();
    EXPECT_EQ(number->text(), quantity);
    EXPECT_TRUE(waitUntil([] {
        return shownToastText() == QStringLiteral("粘贴的内容未填入：请粘贴不带正负号和小数的整数");
    }, kPasteWait)) << shownToastText().toStdString();

    // One past the largest quantity is a whole number, yet too large for the field: it says so.
    QGuiApplication::clipboard()->setText(QStringLiteral("9,223,372,036,854,775,808"));
    QTest::keyClick(number->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(number->window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    drainEvents();
    EXPECT_EQ(number->text(), quantity);
    EXPECT_TRUE(waitUntil([] { return shownToastText() == QStringLiteral("数字超出此栏可填入的范围，未填入"); }, kPasteWait))
        << shownToastText().toStdString();

    // The order goes out with the quantity the field shows.
    const qsizetype ordersBefore = trade->orders().size();
    click(visible(QStringLiteral("trade_buy_order_button")));
    QWidget* ok = waitFor(QStringLiteral("confirm_ok"));
    ASSERT_NE(ok, nullptr) << "no confirmation";
    click(ok);
    ASSERT_TRUE(waitUntil([&] { return trade->orders().size() == ordersBefore + 1; }, kPasteWait));
    EXPECT_EQ(trade->orders().last().stockid(), stock->id);
    EXPECT_EQ(QString::number(trade->orders().last().orderqty()), QString(quantity).remove(QLatin1Char(',')));
    for (const auto& order : trade->orders())
        EXPECT_NE(order.orderqty(), 5005);
}

}  // namespace order_paste_e2e_test
}  // namespace
