// The program as a user walks it: signed in through the login window, the windows, lists, stock
// page, trade screen, Mine page, settings and logout, each judged by what the screen shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>

#include "common/stock_search.h"
#include "common/stock_universe.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "e2e/program_fixture.h"
#include "pages/main/window_sizing.h"
#include "pages/market/market_rows.h"
#include "router/app_window.h"
#include "seed_account.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "trade_server.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "support/screenshot.h"
#include "widgets/choose_market_btn.h"
#include "widgets/control_paint.h"
#include "widgets/market_drop_down.h"
#include "widgets/ob_icon_button.h"
#include "widgets/quote_list_table.h"
#include "widgets/quote_table_model.h"
#include "widgets/record_cell_delegate.h"
#include "widgets/record_header_view.h"

namespace {
namespace program_walk_test {

// What the program waits for over the devserver and the broker; a loaded machine may take seconds.
constexpr int kWait = 15000;

QString labelText(QWidget* w)
{
    auto* label = qobject_cast<QLabel*>(w);
    return label ? label->text() : QString();
}

// Every cell of a row as it reads on screen, joined by "|"; a quote list's row by its stock.
QString rowText(QAbstractItemView* view, int row)
{
    if (auto* quotes = qobject_cast<QuoteTableModel*>(view->model())) {
        const StockInfo* stock = quotes->stockAt(row);
        return stock ? stock->code + QLatin1Char('|') + stock->name : QString();
    }
    QStringList cells;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        cells << view->model()->index(row, c).data().toString();
    return cells.join(QLatin1Char('|'));
}

// The first row whose cells hold `text`, or -1.
int rowShowing(QAbstractItemView* view, const QString& text)
{
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (rowText(view, r).contains(text))
            return r;
    }
    return -1;
}

// The first row with a cell that reads `text` whole, or -1.
int rowWithCell(QAbstractItemView* view, const QString& text)
{
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (rowText(view, r).split(QLatin1Char('|')).contains(text))
            return r;
    }
    return -1;
}

// The cells of the column titled `title` that `view` cuts at its width (text and `padding` on
// each side in the 14-pixel font the lists draw with), and the title itself when its header
// (titles `titleSize` pixels high) cuts it; empty when the column shows everything whole.
QStringList cutInColumn(QAbstractItemView* view, const QString& title, int padding, int titleSize)
{
    int column = -1;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (view->model()->headerData(c, Qt::Horizontal).toString() == title)
            column = c;
    if (column < 0)
        return {QStringLiteral("no column ") + title};
    QStringList cut;
    auto* header = qobject_cast<RecordHeaderView*>(qobject_cast<QTableView*>(view)->horizontalHeader());
    if (header && header->titleRect(column).width() < QFontMetrics(ControlPaint::font(header, titleSize)).horizontalAdvance(title))
        cut << title;
    const int width = qobject_cast<QTableView*>(view)->columnWidth(column) - 2 * padding;
    const QFontMetrics metrics(ControlPaint::font(view, 14));
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QString text = view->model()->index(r, column).data().toString();
        if (metrics.horizontalAdvance(text) > width)
            cut << text;
    }
    return cut;
}

// What `widget` shows drawn: the lightness (0..255) of the colour most of it is painted in, and
// how far its text stands out from that: the largest difference in lightness of any pixel.
struct Painted {
    int background = 0;
    int contrast = 0;
};
// What the window shows where `widget` stands, or where `part` of it stands.
QImage shownOf(QWidget* widget, QRect part = QRect())
{
    if (part.isNull())
        part = widget->rect();
    return widget->window()->grab(QRect(widget->mapTo(widget->window(), part.topLeft()), part.size())).toImage();
}

Painted paintedOf(QWidget* widget, QRect part = QRect())
{
    const QImage image = shownOf(widget, part);
    Painted painted{qGray(mostPaintedRgb(image)), 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted.contrast = std::max(painted.contrast, std::abs(qGray(image.pixel(x, y)) - painted.background));
    return painted;
}

// Whether what `widget` shows has text of `colour`: some pixel of its hue, well saturated (text
// is drawn with smoothed edges over the background, thin strokes never quite in the colour).
bool showsColour(QWidget* widget, QColor colour)
{
    const QImage image = shownOf(widget);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.hsvSaturation() > 120 && std::abs(p.hsvHue() - colour.hsvHue()) < 12)
                return true;
        }
    return false;
}

// How wide the text that `edit` shows is drawn: from the first to the last column of pixels that
// stand out from its background.
int inkWidth(QLineEdit* edit)
{
    const QImage image = shownOf(edit);
    const int background = paintedOf(edit).background;
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 40) {
                first = std::min(first, x);
                last = x;
                break;
            }
    return last < first ? 0 : last - first + 1;
}

bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

QString buttonText(QWidget* w)
{
    auto* button = qobject_cast<QAbstractButton*>(w);
    return button ? button->text() : QString();
}

// A press at `from`, the pointer moved in steps to `to` with the button held, the release there.
void drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / kSteps);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    drainEvents();
}

// The texts of the context menu that the platform's menu request (a right click) opens on
// `field`; the menu is closed again.
QStringList contextMenuTexts(QWidget* field)
{
    QTest::mouseClick(field, Qt::RightButton, Qt::NoModifier, field->rect().center());
    QStringList texts;
    QMenu* menu = nullptr;
    waitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000);
    if (!menu)
        return texts;
    // An entry's text, without the shortcut Qt writes after a tab.
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    menu->close();
    drainEvents();
    return texts;
}

class ProgramWalk : public ProgramTest {
protected:
    // The market drop-down on screen (a closed one may wait for its deletion).
    OBMarketDropDown* shownDropDown() const
    {
        for (OBMarketDropDown* list : window().findChildren<OBMarketDropDown*>()) {
            if (list->isVisible())
                return list;
        }
        return nullptr;
    }
};

TEST_F(ProgramWalk, TheEmailFormsHintsAreDrawnInTheirFourteenPixelFont)
{
    // Each empty field of the e-mail form shows its hint as wide as the text runs at 14 pixels
    // (at 12 it would be a seventh narrower), in the code form and in the password form.
    const auto hintsRead = [this](const QStringList& fields) {
        for (const QString& name : fields) {
            QWidget* field = waitFor(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            auto* edit = field->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(edit->text().isEmpty() && !edit->placeholderText().isEmpty()) << name.toStdString();
            QFont fourteen = edit->font();
            fourteen.setPixelSize(14);
            const int wanted = QFontMetrics(fourteen).horizontalAdvance(edit->placeholderText());
            const int drawn = inkWidth(edit);
            EXPECT_GE(drawn, wanted - 4) << name.toStdString() << ": the hint runs " << drawn << " px, at 14 px "
                                         << wanted << " (its font: " << edit->font().pixelSize() << " px)";
            EXPECT_LE(drawn, wanted + 1) << name.toStdString();
        }
    };
    ASSERT_NO_FATAL_FAILURE(hintsRead({QStringLiteral("email_field"), QStringLiteral("email_captcha_field"),
                                                QStringLiteral("image_captcha_field")}));
    click(waitFor(QStringLiteral("changeLoginBtn")));
    ASSERT_NO_FATAL_FAILURE(hintsRead({QStringLiteral("email_field"), QStringLiteral("password_field"),
                                                QStringLiteral("image_captcha_field")}));
    saveScreenshot(&window(), QStringLiteral("program_email_password_form"));
}

TEST_F(ProgramWalk, TheSignInSizesTheWindowAndTheTradeScreenShowsTheSession)
{
    // The login window: 620 by 421, in the centre of the screen.
    EXPECT_EQ(window().size(), QSize(620, 421));
    signIn();

    // The main window takes its size from the display; the user may make it as small as the
    // least the program gives a common display.
    const QSize wanted = WindowSizing::forScreen(QSizeF(kScreen), 1.0).toSize();
    ASSERT_TRUE(waitUntil([&] { return window().size() == wanted; }, kWait)) << "the window kept " << window().width()
                                                                      << "x" << window().height();
    EXPECT_EQ(window().minimumSize(), WindowSizing::kLeast);
    // It opens on the market list, filled with the server's instruments.
    auto* market = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("market_table")));
    ASSERT_NE(market, nullptr);
    EXPECT_TRUE(waitUntil([&] { return market->model()->rowCount() > 0; }, kWait));
    saveScreenshot(&window(), QStringLiteral("program_after_sign_in"));

    // The trade screen attaches to the session the main window holds.
    showPage(3);
    QWidget* accountLine = waitFor(QStringLiteral("account_line"));
    ASSERT_NE(accountLine, nullptr);
    EXPECT_TRUE(waitUntil([&] { return labelText(accountLine).contains(DevAccounts::kDemoAccount); }, kWait))
        << labelText(accountLine).toStdString();
    QWidget* cash = visible(QStringLiteral("account_value_0"));
    ASSERT_NE(cash, nullptr) << "the account box shows no figures";
    EXPECT_TRUE(waitUntil([&] { return labelText(cash) != QStringLiteral("--") && !labelText(cash).isEmpty(); }, kWait));
    // "当前本金" in its amber from the first showing.
    EXPECT_TRUE(showsColour(cash, QColor(0xFC, 0xBD, 0x31))) << labelText(cash).toStdString();
    EXPECT_EQ(visible(QStringLiteral("account_open")), nullptr);

    // The positions tab lists the devserver's positions of the session.
    const int held = int(server->tradeAccount().positions().size());
    ASSERT_GT(held, 0);
    auto* positions = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("position_list")));
    ASSERT_NE(positions, nullptr);
    EXPECT_TRUE(waitUntil([&] { return positions->model()->rowCount() == held; }, kWait))
        << positions->model()->rowCount() << " rows against " << held << " positions";
    saveScreenshot(&window(), QStringLiteral("program_trade_screen"));

    // A position is closed: chosen by a press on its row, "平仓", and the confirmation. The
    // devserver fills the closing order and the row goes.
    const QString closed = server->tradeAccount().positions().at(0).toObject().value(QStringLiteral("contractNo")).toString();
    const int closedRow = rowWithCell(positions, closed);
    ASSERT_GE(closedRow, 0) << closed.toStdString() << " is not listed";
    click(positions->viewport(), rowCentre(positions, closedRow, 1));
    click(visible(QStringLiteral("position_close")));
    QWidget* confirm = waitFor(QStringLiteral("trade_dialog_ok"));
    ASSERT_NE(confirm, nullptr) << "no confirmation";
    click(confirm);
    EXPECT_TRUE(waitUntil([&] { return rowWithCell(positions, closed) < 0; }, kWait)) << closed.toStdString() << " stayed";
    EXPECT_EQ(positions->model()->rowCount(), held - 1);
    // At the window's size every side reads whole: a short position does not pass for a long one.
    EXPECT_EQ(cutInColumn(positions, QStringLiteral("买卖"), RecordCellDelegate::kPadding, 13), QStringList());

    // The option tab lists the session's contracts the first time it shows, before any query.
    QWidget* optionTab = nullptr;
    for (QAbstractButton* b : visible(QStringLiteral("trade_top_tabs"))->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->text().contains(QStringLiteral("期权")))
            optionTab = b;
    }
    if (optionTab) {
        click(optionTab);
        QWidget* box = waitFor(QStringLiteral("option_trade_table"));
        ASSERT_NE(box, nullptr);
        auto* contracts = box->findChild<QAbstractItemView*>();
        ASSERT_NE(contracts, nullptr);
        int served = 0;
        for (const QJsonObject& contract : AccountSeed::of(*server).options)
            served += contract.value(QStringLiteral("status")).toInt() != 5 ? 1 : 0;  // 5: ended
        ASSERT_GT(served, 0);
        EXPECT_TRUE(waitUntil([&] { return contracts->model()->rowCount() == served; }, kWait))
            << contracts->model()->rowCount() << " contracts shown against " << served;
    } else {
        ADD_FAILURE() << "no option tab on the trade screen";
    }

    // The Mine page shows the account of the session.
    showPage(4);
    QWidget* number = waitFor(QStringLiteral("account_number"));
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(waitUntil([&] { return labelText(number).contains(DevAccounts::kDemoAccount); }, kWait))
        << labelText(number).toStdString();
    QWidget* principal = waitFor(QStringLiteral("account_value_0_0"));
    ASSERT_NE(principal, nullptr);
    EXPECT_TRUE(waitUntil([&] { return labelText(principal) != QStringLiteral("--") && !labelText(principal).isEmpty(); }, kWait));
    EXPECT_TRUE(showsColour(principal, QColor(0xFC, 0xBD, 0x31))) << labelText(principal).toStdString();
    saveScreenshot(&window(), QStringLiteral("program_mine_page"));
}

TEST_F(ProgramWalk, EachMarketIsChosenByMouseAndADoubleClickOpensTheStock)
{
    signIn();
    showPage(0);
    auto* table = qobject_cast<QuoteListTable*>(waitFor(QStringLiteral("market_table")));
    ASSERT_NE(table, nullptr);
    const auto firstCode = [table]() -> QString {
        const StockInfo* stock = table->quoteModel()->rowCount() > 0 ? table->quoteModel()->stockAt(0) : nullptr;
        return stock ? stock->innerCode : QString();
    };
    const auto rowsOf = [](int id) -> QString {
        const auto market = MarketRows::marketOf(id, StockUniverse::current());
        return market && !market->rows->isEmpty() ? market->rows->values().first()->innerCode : QString();
    };

    // Dragging the list with the mouse moves its rows with the pointer and opens nothing; dragging
    // back brings the first row back.
    ASSERT_TRUE(waitUntil([&] { return table->quoteModel()->rowCount() > 0; }, kWait));
    const int rowHeight = table->rowHeight(0);
    ASSERT_GT(table->verticalScrollBar()->maximum(), 3 * rowHeight) << "the list has too few rows to scroll";
    const QPoint from = rowCentre(table, 5, 1);
    drag(table->viewport(), from, from - QPoint(0, 3 * rowHeight));
    EXPECT_EQ(table->rowAt(0), 3) << "the drag scrolled to " << table->verticalScrollBar()->value();
    EXPECT_EQ(currentPage(), 0);
    drag(table->viewport(), from - QPoint(0, 3 * rowHeight), from);
    EXPECT_EQ(table->rowAt(0), 0);

    // Every market of every button, with the mouse: the arrow opens the drop-down, a press and a
    // release on an item choose it; a button without a drop-down is chosen by a click.
    struct Choice {
        int button;
        int item;  // -1: the button itself
        int market;
    };
    const Choice choices[] = {{0, 1, 101}, {0, 2, 102}, {0, 0, 107}, {1, -1, 103},
                              {2, 1, 104}, {2, 2, 105}, {2, 3, 106}, {2, 0, 108}};
    for (const Choice& c : choices) {
        auto* button = qobject_cast<OBChooseMarketBtn*>(visible(QStringLiteral("market_btn_%1").arg(c.button)));
        ASSERT_NE(button, nullptr) << c.button;
        if (c.item < 0) {
            click(button);
        } else {
            click(button, button->arrowRect().center());
            OBMarketDropDown* list = shownDropDown();
            ASSERT_TRUE(list && list->isVisible()) << "no drop-down under button " << c.button;
            const QPoint at(OBMarketDropDown::kWidth / 2, c.item * OBMarketDropDown::kItemHeight + 10);
            QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_TRUE(list->isVisible()) << "the press closed the drop-down of button " << c.button;
            QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, at);
            drainEvents();
        }
        const QString want = rowsOf(c.market);
        EXPECT_TRUE(waitUntil([&] { return !want.isEmpty() && firstCode() == want; }, kWait))
            << "market " << c.market << " shows " << firstCode().toStdString();
    }

    // A real double click on a row opens that stock on the stock page.
    ASSERT_GT(table->quoteModel()->rowCount(), 2);
    const StockInfo chosen = *table->quoteModel()->stockAt(2);
    doubleClick(table->viewport(), rowCentre(table, 2, 1));
    EXPECT_TRUE(waitUntil([&] { return currentPage() == 2; }, kWait)) << "the double click left page " << currentPage();
    QWidget* code = waitFor(QStringLiteral("quote_head_code"));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(waitUntil([&] { return labelText(code) == chosen.code; }, kWait))
        << labelText(code).toStdString() << " against " << chosen.code.toStdString();
}

TEST_F(ProgramWalk, ASearchedStockGoesOnTheWatchListAndIsBoughtAndCancelled)
{
    signIn();
    // Search by code: Enter opens the first suggestion on the stock page.
    const StockRef stock = StockUniverse::current().hkStockListMaps.values().at(1);
    auto* search = visibleAs<QLineEdit>(QStringLiteral("main_search_field"));
    ASSERT_NE(search, nullptr);
    type(search, stock->code);
    ASSERT_NE(waitFor(QStringLiteral("main_search_suggestions")), nullptr);
    key(search, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return currentPage() == 2; }, kWait));
    QWidget* code = waitFor(QStringLiteral("quote_head_code"));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(waitUntil([&] { return labelText(code) == stock->code; }, kWait)) << labelText(code).toStdString();

    // Search by the first letters of the name's pinyin.
    StockRef named;
    for (const StockRef& s : StockUniverse::current().hkStockListMaps.values()) {
        if (s->name != stock->name && !searchKeyOf(*s).isEmpty() && s->name.at(0).unicode() > 0x2E80) {
            named = s;
            break;
        }
    }
    ASSERT_NE(named, nullptr);
    const QString letters = searchKeyOf(*named).section(QLatin1Char(','), 0, 0).left(4);
    type(search, letters);
    ASSERT_NE(waitFor(QStringLiteral("main_search_suggestions")), nullptr)
        << letters.toStdString() << " typed as " << search->text().toStdString() << " focus " << search->hasFocus();
    key(search, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return labelText(code) != stock->code; }, kWait)) << letters.toStdString();

    // The shown stock goes on the watch list and shows there. The star shows whether it is on
    // the list already: a click then takes it off, and the next puts it back.
    const QString shownCode = labelText(code);
    auto* add = visibleAs<OBIconButton>(QStringLiteral("stock_optional_button"));
    ASSERT_NE(add, nullptr);
    if (add->info().selected) {
        click(add);
        ASSERT_TRUE(waitUntil([&] { return !add->info().selected; }, kWait));
    }
    click(add);
    ASSERT_TRUE(waitUntil([&] { return add->info().selected; }, kWait)) << "the star did not light";
    showPage(1);
    auto* watch = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("optional_table")));
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(waitUntil([&] { return rowShowing(watch, shownCode) >= 0; }, kWait))
        << shownCode.toStdString() << " is not on the watch list";
    saveScreenshot(&window(), QStringLiteral("program_watch_list"));

    // A limit buy typed on the trade screen goes out with the price and quantity typed.
    showPage(3);
    TradeServer* trade = TradeServer::of(*server);
    ASSERT_NO_FATAL_FAILURE(chooseToBuy(stock->code, stock->id, kWait));
    // A few per cent under the bid, on the price steps, so that the order rests until it is
    // cancelled however slowly a loaded machine gets there.
    const double bid = trade->quoteOf(stock->id)->bid;
    const QString priceText =
        QString::number(SeedQuotes::onStep(bid * 0.95, stock->type), 'f', SeedQuotes::decimalsOf(stock->type));
    auto* price = visibleAs<QLineEdit>(QStringLiteral("trade_buy_price"));
    auto* number = visibleAs<QLineEdit>(QStringLiteral("trade_buy_number"));
    ASSERT_TRUE(price && number);
    ASSERT_TRUE(waitUntil([&] { return !visible(QStringLiteral("trade_buy_order_button"))->isHidden(); }, kWait));
    type(price, priceText);
    // "1/4" fills a quarter of the buying power, in whole hands: the user waits until the form
    // shows how many shares the account's cash buys.
    QWidget* canBuy = visible(QStringLiteral("trade_buy_count"));
    ASSERT_NE(canBuy, nullptr);
    EXPECT_TRUE(waitUntil([&] {
        static const QRegularExpression someShares(QStringLiteral("[1-9]"));
        return QTextDocumentFragment::fromHtml(labelText(canBuy)).toPlainText().contains(someShares);
    }, kWait)) << labelText(canBuy).toStdString();
    QWidget* quarter = visible(QStringLiteral("trade_buy_part_quarter"));
    ASSERT_NE(quarter, nullptr);
    click(quarter);
    ASSERT_FALSE(number->text().isEmpty()) << "1/4 filled no quantity";
    const QString quantity = number->text();
    const int ordersBefore = int(trade->orders().size());
    saveScreenshot(&window(), QStringLiteral("program_buy_form"));
    click(visible(QStringLiteral("trade_buy_order_button")));
    QWidget* ok = waitFor(QStringLiteral("confirm_ok"));
    ASSERT_NE(ok, nullptr) << "no confirmation";
    click(ok);
    ASSERT_TRUE(waitUntil([&] { return int(trade->orders().size()) == ordersBefore + 1; }, kWait));
    EXPECT_EQ(trade->orders().last().stockid(), stock->id);
    EXPECT_NEAR(trade->orders().last().orderprice(), priceText.toDouble(), 1e-9);
    EXPECT_EQ(QString::number(trade->orders().last().orderqty()), QString(quantity).remove(QLatin1Char(',')));

    // It shows in the orders tab, and is cancelled from there.
    QWidget* ordersTab = tab(QStringLiteral("trade_list_tabs"), QStringLiteral("委托"));
    ASSERT_NE(ordersTab, nullptr);
    click(ordersTab);
    auto* orders = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("order_list")));
    ASSERT_NE(orders, nullptr);
    int row = -1;
    ASSERT_TRUE(waitUntil([&] { return (row = rowShowing(orders, stock->name)) >= 0; }, kWait));
    // The tab opens with the order just placed in view.
    EXPECT_TRUE(waitUntil([&] {
        return orders->viewport()->rect().contains(orders->visualRect(orders->model()->index(row, 0)).center());
    }, kWait)) << "row " << row << " of " << orders->model()->rowCount() << " is out of view";
    saveScreenshot(&window(), QStringLiteral("program_orders_tab"));
    const int cancelsBefore = int(trade->cancels().size());
    click(orders->viewport(), rowCentre(orders, row, 0));
    click(visible(QStringLiteral("order_cancel")));
    // A ticked order is always confirmed first; on a loaded machine the dialog may take seconds.
    QWidget* yes = waitFor(QStringLiteral("trade_dialog_ok"), kWait);
    ASSERT_NE(yes, nullptr) << "nothing ticked to cancel";
    click(yes);
    EXPECT_TRUE(waitUntil([&] { return int(trade->cancels().size()) == cancelsBefore + 1; }, kWait))
        << "no cancel reached the trading server";
}

TEST_F(ProgramWalk, F6ClosesAnOpenDropDownOrTheSettingsDialogAndShowsTheWatchList)
{
    signIn();
    showPage(0);

    // F6 with a market's drop-down open: the drop-down goes and the watch list shows; the next
    // click reaches the page.
    auto* button = qobject_cast<OBChooseMarketBtn*>(waitFor(QStringLiteral("market_btn_0")));
    ASSERT_NE(button, nullptr);
    click(button, button->arrowRect().center());
    OBMarketDropDown* list = shownDropDown();
    ASSERT_TRUE(list && list->isVisible());
    keyToWindow(Qt::Key_F6);
    EXPECT_TRUE(waitUntil([&] { return currentPage() == 1; }, kWait));
    EXPECT_EQ(visible(QStringLiteral("pop_layer")), nullptr) << "the pop-up layer stayed";
    showPage(0);

    // The settings dialog; F6 closes it too.
    click(visible(QStringLiteral("main_rail_setting")));
    ASSERT_NE(waitFor(QStringLiteral("setting_dialog")), nullptr);
    keyToWindow(Qt::Key_F6);
    EXPECT_TRUE(waitUntil([&] { return visible(QStringLiteral("setting_dialog")) == nullptr; }, kWait))
        << "F6 left the settings dialog open";
    EXPECT_TRUE(waitUntil([&] { return currentPage() == 1; }, kWait));
}

TEST_F(ProgramWalk, TheDisplayTabSwitchesLanguageAndThemeAtOnceQtsOwnMenusToo)
{
    signIn();
    showPage(0);
    QWidget* rail = visible(QStringLiteral("main_rail_item_0"));
    ASSERT_NE(rail, nullptr);
    EXPECT_TRUE(hasChinese(buttonText(rail)));

    // Qt's own controls speak the interface's language: the search field's menu.
    auto* search = visibleAs<QLineEdit>(QStringLiteral("main_search_field"));
    ASSERT_NE(search, nullptr);
    const QStringList chineseMenu = contextMenuTexts(search);
    ASSERT_FALSE(chineseMenu.isEmpty()) << "no context menu on the search field";
    for (const QString& text : chineseMenu)
        EXPECT_TRUE(hasChinese(text)) << text.toStdString();

    // English, then the light theme, from the display tab: the window follows at once.
    click(visible(QStringLiteral("main_rail_setting")));
    ASSERT_NE(waitFor(QStringLiteral("setting_dialog")), nullptr);
    click(waitFor(QStringLiteral("segment_item_2")));
    QWidget* english = waitFor(QStringLiteral("setting_language_en"));
    ASSERT_NE(english, nullptr);
    const QColor darkBackground = mainPages()->palette().color(QPalette::Window);
    click(english);
    drainEvents();
    EXPECT_FALSE(hasChinese(buttonText(visible(QStringLiteral("main_rail_item_0")))))
        << buttonText(visible(QStringLiteral("main_rail_item_0"))).toStdString();
    EXPECT_FALSE(hasChinese(buttonText(visible(QStringLiteral("segment_item_0"))))) << "the dialog stayed Chinese";

    click(visible(QStringLiteral("setting_theme_light")));
    drainEvents();
    EXPECT_NE(mainPages()->palette().color(QPalette::Window), darkBackground);
    saveScreenshot(&window(), QStringLiteral("program_settings_english_light"));

    // With the dialog closed, the search field's menu is English too.
    keyToWindow(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return visible(QStringLiteral("setting_dialog")) == nullptr; }, kWait));
    search = visibleAs<QLineEdit>(QStringLiteral("main_search_field"));
    ASSERT_NE(search, nullptr);
    const QStringList englishMenu = contextMenuTexts(search);
    EXPECT_EQ(englishMenu.size(), chineseMenu.size());
    EXPECT_TRUE(englishMenu.contains(QStringLiteral("&Undo"))) << englishMenu.join(QLatin1Char(',')).toStdString();
    for (const QString& text : englishMenu)
        EXPECT_FALSE(hasChinese(text)) << text.toStdString();
}

TEST_F(ProgramWalk, SigningOutOfAMaximisedWindowGivesTheLoginWindowItsSizeInTheCentre)
{
    signIn();

    // The window is maximised with its title bar's button.
    QWidget* maximise = visible(QStringLiteral("main_window_maximise"));
    ASSERT_NE(maximise, nullptr);
    click(maximise);
    ASSERT_TRUE(waitUntil([&] { return window().isMaximized(); }, kWait));

    // Sign out from the basic information tab: the login window, 620 by 421, in the centre,
    // however large the main window was.
    click(visible(QStringLiteral("main_rail_setting")));
    ASSERT_NE(waitFor(QStringLiteral("setting_dialog")), nullptr);
    click(waitFor(QStringLiteral("segment_item_0")));
    QWidget* logout = waitFor(QStringLiteral("basic_logout"));
    ASSERT_NE(logout, nullptr);
    click(logout);
    if (QWidget* ok = waitFor(QStringLiteral("tip_dialog_ok"), 2000))
        click(ok);
    ASSERT_TRUE(waitUntil([&] { return window().currentRoute() == QStringLiteral("/login"); }, kWait));
    drainEvents();
    EXPECT_FALSE(window().isMaximized());
    EXPECT_EQ(window().size(), QSize(620, 421));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint topLeft = screen.center() - QPoint(310, 210);
    EXPECT_LE((window().pos() - topLeft).manhattanLength(), 2)
        << "the login window is at " << window().x() << "," << window().y() << ", not centred at " << topLeft.x()
        << "," << topLeft.y();
}

TEST_F(ProgramWalk, RecordTabsBuiltButHiddenFollowAThemeSwitch)
{
    signIn();
    showPage(3);
    const auto listTab = [this](const QString& title) { return tab(QStringLiteral("trade_list_tabs"), title); };
    // Algorithmic trading turned on or off in the account settings lays the record tabs out anew
    // (the algorithm orders' tab comes or goes); the pages already built are kept for their tabs.
    const auto switchAlgorithms = [&] {
        const int tabs = int(visible(QStringLiteral("trade_list_tabs"))->findChildren<QAbstractButton*>().size());
        ASSERT_NO_FATAL_FAILURE(chooseInSettings(1, QStringLiteral("safety_algo_switch")));
        ASSERT_TRUE(waitUntil([&] {
            return int(window().findChild<QWidget*>(QStringLiteral("trade_list_tabs"))->findChildren<QAbstractButton*>().size()) != tabs;
        }, kWait)) << "the record tabs stayed as they were";
    };
    // What a user sees of the orders list and of the positions' filters in the theme: the page's
    // background and text standing out from it, in a plain cell of the first order.
    const auto readsInTheme = [&](bool dark, const char* when) {
        const auto inTheme = [dark](int background) { return dark ? background < 60 : background > 200; };
        click(listTab(QStringLiteral("持仓")));
        QWidget* tile = waitFor(QStringLiteral("position_filter_1"));
        ASSERT_NE(tile, nullptr);
        QLabel* filter = tile->findChild<QLabel*>();
        ASSERT_NE(filter, nullptr);
        EXPECT_TRUE(waitUntil([&] { return inTheme(paintedOf(filter).background); }, kWait))
            << when << ": the filters stand on " << paintedOf(filter).background;
        EXPECT_GT(paintedOf(filter).contrast, 120) << when << ": the filter's title barely shows";

        click(listTab(QStringLiteral("委托")));
        auto* orders = qobject_cast<QAbstractItemView*>(waitFor(QStringLiteral("order_list")));
        ASSERT_NE(orders, nullptr);
        ASSERT_TRUE(waitUntil([&] { return orders->model()->rowCount() > 0; }, kWait));
        drainEvents();
        // A row in the middle of the view: the list may open scrolled to the latest order.
        auto* table = qobject_cast<QTableView*>(orders);
        ASSERT_NE(table, nullptr);
        const int row = table->rowAt(orders->viewport()->height() / 2);
        ASSERT_GE(row, 0);
        const QRect nameCell = orders->visualRect(orders->model()->index(row, 1)).intersected(orders->viewport()->rect());
        const Painted cell = paintedOf(orders->viewport(), nameCell);
        EXPECT_TRUE(inTheme(cell.background)) << when << ": the orders' rows stand on " << cell.background;
        EXPECT_GT(cell.contrast, 120) << when << ": the order's name barely shows";
    };

    // Every record tab is built once; the orders stay shown.
    ASSERT_NE(waitFor(QStringLiteral("position_list")), nullptr);
    click(listTab(QStringLiteral("历史")));
    click(listTab(QStringLiteral("委托")));
    ASSERT_NO_FATAL_FAILURE(readsInTheme(true, "dark at first"));

    // Dark to light with the positions shown, then each hidden tab shown.
    ASSERT_NO_FATAL_FAILURE(chooseSetting(2, QStringLiteral("setting_theme_light")));
    ASSERT_NO_FATAL_FAILURE(readsInTheme(false, "light"));
    saveScreenshot(&window(), QStringLiteral("program_orders_after_light"));

    // The tabs laid out anew set aside the pages of the hidden tabs; light to dark, then each
    // hidden tab takes its page back.
    ASSERT_NO_FATAL_FAILURE(switchAlgorithms());
    ASSERT_NO_FATAL_FAILURE(chooseSetting(2, QStringLiteral("setting_theme_dark")));
    ASSERT_NO_FATAL_FAILURE(readsInTheme(true, "dark after a new layout"));
    saveScreenshot(&window(), QStringLiteral("program_orders_after_dark"));

    // And back to light the same way.
    ASSERT_NO_FATAL_FAILURE(switchAlgorithms());
    ASSERT_NO_FATAL_FAILURE(chooseSetting(2, QStringLiteral("setting_theme_light")));
    ASSERT_NO_FATAL_FAILURE(readsInTheme(false, "light after a new layout"));
}

// The window a display of 1552 by 864 gets: 1366 by 800, which is also its least size.
class ProgramSmallWindow : public ProgramWalk {
protected:
    ProgramSmallWindow() { screen = QSize(1552, 864); }
};

TEST_F(ProgramSmallWindow, InEnglishTheStockHeadRowShowsEverythingWhole)
{
    signIn();
    ASSERT_TRUE(waitUntil([&] { return window().size() == QSize(1366, 800); }, kWait))
        << window().width() << "x" << window().height();
    ASSERT_NO_FATAL_FAILURE(chooseSetting(2, QStringLiteral("setting_language_en")));

    // A held mainland stock, opened from the search field.
    QString held;
    for (const QJsonValue position : server->tradeAccount().positions())
        if (position.toObject().value(QStringLiteral("contractNo")).toString().startsWith(QLatin1Char('6')))
            held = position.toObject().value(QStringLiteral("contractNo")).toString();
    ASSERT_FALSE(held.isEmpty()) << "the demo user holds no mainland stock";
    auto* search = visibleAs<QLineEdit>(QStringLiteral("main_search_field"));
    ASSERT_NE(search, nullptr);
    type(search, held);
    ASSERT_NE(waitFor(QStringLiteral("main_search_suggestions")), nullptr);
    key(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return currentPage() == 2; }, kWait));
    auto* code = visibleAs<QLabel>(QStringLiteral("stock_head_code"));
    auto* session = visibleAs<QLabel>(QStringLiteral("stock_session"));
    auto* name = visibleAs<QLabel>(QStringLiteral("stock_head_name"));
    ASSERT_TRUE(code && session && name);
    ASSERT_TRUE(waitUntil([&] { return code->text() == held; }, kWait)) << code->text().toStdString();
    drainEvents();

    // The code and the session text read whole; only the name may give way, with "…".
    const QString prefix = QStringLiteral("Current session：");
    EXPECT_TRUE(session->text().startsWith(prefix) && !session->text().endsWith(QStringLiteral("…")))
        << session->text().toStdString();
    EXPECT_GE(session->width(), session->fontMetrics().horizontalAdvance(session->text())) << session->text().toStdString();
    EXPECT_GE(code->width(), code->fontMetrics().horizontalAdvance(code->text()));
    EXPECT_FALSE(name->text().isEmpty());
    // Whatever the hour, the longest session text has room too: what lies between the change
    // per cent and the row's buttons, and what the name gives up down to its "…", hold it.
    auto* percent = visibleAs<QLabel>(QStringLiteral("stock_head_percent"));
    ASSERT_NE(percent, nullptr);
    const int longest = session->fontMetrics().horizontalAdvance(prefix + QStringLiteral("Not in trading hours"));
    const int room = session->geometry().right() - percent->geometry().right() + name->width()
                     - name->fontMetrics().horizontalAdvance(QStringLiteral("…"));
    EXPECT_GE(room, longest) << "the row has " << room << " px for " << longest;
    // The row ends inside the chart column: its last button is whole.
    QWidget* last = visible(QStringLiteral("stock_right_toggle"));
    QWidget* column = visible(QStringLiteral("stock_chart_column"));
    ASSERT_TRUE(last && column);
    EXPECT_LE(last->mapTo(column, QPoint(last->width(), 0)).x(), column->width());
    saveScreenshot(&window(), QStringLiteral("program_stock_head_small_en"));
}

TEST_F(ProgramWalk, TheCloseButtonEndsTheProgramAtOnce)
{
    signIn();
    click(visible(QStringLiteral("main_window_close")));
    // The last window closed ends the event loop, and so the process.
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            open << (w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className()));
    }
    EXPECT_TRUE(open.isEmpty()) << "still shown: " << open.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(PrefKeys::isRunning.get());
    // What the process does after its event loop: the window, the socket and the feed go.
    QElapsedTimer timer;
    timer.start();
    program.reset();
    SocketManager::getInstance().closeSocket();
    MQManager::getInstance().close();
    EXPECT_LT(timer.elapsed(), 1000) << "the shutdown took " << timer.elapsed() << " ms";
}

}  // namespace program_walk_test
}  // namespace
