// The algorithmic-order dialogs and the monitor tab as a user sees them: what each dialog answers,
// the confirmation's rows by kind, the slice warning's number, the picker's time, the monitor's
// links and keys in a plain window, and screenshots in dark Chinese and light English.
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "dialog/trade/trade_algorithm/algo_order_dialog.h"
#include "dialog/trade/trade_algorithm/algo_time_picker.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_detail_page.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"
#include "dialog/trade/trade_algorithm/trade_num_warn.h"
#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/main/main_logic.h"
#include "pages/trade/algo/algo_tool.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_buy_view.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "pages/trade/trade_new/trade_new_sell_view.h"
#include "pages/trade/algo/algo_routes.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "seed_trade.h"
#include "services/api/trade_order_api.h"
#include "pages/trade/order_view_fixture.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/database/db_manager.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/translation/translator.h"
#include "widgets/my_alert_button_page.h"

namespace {
namespace algo_order_view_test {

// Drives the order dialogs, the monitor page and both order forms through real clicks and keys,
// then reads the answers, labels and form state they leave behind. Each test repeats its checks in
// dark Chinese and in light English, setting the pairing before it builds any widget of that pass.
// The dialogs are fed hand-made models, while the monitor and the forms need a signed-in demo user
// and talk to the test server, so those tests wait for a state to arrive before they check it.
// Widgets are found by object name, which makes these names part of what the tests fix.
const QString kQuery = QStringLiteral("ZadovodAvuVUD/algo/algoQuery");

class AlgoOrderView : public StartedViewTest {
protected:
    // The locale is set through a static call and the last pass of every loop leaves it on
    // English, so it goes back to Chinese here; otherwise the next test in the process would start
    // in the wrong language.
    void TearDown() override
    {
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    // Builds the texts a dialog gets, for kind 3 as a Trigger order and for any other kind as
    // TWAP. The texts are translated during the call, so call it after pairing(); a second call
    // under the same pairing gives equal texts, which the price check relies on.
    static AlgoDialogModel model(int kind)
    {
        AlgoDialogModel m;
        m.typeIndex = kind;
        m.typeText = kind == 3 ? QStringLiteral("Trigger") : QStringLiteral("TWAP");
        m.stockName = QStringLiteral("长和");
        m.stockCode = QStringLiteral("00001");
        m.directionText = QStringLiteral("（") + Translator::tr(QStringLiteral("买")) + QStringLiteral("）");
        // A Trigger order carries a typed price, a TWAP order a rival level, so the two kinds
        // cover both forms of the price text.
        m.priceText = kind == 3 ? QStringLiteral("45.500") : Translator::tr(QStringLiteral("对手二档"));
        m.numText = QStringLiteral("12,000") + Translator::tr(QStringLiteral("股"));
        m.amountText = QStringLiteral("45.500 × 12,000 HKD ");
        // For other kinds both trigger texts keep their defaults.
        if (kind == 3) {
            m.triggerText = Translator::tr(QStringLiteral("大于等于"));
            m.triggerPriceText = QStringLiteral("45.000");
        }
        return m;
    }

    // Reads a label by object name. A missing label gives "<missing>" instead of a null
    // dereference, so the comparison fails with a readable text and the rest of the test still
    // runs.
    template <class Dialog>
    static QString text(Dialog* d, const char* name)
    {
        auto* l = d->template findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing>");
    }
};

TEST_F(AlgoOrderView, DialogsAnswerOnlyTheirConfirmButtonAndShowTheirValues)
{
    for (const bool lightEnglish : {false, true}) {
        SCOPED_TRACE(lightEnglish ? "light en" : "dark zh");
        // Must come before the models and dialogs of the pass, because model() and the expected
        // texts are translated at the moment they are asked for.
        pairing(lightEnglish);
        const QString suffix = lightEnglish ? QStringLiteral("_light_en") : QStringLiteral("_dark_zh");

        // The confirmation: the trigger row only for a Trigger order; "确定" answers true.
        for (const int kind : {1, 3}) {
            AlgoOrderDialog dialog(model(kind), kind == 1);
            dialog.show();
            drainEvents();
            // Compares presence with kind, so it checks both directions at once: for kind 1 the
            // label must not exist at all, and merely hiding it would fail.
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("algo_confirm_trigger")) != nullptr, kind == 3);
            EXPECT_EQ(text(&dialog, "algo_confirm_price"), model(kind).priceText);
            EXPECT_EQ(text(&dialog, "algo_confirm_type_label"), Translator::tr(QStringLiteral("算法类型")) + QStringLiteral(" : "));
            // The stock's caption carries its own separator.
            EXPECT_EQ(text(&dialog, "algo_confirm_stock_label"), Translator::tr(QStringLiteral("交易品种")));
            // The width is the same for both kinds and both languages, so longer English texts
            // must not widen the dialog.
            EXPECT_EQ(dialog.width(), 400);
            // Taken before the click, while the dialog is still open and unanswered.
            saveScreenshot(&dialog, QStringLiteral("algo_confirm_%1%2").arg(kind == 3 ? "trigger" : "twap", suffix));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("algo_confirm_ok")), Qt::LeftButton);
            EXPECT_EQ(dialog.answerValue(), QVariant(true));
        }
        AlgoOrderDialog cancelled(model(1), false);
        cancelled.show();
        QTest::mouseClick(cancelled.findChild<QPushButton*>(QStringLiteral("algo_confirm_cancel")), Qt::LeftButton);
        // Cancelling leaves an invalid QVariant, not a stored false, so a caller has to test for
        // validity before it reads the value.
        EXPECT_FALSE(cancelled.answerValue().isValid());

        // The slice warning fills the plain number.
        TradeNumWarn warn(300000);
        warn.show();
        drainEvents();
        // The digits must stand together: a grouped "300,000" would not contain "300000" and would
        // fail.
        EXPECT_TRUE(text(&warn, "num_warn_message").contains(QStringLiteral("300000"))) << text(&warn, "num_warn_message").toStdString();
        saveScreenshot(&warn, QStringLiteral("algo_num_warn") + suffix);

        // The picker shows two digits each, as a clock does (09 : 01, not 9 : 1), also as the
        // arrow keys wrap a field, and answers the time it shows.
        AlgoTimePicker picker(QTime(9, 1));
        picker.show();
        drainEvents();
        auto* hour = picker.findChild<QSpinBox*>(QStringLiteral("time_picker_hour"));
        auto* minute = picker.findChild<QSpinBox*>(QStringLiteral("time_picker_minute"));
        EXPECT_EQ(hour->text(), QStringLiteral("09"));
        EXPECT_EQ(minute->text(), QStringLiteral("01"));
        // Two steps down from 01 pass through 00 and wrap to 59. Stopping at 00 would fail the
        // second check, and showing "0" would fail the first.
        QTest::keyClick(minute, Qt::Key_Down);
        EXPECT_EQ(minute->text(), QStringLiteral("00"));
        QTest::keyClick(minute, Qt::Key_Down);
        EXPECT_EQ(minute->text(), QStringLiteral("59"));
        // The hour stays at 9 from the constructor, so the expected answer is 09:45, a mix of an
        // untouched field and a changed one.
        minute->setValue(45);
        saveScreenshot(&picker, QStringLiteral("algo_time_picker") + suffix);
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("time_picker_ok")), Qt::LeftButton);
        // The answer is decoded by the route's own helper, so the test does not depend on how the
        // time is packed into the QVariant.
        EXPECT_EQ(AlgoTimePickerRoute::picked(picker.answerValue()), QTime(9, 45));

        // The stop questions keep their Chinese texts in every language.
        TradeAlgorithmOver over(true);
        over.show();
        drainEvents();
        // The expected text is a plain literal, not passed through Translator::tr, so the light
        // English pass fails if the message gets translated.
        EXPECT_TRUE(text(&over, "algo_stop_message").startsWith(QStringLiteral("终止并撤单后")));
        saveScreenshot(&over, QStringLiteral("algo_stop_revocation") + suffix);
        // Closing the question counts as no answer, the same invalid QVariant as cancelling the
        // confirmation.
        QTest::mouseClick(over.findChild<QPushButton*>(QStringLiteral("algo_stop_close")), Qt::LeftButton);
        EXPECT_FALSE(over.answerValue().isValid());

        // The details: trigger rows only for a Trigger order.
        TradeAlgorithmDetail row;
        row.id = 501;
        row.algoName = QStringLiteral("Trigger");
        row.name = QStringLiteral("长和");
        row.code = QStringLiteral("00001");
        row.tradeTypeName = QStringLiteral("买");
        // The quantity arrives as bare digits and the page does the grouping, 12000 to 12,000; the
        // trigger price is shown as it came.
        row.num = QStringLiteral("12000");
        row.triggerCondition = QStringLiteral(">=");
        row.triggerPrice = QStringLiteral("45.000");
        row.statusName = QStringLiteral("运行中");
        TradeAlgorithmDetailPage detail(row);
        detail.show();
        drainEvents();
        EXPECT_EQ(text(&detail, "detail_num"), QStringLiteral("12,000"));
        EXPECT_EQ(text(&detail, "detail_trigger_price"), QStringLiteral("45.000"));
        saveScreenshot(&detail, QStringLiteral("algo_detail") + suffix);
        // A buy reads in the buy colour, in whatever words the server calls it.
        const std::pair<QString, bool> sides[] = {{QStringLiteral("买"), true},    {QStringLiteral("买入"), true},
                                                  {QStringLiteral("Buy"), true},   {QStringLiteral("卖出"), false},
                                                  {QStringLiteral("Sell"), false}};
        // Each wording is put into a copy, so the row itself keeps its values for the TWAP page
        // further down.
        for (const auto& [side, buy] : sides) {
            TradeAlgorithmDetail sided = row;
            sided.tradeTypeName = side;
            TradeAlgorithmDetailPage page(sided);
            // The colour is read from the label's palette, so a page that coloured its text by
            // other means would not be seen here. The value is opaque ARGB: a sell must have
            // exactly this colour and a buy any other one, in both themes.
            const QRgb drawn = page.findChild<QLabel*>(QStringLiteral("detail_side"))->palette().color(QPalette::WindowText).rgba();
            EXPECT_EQ(drawn != 0xFF27BB81u, buy) << side.toStdString();
        }
        // Just the name changes and the trigger fields stay filled, so the page has to leave the
        // rows out by the order's kind, not because their values are empty.
        row.algoName = QStringLiteral("TWAP");
        // Never shown: the labels exist as soon as the constructor has run, which is enough for a
        // lookup by name.
        TradeAlgorithmDetailPage twap(row);
        EXPECT_EQ(twap.findChild<QLabel*>(QStringLiteral("detail_trigger_price")), nullptr);
        EXPECT_EQ(twap.findChild<QLabel*>(QStringLiteral("detail_trigger_condition")), nullptr);
    }
}

TEST_F(AlgoOrderView, TheMonitorListsLinksAndMovesWithTheKeys)
{
    // The stored user has to be there before signInDemo() runs.
    SignedInUser::storeDemo();
    signInDemo();
    // Three orders of the demo user, as the form places them.
    for (int kind = 1; kind <= 3; ++kind) {
        AlgoOrderModel order;
        order.algoType = kind;
        // Despite its name, this field carries the stock's id as text, here that of the first Hong
        // Kong stock in the loaded list.
        order.name = QString::number(StockUniverse::current().hkStockListMaps.values().first()->id);
        // Tomorrow's date keeps the window ahead of the clock at whatever hour the test runs.
        const QString day = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        order.startTime = day + QStringLiteral(" 10:00");
        order.endTime = day + QStringLiteral(" 11:00");
        order.price = QStringLiteral("1.00");
        order.num = QStringLiteral("12000");
        if (kind == 3) {
            order.trigger = QStringLiteral(">=");
            order.triggerPrice = QStringLiteral("1.00");
        }
        QObject context;
        bool done = false;
        // Success and failure both end the wait, so a refused order is not noticed here but in the
        // later check of the last row. The callbacks write to a local of this loop pass, hence the
        // wait before the pass ends.
        TradeOrderApi::algoOrderTrade(&context, order, [&](const BaseResponse&) { done = true; }, [&](const BaseResponse&) { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    for (const bool lightEnglish : {false, true}) {
        SCOPED_TRACE(lightEnglish ? "light en" : "dark zh");
        pairing(lightEnglish);
        QWidget window;
        window.resize(1200, 260);
        auto* page = new TradeAlgorithmPage(&window);
        // There is no layout in the plain window, so the page has to be given its size by hand.
        page->resize(window.size());
        window.show();
        // Asks the server afresh on each call and with the present time, so the expected count
        // follows the server's own list instead of a number fixed here. Kind 0 stands for all
        // kinds.
        const auto serverRows = [this](int kind) {
            return int(server->tradeAccount().algoOrders(kind, QDateTime::currentDateTime()).size());
        };
        ASSERT_TRUE(waitUntil([&] { return page->logic().state().algoList.size() == serverRows(0); }));
        drainEvents();
        auto* table = page->findChild<QTableView*>(QStringLiteral("algo_table"));
        ASSERT_EQ(table->model()->rowCount(), serverRows(0));
        // The last row is one of the orders placed above: 12,000 shares, grouped.
        EXPECT_EQ(page->logic().state().algoList.last().num, QStringLiteral("12000"));
        // Column 5 shows the quantity. The state keeps the raw "12000" checked above and the table
        // model adds the comma for display.
        EXPECT_EQ(table->model()->data(table->model()->index(serverRows(0) - 1, 5)).toString(), QStringLiteral("12,000"));

        // Down with the focus on the tab highlights the first row.
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Down);
        drainEvents();
        EXPECT_TRUE(page->logic().state().algoList[0].selected);
        saveScreenshot(&window, QStringLiteral("algo_monitor") + (lightEnglish ? QStringLiteral("_light_en") : QStringLiteral("_dark_zh")));

        // "TWAP" narrows the list.
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("algo_kind_1")), Qt::LeftButton);
        // With one order of each kind placed, the TWAP count is smaller than the full count, so
        // the old list cannot satisfy this wait.
        ASSERT_TRUE(waitUntil([&] { return page->logic().state().algoList.size() == serverRows(1); }));
        // Compares the start of the raw body, so the filter must be the first field as well as
        // having the value 1.
        EXPECT_TRUE(server->lastRequest(kQuery).body.startsWith(R"({"algoType":1,)"));
    }
}

// Asks whether the widget would show once the window is shown, counting hidden parents in between.
// A null widget counts as not shown, so callers can pass a lookup straight in.
bool shownIn(const QWidget* widget, const QWidget* window)
{
    return widget && widget->isVisibleTo(window);
}

TEST_F(AlgoOrderView, BothFormsOpenTheOrderKindsAndShowTheRowsOfTheChosenKind)
{
    SignedInUser::storeDemoWithOpenTradeAccount();
    signInDemo();
    DBUser user = DBManager::getInstance().getUser();
    // The right to trade algorithmically is written to the stored user before any form is built;
    // the kind selector depends on it.
    user.algorithmState = 1;
    ASSERT_EQ(DBManager::getInstance().saveUserByDBUser(user), 1);
    // The registry takes ownership and returns a plain pointer, which the test merely borrows. The
    // forms are built after the account's HKD assets have arrived.
    MainLogic* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    ASSERT_TRUE(waitUntil([main] { return main->state().hkdAsset.has_value(); }));
    const StockRef stock = StockUniverse::current().hkStockListMaps.values().first();
    for (const bool lightEnglish : {false, true}) {
        for (const bool buy : {true, false}) {
            SCOPED_TRACE(std::string(lightEnglish ? "light en " : "dark zh ") + (buy ? "buy" : "sell"));
            pairing(lightEnglish);
            const QString side = buy ? QStringLiteral("trade_buy") : QStringLiteral("trade_sell");
            // The return type is spelled out because with Qt's string builder the + can yield a
            // temporary expression holding references, not a QString.
            const auto name = [&side](const char* part) -> QString { return side + QLatin1String(part); };
            QWidget host;
            host.resize(600, 453);
            // The two pages share no type the conditional operator could find by itself, so one
            // branch is cast to the base class; the logic lookup below does the same.
            QWidget* page = buy ? static_cast<QWidget*>(new TradeNewBuyPage(&host)) : new TradeNewSellPage(&host);
            page->resize(host.size());
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            drainEvents();
            // Looked up after the page is built, and by the side under test, so the state read
            // below belongs to this very form.
            TradeNewFormLogic* logic = buy ? static_cast<TradeNewFormLogic*>(ControllerRegistry::instance().find<TradeNewBuyLogic>())
                                           : ControllerRegistry::instance().find<TradeNewSellLogic>();
            ASSERT_NE(logic, nullptr);
            logic->clickStock(stock->innerCode);
            // The form has the stock's data once changeModel is set; choosing a kind earlier would
            // test a form without a stock.
            ASSERT_TRUE(waitUntil([&] { return logic->tradeForm().changeModel.has_value(); }));
            drainEvents();
            auto* rows = page->findChild<QWidget*>(name("_algo_rows"));
            auto* search = page->findChild<QWidget*>(name("_search"));
            auto* price = page->findChild<QLineEdit*>(name("_price"));
            ASSERT_TRUE(rows && search && price);
            EXPECT_FALSE(shownIn(rows, &host));

            // The order-kind selector opens for a user with algorithmic trading; TWAP shows the
            // window and the price kind, under the stock search.
            tapSelector(page, name("_kind"));
            pickInPop(QStringLiteral("TWAP"));
            EXPECT_EQ(logic->tradeForm().typeIndex, 1);
            EXPECT_TRUE(shownIn(rows, &host));
            // The two widgets may have different parents, so both top edges are mapped into the
            // host before they are compared.
            EXPECT_GT(rows->mapTo(&host, QPoint()).y(), search->mapTo(&host, QPoint()).y());
            EXPECT_EQ(page->findChild<QPushButton*>(name("_algo_start"))->text(),
                      AlgoTool::formatTime(logic->tradeForm().startTime));
            EXPECT_FALSE(shownIn(page->findChild<QWidget*>(name("_algo_trigger_price")), &host));
            EXPECT_TRUE(shownIn(price, &host));
            EXPECT_FALSE(shownIn(page->findChild<QWidget*>(name("_algo_rival")), &host));

            // A market price puts the rival level where the price field stood.
            const int priceMiddle = price->mapTo(&host, price->rect().center()).y();
            tapSelector(page, name("_algo_price_kind"));
            pickInPop(Translator::tr(QStringLiteral("市价")));
            auto* rival = page->findChild<MyAlertButtonPage*>(name("_algo_rival"));
            ASSERT_NE(rival, nullptr);
            EXPECT_TRUE(shownIn(rival, &host));
            EXPECT_FALSE(shownIn(price, &host));
            // Centres are compared, not tops, since the two widgets may differ in height; three
            // pixels of difference are allowed.
            EXPECT_NEAR(rival->mapTo(&host, rival->rect().center()).y(), priceMiddle, 3);
            tapSelector(page, name("_algo_rival"));
            pickInPop(Translator::tr(QStringLiteral("对手二档")));
            // The index counts from zero, so the second rival level is 1.
            EXPECT_EQ(logic->tradeForm().marketIndex, 1);
            EXPECT_EQ(rival->shownText(), Translator::tr(QStringLiteral("对手二档")));
            const QString suffix = lightEnglish ? QStringLiteral("_light_en") : QStringLiteral("_dark_zh");
            saveScreenshot(&host, QStringLiteral("algo_%1_form_twap_market").arg(buy ? "buy" : "sell") + suffix);

            // Trigger: the trigger row with its drop arrow and hint, the price kind locked, the
            // price field back; Tab from the code goes to the trigger price.
            tapSelector(page, name("_kind"));
            pickInPop(QStringLiteral("Trigger"));
            auto* trigger = page->findChild<QLineEdit*>(name("_algo_trigger_price"));
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(shownIn(trigger, &host));
            EXPECT_EQ(trigger->placeholderText(), Translator::tr(QStringLiteral("触发价")));
            EXPECT_TRUE(page->findChild<MyAlertButtonPage*>(name("_algo_condition"))->showsArrow());
            // The missing arrow is how a locked selector shows itself, in contrast to the
            // condition selector on the line above.
            EXPECT_FALSE(page->findChild<MyAlertButtonPage*>(name("_algo_price_kind"))->showsArrow());
            EXPECT_TRUE(shownIn(price, &host));
            // The same widget as search above, taken as a line edit this time because it has to
            // receive keys.
            QLineEdit* code = page->findChild<QLineEdit*>(name("_search"));
            ASSERT_NE(code, nullptr);
            code->setFocus();
            QTest::keyClick(code, Qt::Key_Tab);
            EXPECT_TRUE(trigger->hasFocus());
            QTest::keyClicks(trigger, QStringLiteral("1.2345"));
            // Three decimals are kept and the fourth is dropped: typing 1.2345 leaves 1.234 in the
            // form.
            EXPECT_EQ(logic->tradeForm().triggerPriceText, QStringLiteral("1.234"));
            // And on from the trigger price to the price.
            QTest::keyClick(trigger, Qt::Key_Tab);
            EXPECT_TRUE(price->hasFocus());
            saveScreenshot(&host, QStringLiteral("algo_%1_form_trigger").arg(buy ? "buy" : "sell") + suffix);

            // Back to a limit order: the rows go.
            tapSelector(page, name("_kind"));
            pickInPop(Translator::tr(QStringLiteral("限价单")));
            EXPECT_FALSE(shownIn(rows, &host));
            // Deleted while the host still lives; a child takes itself off its parent, so the host
            // does not delete it twice. Draining events then lets deferred work finish before the
            // next form is built.
            delete page;
            drainEvents();
        }
    }
    // The manager is a singleton that outlives this test, so its connection is closed explicitly.
    MQManager::getInstance().close();
}

}  // namespace algo_order_view_test
}  // namespace
