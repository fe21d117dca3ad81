// The trade screen's buy and sell forms hosted in a plain window, over real logic against the
// devserver: the input rules of the stepper fields, the code search, the keys through a whole
// buy form, a limit order placed end to end over the trading socket, and the screenshots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/field_input_rule.h"
#include "common/controls/figure_carriage.h"
#include "common/stock_search.h"
#include "dialog/trade/trade_algorithm/algo_time_picker.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/order_view_fixture.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/trade_new_buy_view.h"
#include "pages/trade/trade_new/trade_new_sell_view.h"
#include "pages/trade/trade_new/view/limit_form_view.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "support/screenshot.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"
#include "widgets/trade_confirm_buy_sell.h"

namespace {
namespace order_form_view_test {

TEST(AddSubButtonPageTest, EditsKeepToTheInputRulesOfPricesAndQuantities)
{
    struct Case {
        int decimals;
        QString typed;
        QString kept;
    };
    const QList<Case> cases{
        {3, QStringLiteral("1.2345"), QStringLiteral("1.234")},  // a fourth decimal is refused
        {3, QStringLiteral("."), QStringLiteral("0.")},          // a leading point is completed
        {3, QStringLiteral("1.2.3"), QStringLiteral("1.23")},    // a second point is refused
        {2, QStringLiteral("9.999"), QStringLiteral("9.99")},
        {3, QStringLiteral("a-b"), QString()},                   // no digit, nothing taken
        {0, QStringLiteral("05"), QStringLiteral("0")},          // a leading zero stays alone
        {0, QStringLiteral("1a2.3"), QStringLiteral("123")},     // a quantity takes digits only
        {0, QString(25, QLatin1Char('7')), QString(19, QLatin1Char('7'))},  // within 64 bits
    };
    for (const Case& c : cases) {
        QStringList seen;
        AddSubButtonPage page(QStringLiteral("field"), QStringLiteral("交易价格"), QStringLiteral("买入价"), c.decimals,
                              FigureCarriage::Number, [&seen](const QString& text) { seen.append(text); }, {});
        QTest::keyClicks(page.field(), c.typed);
        EXPECT_EQ(page.field()->text(), c.kept) << c.typed.toStdString();
        // The form hears every change and ends with what the field holds.
        EXPECT_EQ(seen.isEmpty() ? QString() : seen.last(), c.kept) << c.typed.toStdString();
    }
    // Plus and minus report their direction.
    QList<bool> steps;
    AddSubButtonPage page(QStringLiteral("field"), QStringLiteral("交易数量"), QStringLiteral("买入量"), 0, FigureCarriage::Number, {},
                          [&steps](bool up) { steps.append(up); });
    QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("field_plus")), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("field_minus")), Qt::LeftButton);
    EXPECT_EQ(steps, (QList<bool>{true, false}));
}

TEST(LimitFormViewTest, MarginRatioShowsDecimalsOnlyWithAFraction)
{
    const QList<QPair<double, QString>> cases{
        {50, QStringLiteral("50")},
        {12.5, QStringLiteral("12.50")},
        {0.3 * 100, QStringLiteral("30")},  // 30.000000000000004 as the rules give it
        {0, QStringLiteral("0")},
        {33.333, QStringLiteral("33.33")},
    };
    for (const auto& [percent, text] : cases)
        EXPECT_EQ(LimitFormView::percentText(percent), text) << percent;
}

class TradeFormView : public OrderViewTest {
protected:
    void SetUp() override
    {
        OrderViewTest::SetUp();
        if (HasFatalFailure())
            return;
        // The forms themselves sit in a plain window, as the trade screen will host them.
        host = std::make_unique<QWidget>();
        host->setObjectName(QStringLiteral("trade_form_host"));
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 0, 0, 0);
        buy = new TradeNewBuyPage(host.get());
        sell = new TradeNewSellPage(host.get());
        column->addWidget(buy);
        column->addWidget(sell);
        host->resize(600, 860);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        drainEvents();
        overlay.toasts.clear();
    }

    void TearDown() override
    {
        SocketManager::getInstance().resetForTest();
        host.reset();
        OrderViewTest::TearDown();
    }

    // A stock of `type` (1 Hong Kong, 3 mainland, 0 any) that the trading server quotes or, with
    // `quoted` false, one it takes no orders for.
    StockRef stockOf(int type, bool quoted = true)
    {
        TradeServer* trade = TradeServer::of(*server);
        for (const StockRef& stock : StockUniverse::current().stockListMaps.values()) {
            if ((type == 0 || stock->type == type) && stock->category.value_or(0) == 1
                && bool(trade->quoteOf(stock->id)) == quoted)
                return stock;
        }
        ADD_FAILURE() << "no stock of type " << type;
        return nullptr;
    }

    template <class Page>
    static QLineEdit* field(Page* page, const QString& name)
    {
        auto* found = page->template findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    static bool loaded(const LimitFormLogic& logic)
    {
        return logic.form().changeModel.has_value() && !logic.form().tradeNumText.isEmpty();
    }

    TradeConfirm* waitForConfirmation()
    {
        TradeConfirm* confirm = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            confirm = appWindow->findChild<TradeConfirm*>();
            return confirm && confirm->isVisible();
        }));
        return confirm;
    }

    std::unique_ptr<QWidget> host;
    TradeNewBuyPage* buy = nullptr;
    TradeNewSellPage* sell = nullptr;
};

TEST_F(TradeFormView, CodeSearchListsCodeThenNameThenPinyinMatchesAndAPickLoadsTheStock)
{
    QLineEdit* search = field(buy, QStringLiteral("trade_buy_search"));
    auto* pop = buy->findChild<SearchCodePopView*>();
    ASSERT_NE(pop, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("00"));
    // The main window's rule, passes and duplicates included, is what the drop-down lists.
    const QList<StockRef> expected = searchStocks(QStringLiteral("00"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(pop->shown(), expected);
    EXPECT_EQ(buy->logic().state().searchList, expected);
    ASSERT_NE(pop->popup(), nullptr);
    EXPECT_TRUE(pop->popup()->isVisible());
    EXPECT_EQ(pop->popup()->height(), SearchCodePopView::kPopHeight);

    // Upper-case letters find the same stocks as lower-case ones.
    const QString name = expected.first()->name;
    search->clear();
    QTest::keyClicks(search, QStringLiteral("AB"));
    const QList<StockRef> upper = pop->shown();
    search->clear();
    QTest::keyClicks(search, QStringLiteral("ab"));
    EXPECT_EQ(pop->shown(), upper);

    // Nothing found: the apology fills the full drop-down.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("qqzzxxvv"));
    EXPECT_TRUE(pop->shown().isEmpty());
    auto* empty = pop->popup()->findChild<QLabel*>(QStringLiteral("trade_buy_search_empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("抱歉，未能找到相关结果"));
    EXPECT_EQ(pop->popup()->height(), SearchCodePopView::kPopHeight);

    // A pick loads the stock, and the field shows its name with the code at its right end.
    const StockRef stock = stockOf(1);
    QSignalSpy chosen(buy, &TradeNewBuyPage::stockChosen);
    search->clear();
    QTest::keyClicks(search, stock->code);
    const int row = int(pop->shown().indexOf(stock));
    ASSERT_GE(row, 0);
    auto* list = pop->popup()->findChild<QAbstractItemView*>(QStringLiteral("trade_buy_search_list"));
    ASSERT_NE(list, nullptr);
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(waitUntil([&] { return loaded(buy->logic()); }));
    drainEvents();
    EXPECT_EQ(buy->logic().state().stockInfo, stock);
    EXPECT_EQ(search->text(), stock->name);
    auto* code = buy->findChild<QLabel*>(QStringLiteral("trade_buy_search_code"));
    EXPECT_TRUE(code->isVisible());
    EXPECT_EQ(code->text(), stock->code);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(pop->popup()->isVisible());
}

TEST_F(TradeFormView, KeysWalkAWholeBuyFormFromTheSearchToTheConfirmation)
{
    const StockRef stock = stockOf(1);
    QLineEdit* search = field(buy, QStringLiteral("trade_buy_search"));
    search->setFocus();
    QTest::keyClicks(search, stock->code);
    const StockRef first = buy->logic().state().searchList.value(0);
    ASSERT_NE(first, nullptr);
    // Enter takes the first suggestion and leaves the field.
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return loaded(buy->logic()); }));
    drainEvents();
    EXPECT_EQ(buy->logic().state().stockInfo, first);
    EXPECT_FALSE(search->hasFocus());
    const TradeNewBuyState& s = buy->logic().state();
    const qint64 hand = s.changeModel->handsNum;

    // Tab from the search field to the price, then to the quantity.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Tab);
    QLineEdit* price = field(buy, QStringLiteral("trade_buy_price"));
    EXPECT_TRUE(price->hasFocus());
    QTest::keyClick(price, Qt::Key_Tab);
    QLineEdit* number = field(buy, QStringLiteral("trade_buy_number"));
    EXPECT_TRUE(number->hasFocus());
    // Up adds a hand; the buying power follows every change.
    const qint64 before = BuyingPower::quantityOf(s.tradeNumText);
    QTest::keyClick(number, Qt::Key_Up);
    EXPECT_EQ(BuyingPower::quantityOf(s.tradeNumText), before + hand);
    // Tab from the quantity fills "全部", the whole buying power; then "1/2", "1/3", "1/4".
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_EQ(s.partIndex, 0);
    ASSERT_GT(s.canBuyCount, 0);
    EXPECT_EQ(s.tradeNumText, AppTool::formatMoney(BuyingPower::quickQuantity(s.canBuyCount, 0, hand)));
    drainEvents();
    EXPECT_EQ(number->text(), s.tradeNumText);
    for (int i = 1; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(s.partIndex, i);
    }
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("trade_buy_part_quarter"));
    EXPECT_EQ(s.tradeNumText, AppTool::formatMoney(BuyingPower::quickQuantity(s.canBuyCount, 3, hand)));
    // Tab on "1/4" opens the confirmation of that order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TradeConfirm* confirm = waitForConfirmation();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("confirm_quantity"))->text(),
              s.tradeNumText + Translator::tr(QStringLiteral("股")));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirm_cancel")), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(s.tradeNumText.isEmpty());
}

TEST_F(TradeFormView, ALimitOrderFromABookPriceReachesTheTradingServerAndARefusalKeepsTheInput)
{
    connectSocket();
    TradeServer* trade = TradeServer::of(*server);
    const StockRef stock = stockOf(1);
    stock->lastPrice = trade->quoteOf(stock->id)->bid;
    buy->setStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(buy->logic()) && stock->quote().askPrices.value(0) > 0; }));
    drainEvents();

    // A tap on ask level 1 puts its price into the field.
    auto* ask1 = buy->findChild<QWidget*>(QStringLiteral("trade_buy_book_ask_1"));
    ASSERT_NE(ask1, nullptr);
    const QString askText = ask1->findChild<QLabel*>(QStringLiteral("trade_buy_book_ask_1_price"))->text();
    QTest::mouseClick(ask1, Qt::LeftButton);
    drainEvents();
    QLineEdit* price = field(buy, QStringLiteral("trade_buy_price"));
    EXPECT_EQ(price->text(), askText);
    // The quantity as a user types it: one hand.
    const TradeNewBuyState& s = buy->logic().state();
    QLineEdit* number = field(buy, QStringLiteral("trade_buy_number"));
    number->selectAll();
    QTest::keyClicks(number, QString::number(s.changeModel->minValue));
    drainEvents();
    const QString quantity = number->text();
    const int ordersBefore = int(trade->orders().size());

    QTest::mouseClick(buy->findChild<QPushButton*>(QStringLiteral("trade_buy_order_button")), Qt::LeftButton);
    TradeConfirm* confirm = waitForConfirmation();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirm_ok")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("委托请求成功")); }));
    ASSERT_EQ(int(trade->orders().size()), ordersBefore + 1);
    EXPECT_EQ(trade->orders().last().stockid(), stock->id);
    EXPECT_EQ(trade->orders().last().orderdirection(), 1);
    EXPECT_EQ(trade->orders().last().orderqty(), BuyingPower::quantityOf(quantity));
    EXPECT_NEAR(trade->orders().last().orderprice(), askText.toDouble(), 1e-9);
    // Cleared for the next order, with the stock kept.
    drainEvents();
    EXPECT_TRUE(price->text().isEmpty());
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_EQ(field(buy, QStringLiteral("trade_buy_search"))->text(), stock->name);

    // A price ten times the market is refused by the server: its message shows, and price and
    // quantity stay for the user to correct.
    const QString farPrice = QString::number(askText.toDouble() * 10, 'f', 3);
    buy->logic().priceChange(farPrice);
    buy->logic().numberChange(QString::number(s.changeModel->minValue));
    drainEvents();
    ASSERT_GE(s.canBuyCount, s.changeModel->minValue) << "the demo cash buys a hand at that price";
    overlay.toasts.clear();
    QTest::mouseClick(buy->findChild<QPushButton*>(QStringLiteral("trade_buy_order_button")), Qt::LeftButton);
    confirm = waitForConfirmation();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirm_ok")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("委托价格偏离市价过大")); }));
    drainEvents();
    EXPECT_FALSE(overlay.toasts.contains(QStringLiteral("委托请求成功")));
    EXPECT_EQ(int(trade->orders().size()), ordersBefore + 2);
    EXPECT_EQ(price->text(), farPrice);
    EXPECT_EQ(number->text(), AppTool::formatMoney(s.changeModel->minValue));
}

TEST_F(TradeFormView, BothFormsWithAHongKongAndAMainlandStockInBothThemes)
{
    const StockRef hk = stockOf(1);
    const StockRef mainland = stockOf(3);
    for (bool lightEnglish : {false, true}) {
        pairing(lightEnglish);
        for (const StockRef& stock : {hk, mainland}) {
            buy->setStock(stock->innerCode);
            sell->setStock(stock->innerCode);
            ASSERT_TRUE(waitUntil([&] {
                return buy->logic().state().stockCodeText == stock->name && sell->logic().state().stockCodeText == stock->name
                       && loaded(buy->logic()) && loaded(sell->logic());
            }));
            drainEvents();
            // A mainland stock prices with two decimals, a Hong Kong one with three.
            const int decimals = stock->stockType.value_or(0) == 6 || stock->type != 3 ? 3 : 2;
            EXPECT_EQ(buy->logic().state().digitInt, decimals);
            // The QFII notice of a mainland stock shows its whole text, however tall the rows.
            for (QWidget* form : {static_cast<QWidget*>(buy), static_cast<QWidget*>(sell)}) {
                auto* warn = form->findChild<QLabel*>(form == buy ? QStringLiteral("trade_buy_warn") : QStringLiteral("trade_sell_warn"));
                ASSERT_NE(warn, nullptr);
                EXPECT_EQ(warn->isVisible(), stock == mainland);
                if (stock == mainland) {
                    EXPECT_GE(warn->height(), warn->heightForWidth(warn->width()));
                    EXPECT_GT(warn->height(), 2 * warn->fontMetrics().height());
                }
            }
            const QString name = QStringLiteral("trade_forms_%1_%2")
                                     .arg(stock == hk ? QStringLiteral("hk") : QStringLiteral("cn"),
                                          lightEnglish ? QStringLiteral("light_en") : QStringLiteral("dark_zh"));
            EXPECT_TRUE(saveScreenshot(host.get(), name));
        }
    }
}

TEST_F(TradeFormView, TheQfiiNoticeReadsWholeAtTheTradeScreensSize)
{
    const StockRef mainland = stockOf(3);
    for (bool lightEnglish : {false, true}) {
        // The forms are made in the look the user has, as the trade screen makes them, each as
        // large as the screen's order box gives it.
        host.reset();
        pairing(lightEnglish);
        host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        buy = new TradeNewBuyPage(host.get());
        sell = new TradeNewSellPage(host.get());
        column->addWidget(buy);
        column->addWidget(sell);
        host->resize(590, 2 * 410);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        buy->setStock(mainland->innerCode);
        sell->setStock(mainland->innerCode);
        ASSERT_TRUE(waitUntil([&] { return loaded(buy->logic()) && loaded(sell->logic()); }));
        drainEvents();
        for (QWidget* form : {static_cast<QWidget*>(buy), static_cast<QWidget*>(sell)}) {
            auto* warn = form->findChild<QLabel*>(form == buy ? QStringLiteral("trade_buy_warn") : QStringLiteral("trade_sell_warn"));
            ASSERT_NE(warn, nullptr);
            ASSERT_TRUE(warn->isVisible());
            // Every line of the notice, in its padding, inside the label and inside the rows' view.
            EXPECT_GE(warn->height(), warn->heightForWidth(warn->width())) << lightEnglish;
            auto* rows = qobject_cast<QAbstractScrollArea*>(warn->parentWidget()->parentWidget()->parentWidget());
            ASSERT_NE(rows, nullptr);
            const QRect shown(warn->mapTo(rows->viewport(), QPoint(0, 0)), warn->size());
            EXPECT_TRUE(rows->viewport()->rect().contains(shown)) << lightEnglish;
        }
        EXPECT_TRUE(saveScreenshot(host.get(), lightEnglish ? QStringLiteral("trade_forms_qfii_light_en")
                                                            : QStringLiteral("trade_forms_qfii_dark_zh")));
    }
}

TEST_F(TradeFormView, PastedFiguresAreTakenAsTheyReadOrRefusedInEveryOrderField)
{
    DBUser user = DBManager::getInstance().getUser();
    user.algorithmState = 1;
    ASSERT_EQ(DBManager::getInstance().saveUserByDBUser(user), 1);
    publish(EventAlgorithmSwitch{});
    drainEvents();
    // A Hong Kong stock: prices with three decimals. A Trigger order shows the trigger price too.
    const StockRef stock = stockOf(1);
    buy->setStock(stock->innerCode);
    sell->setStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(buy->logic()) && loaded(sell->logic()); }));
    drainEvents();
    ASSERT_EQ(buy->logic().tradeForm().digitInt, 3);
    tapSelector(buy, QStringLiteral("trade_buy_kind"));
    pickInPop(QStringLiteral("Trigger"));
    ASSERT_EQ(buy->logic().state().typeIndex, 3);

    struct Field {
        const char* name;
        int decimals;
        std::function<QString()> held;  // what the form's logic holds
    };
    const Field fields[] = {
        {"trade_buy_price", 3, [&] { return buy->logic().state().tradePriceText; }},
        {"trade_buy_number", 0, [&] { return buy->logic().state().tradeNumText; }},
        {"trade_buy_algo_trigger_price", 3, [&] { return buy->logic().tradeForm().triggerPriceText; }},
        {"trade_sell_price", 3, [&] { return sell->logic().state().tradePriceText; }},
        {"trade_sell_number", 0, [&] { return sell->logic().state().tradeNumText; }},
    };
    // The field is emptied and `typed` typed, then `pasted` pasted by Ctrl+V over the whole text
    // (`over`) or at the caret after it. The result as the field reads it without separators, for
    // a price and for a quantity; nullptr: refused, the field as it was.
    struct Case {
        const char* typed;
        bool over;
        const char* pasted;
        const char* price;
        const char* quantity;
    };
    const Case cases[] = {
        {"", false, "500.5", "500.5", nullptr},
        {"", false, "1,000.005", "1000.005", nullptr},
        {"", false, "1,000", "1000", "1000"},
        {"", false, " 2,500\n", "2500", "2500"},
        {"", false, "-5", nullptr, nullptr},
        {"", false, "+5", nullptr, nullptr},
        {"", false, "1e3", nullptr, nullptr},
        {"", false, "12.3456", nullptr, nullptr},
        {"", false, "1,00", nullptr, nullptr},
        {"", false, "10,00,000", nullptr, nullptr},
        {"", false, "1.2.3", nullptr, nullptr},
        {"", false, "\xef\xbc\x95\xef\xbc\x90", nullptr, nullptr},  // full-width "50"
        {"", false, "HKD 12", nullptr, nullptr},
        {"12", true, "3,000", "3000", "3000"},
        {"7", false, "00", "700", "700"},
        {"7", false, "5.5", "75.5", nullptr},
        {"0", false, "500", nullptr, nullptr},  // "0500" would read as 0
    };
    // Long figures into an empty field: a price is sent as a number and takes only a figure that
    // number carries as it reads; the trigger price goes out as text, 20 characters of it; a
    // quantity takes whole shares up to the largest count the form keeps. Past that, refused
    // whole as too large, never cut.
    struct Long {
        const char* pasted;
        bool price;
        bool trigger;
        bool quantity;
    };
    const Long longs[] = {
        {"1234567890123.456", true, true, false},
        {"99999999999999.999", false, true, false},  // a number reads it back as 100000000000000
        {"9223372036854775807", false, true, true},
        {"9223372036854775808", false, true, false},
        {"99999999999999999999", false, true, false},  // twenty 9s
        {"123456789012345678901", false, false, false},
    };
    const auto plain = [](QString text) { return text.remove(QLatin1Char(',')); };
    using R = FieldInputRule::Refusal;
    const auto paste = [&](QLineEdit* edit, const Field& f, const char* typed, bool over, const char* pasted,
                           const char* expected, R refusal) {
        const std::string what = std::string(f.name) + " <- \"" + pasted + "\"";
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        drainEvents();
        const QString before = edit->text();
        if (over)
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        overlay.toasts.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        drainEvents();
        if (expected) {
            EXPECT_EQ(plain(edit->text()), QString::fromLatin1(expected)) << what;
            EXPECT_EQ(plain(f.held()), QString::fromLatin1(expected)) << what;
            EXPECT_TRUE(overlay.toasts.isEmpty()) << what;
        } else {
            EXPECT_EQ(edit->text(), before) << what;
            EXPECT_EQ(plain(f.held()), plain(before)) << what;
            EXPECT_EQ(overlay.toasts, QStringList{FieldInputRule::refusalText(refusal, f.decimals)}) << what;
        }
    };
    for (const Field& f : fields) {
        const QString name = QString::fromLatin1(f.name);
        QLineEdit* edit = name.startsWith(QLatin1String("trade_buy")) ? field(buy, name) : field(sell, name);
        ASSERT_NE(edit, nullptr) << f.name;
        for (const Case& c : cases)
            paste(edit, f, c.typed, c.over, c.pasted, f.decimals > 0 ? c.price : c.quantity, R::Malformed);
        const bool trigger = name.contains(QLatin1String("trigger"));
        for (const Long& c : longs) {
            const bool taken = f.decimals == 0 ? c.quantity : trigger ? c.trigger : c.price;
            // With a point it is no quantity at all.
            const bool whole = f.decimals > 0 || !QByteArray(c.pasted).contains('.');
            paste(edit, f, "", false, c.pasted, taken ? c.pasted : nullptr, whole ? R::TooLarge : R::Malformed);
        }

        // Typed key by key, the form writing each back (the quantity with its separators), the
        // figure grows as far as the field holds it (a price to what a double carries, a quantity
        // within 64 bits, the trigger price to its 20 characters) and each key past that is
        // refused with the same toast; the separators never count, so no key leaves another
        // figure than the one typed.
        const int kept = trigger ? 20 : f.decimals > 0 ? 15 : 18;
        const std::string what = std::string(f.name) + " <- 25 nines typed";
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        overlay.toasts.clear();
        for (int i = 0; i < 25; ++i) {
            QTest::keyClick(edit, Qt::Key_9);
            drainEvents();
        }
        EXPECT_EQ(plain(edit->text()), QString(kept, QLatin1Char('9'))) << what;
        EXPECT_EQ(plain(f.held()), QString(kept, QLatin1Char('9'))) << what;
        EXPECT_EQ(overlay.toasts,
                  QStringList(25 - kept, FieldInputRule::refusalText(R::TooLarge, f.decimals))) << what;
    }
}

TEST_F(TradeFormView, AMarginRateNoticeKeepsThePickedWindow)
{
    DBUser user = DBManager::getInstance().getUser();
    user.algorithmState = 1;
    ASSERT_EQ(DBManager::getInstance().saveUserByDBUser(user), 1);
    publish(EventAlgorithmSwitch{});
    drainEvents();
    const StockRef stock = stockOf(1);
    buy->setStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(buy->logic()); }));
    drainEvents();
    tapSelector(buy, QStringLiteral("trade_buy_kind"));
    pickInPop(QStringLiteral("TWAP"));
    ASSERT_EQ(buy->logic().state().typeIndex, 1);

    // The user picks the window's start in the picker.
    auto* start = buy->findChild<QPushButton*>(QStringLiteral("trade_buy_algo_start"));
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);
    AlgoTimePicker* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        picker = appWindow->findChild<AlgoTimePicker*>();
        return picker && picker->isVisible();
    }));
    picker->findChild<QSpinBox*>(QStringLiteral("time_picker_hour"))->setValue(13);
    picker->findChild<QSpinBox*>(QStringLiteral("time_picker_minute"))->setValue(17);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("time_picker_ok")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return start->text() == QStringLiteral("13:17"); }));
    const QString end = buy->logic().state().endTime;

    // The server announces a new margin ratio: the rules come again and write the quantity and
    // price, and the window stays as picked.
    QLineEdit* number = field(buy, QStringLiteral("trade_buy_number"));
    number->clear();
    QTest::keyClicks(number, QStringLiteral("7"));
    ASSERT_EQ(buy->logic().state().tradeNumText, QStringLiteral("7"));
    publish(EventPositionRefreshRate{});
    ASSERT_TRUE(waitUntil([&] { return buy->logic().state().tradeNumText != QStringLiteral("7"); }));
    drainEvents();
    EXPECT_EQ(start->text(), QStringLiteral("13:17"));
    EXPECT_EQ(buy->logic().state().endTime, end);

    // Choosing a stock proposes the window again.
    buy->setStock(stockOf(1)->innerCode);
    ASSERT_TRUE(waitUntil([&] { return start->text() != QStringLiteral("13:17"); }));
}

}  // namespace order_form_view_test
}  // namespace
