// The market page offscreen over its real controller against the devserver: the table, the
// market buttons and their drop-down, pointer and keys, a quote repainting its row, and the
// page in both themes and languages for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QBrush>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include "common/frame_coalescer.h"
#include "common/market_cell_format.h"
#include "common/market_clock.h"
#include "common/stock_universe.h"
#include "pages/market/market_rows.h"
#include "pages/market/market_view.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/translation/translator.h"
#include "widgets/choose_market_btn.h"
#include "widgets/market_drop_down.h"
#include "widgets/ob_svg_image.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_list_table.h"
#include "widgets/quote_table_model.h"

namespace {
namespace market_view_test {

const QString kTick = QStringLiteral("HqQueryApi/GetTick");

// Holds a real page in an offscreen window. Tests send events to the table or the buttons, let the
// loop run, and then read the controller's state, the model and the delegate, so the whole way
// from input to cell is covered.
class MarketViewTest : public StartedViewTest {
protected:
    MarketViewTest() { universeSize = 1500; }

    void SetUp() override
    {
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        chosen = ::subscribe<EventChooseStock>(&context, [this](const EventChooseStock& e) { opened.push_back(e); });
        // Cleared before the page exists, so that the request waited for below is the page's own.
        server->clearRequests();
        window = std::make_unique<QWidget>();
        window->resize(1100, 560);
        // The window is the parent and owns the page. page, table and model are plain pointers
        // that must not be used once the window is gone.
        page = new MarketPage(window.get());
        page->setGeometry(window->rect());
        window->show();
        table = page->table();
        model = qobject_cast<QuoteTableModel*>(table->model());
        // The request alone is not enough: the tests calculate with the previous close of the
        // rows, so SetUp() also waits until the first row has its quote.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kTick) >= 1 && !row(0).quote().quoteTime.isEmpty(); }));
        drainEvents();
    }
    void TearDown() override
    {
        // The drop-down is shown inside the window, so it is closed before the window is
        // destroyed. The window in turn goes before the base takes down the app.
        PopToastManager::instance().dissmiss();
        window.reset();
        drainEvents();
        // Puts the language back even when a test stopped between its two calls of switchTo().
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    const StockInfo& row(int i) const { return *page->logic().state().stockListMaps.values()[i]; }

    // sendEvent() delivers at once and does not take the event over, so both can live on the
    // stack. The release names the left button as its cause, but no button as still held.
    void click(QWidget* target, QPoint at)
    {
        const QPointF p(at);
        QMouseEvent press(QEvent::MouseButtonPress, p, target->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, target->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    // The mouse events of an item view arrive at its viewport, and visualRect() is in the same
    // coordinates. The row has to be scrolled into view, otherwise the click lands outside.
    void clickRow(int r) { click(table->viewport(), table->visualRect(model->index(r, 4)).center()); }
    void key(int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        // Goes straight to the table, so the result does not depend on whether the offscreen
        // window has the focus.
        QApplication::sendEvent(table, &press);
    }
    EventMarket quoteFor(int r, double lastPrice) const
    {
        EventMarket e;
        e.quote.set_contractno1(row(r).innerCode.toStdString());
        e.quote.set_qlastprice(lastPrice);
        // The change is worked out from the previous close, and the close is sent along, so later
        // quotes for the same row can be calculated from it again.
        e.quote.set_qchangevalue(lastPrice - row(r).quote().preClosePrice);
        e.quote.set_qpreclosingprice(row(r).quote().preClosePrice);
        // A quote of the market's day now: one of another day changes no row.
        e.quote.set_tapidtstamp(MarketClock::hongKongNow().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
        return e;
    }
    // Paints the visible rows as the screen would.
    void paint() { table->viewport()->grab(); }

    QObject context;
    std::unique_ptr<QWidget> window;
    MarketPage* page = nullptr;
    QTableView* table = nullptr;
    QuoteTableModel* model = nullptr;
    std::vector<EventChooseStock> opened;
    EventSubscription chosen;
};

TEST_F(MarketViewTest, OneTableShowsTheRowsWithTheirHeaderAndFormattedCells)
{
    EXPECT_EQ(model->rowCount(), int(StockUniverse::current().hsStockListMaps.size()));
    EXPECT_EQ(model->columnCount(), 19);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("最新价"));
    EXPECT_EQ(table->columnWidth(18), 190);
    EXPECT_EQ(table->columnWidth(2), 112);
    // The limit columns are shown for the mainland market the page starts with; they disappear
    // when 港股 is chosen.
    EXPECT_FALSE(table->isColumnHidden(15));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1"));
    // The model has to show the very text the formatter gives, so the rules for the texts need not
    // be repeated here.
    EXPECT_EQ(model->index(0, 3).data().toString(), MarketCellFormat::cell(row(0), 3, 0).text);
    EXPECT_EQ(model->index(0, 17).data().toString(), row(0).marketNo == QStringLiteral("101") ? QStringLiteral("上交所")
                                                                                             : QStringLiteral("深交所"));
    // Codes and names in the code colour of the dark theme; the button pictures exist.
    EXPECT_EQ(model->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFC, 0xBD, 0x31));
    EXPECT_FALSE(OBSvgImage::resourceFor(QStringLiteral("assets/images/quotationlist_icon_hs@2x.png")).isEmpty());
    // No widget per cell: the table's viewport holds none.
    EXPECT_TRUE(table->viewport()->findChildren<QWidget*>().isEmpty());
}

TEST_F(MarketViewTest, AQuoteRepaintsItsRowAloneAndSweepsItsPriceOnce)
{
    // The snapshot itself may have changed texts shown before it; those sweeps end first.
    paint();
    // A sweep lasts one second, so 2500 ms leave ample time. Without this wait older sweeps would
    // mix with those counted below.
    ASSERT_TRUE(waitUntil([&] { return page->delegate()->runningSweeps() == 0; }, 2500));
    // Keeps the first and last row of each signal. One entry {2, 2} proves both that row 2 alone
    // is repainted and that it is announced once.
    std::vector<std::pair<int, int>> changed;
    QObject::connect(model, &QAbstractItemModel::dataChanged, &context,
                     [&](const QModelIndex& from, const QModelIndex& to) { changed.emplace_back(from.row(), to.row()); });
    const double price = row(2).quote().preClosePrice + 0.37;
    publish(quoteFor(2, price));
    drainEvents();
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(model->index(2, 3).data().toString(), MarketCellFormat::cell(row(2), 3, 2).text);

    // The delegate notices a changed text while it paints, so the sweep begins with this call and
    // not with the arrival of the quote.
    paint();
    EXPECT_EQ(page->delegate()->sweepingCodes(), QSet<QString>{row(2).innerCode});
    const int sweeping = page->delegate()->runningSweeps();
    EXPECT_GE(sweeping, 1);
    paint();
    // Painting the same texts again must not start further sweeps; otherwise each frame of a sweep
    // would set off the next one.
    EXPECT_EQ(page->delegate()->runningSweeps(), sweeping);
    ASSERT_TRUE(waitUntil([&] { return page->delegate()->runningSweeps() == 0; }, 2500));
}

TEST_F(MarketViewTest, AQuoteBurstRepaintsTheListAtMostOnceAFrame)
{
    paint();
    ASSERT_TRUE(waitUntil([&] { return page->delegate()->runningSweeps() == 0; }, 2500));
    drainEvents();
    auto* list = qobject_cast<QuoteListTable*>(table);
    ASSERT_NE(list, nullptr);
    // The table has been painted before, so the burst is measured as a difference.
    const int before = list->paints();
    QElapsedTimer clock;
    clock.start();
    // Every quote reaches its row before the next comes, and the loop runs idle in between.
    constexpr int kQuotes = 40;
    for (int i = 0; i < kQuotes; ++i) {
        // Goes round the first eight rows with a rising price, so each quote brings a new text and
        // gives a reason to repaint.
        publish(quoteFor(i % 8, row(i % 8).quote().preClosePrice + 0.01 * (i + 1)));
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
    const int duringBurst = list->paints() - before;
    // The bound follows the time really taken: one paint for each full frame that has passed, and
    // one more for the frame in progress.
    EXPECT_LE(duringBurst, 1 + int(clock.elapsed() / FrameCoalescer::kFrameMs));
    // On a slow run the first bound grows along with the time. This one keeps a paint for each
    // quote from passing: 40 quotes must cause fewer than 20 paints.
    EXPECT_LT(duringBurst, kQuotes / 2);
    // The frame that follows shows the rows' last texts.
    ASSERT_TRUE(waitUntil([&] { return list->paints() > before + duringBurst; }, 1000));
    // The last quote has i = 39, so it went to row 39 % 8 = 7 with 0.01 x 40 on top of the close.
    // Merging paints must not lose it.
    const double last = row((kQuotes - 1) % 8).quote().preClosePrice + 0.01 * kQuotes;
    EXPECT_DOUBLE_EQ(row((kQuotes - 1) % 8).lastPrice, last);
}

TEST_F(MarketViewTest, ATapSelectsASecondTapOpensAndKeysMoveAndOpen)
{
    clickRow(4);
    drainEvents();
    EXPECT_TRUE(row(4).selected);
    // The focus can be asked for only where the window is active. Offscreen it may not be, and
    // then the last condition lets the check pass.
    EXPECT_TRUE(table->hasFocus() || QApplication::focusWidget() == table || !window->isActiveWindow());
    clickRow(4);
    drainEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].stock.innerCode, row(4).innerCode);

    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_TRUE(row(6).selected);
    EXPECT_FALSE(row(4).selected);
    key(Qt::Key_F5);
    key(Qt::Key_Return);
    drainEvents();
    // One from the second click, then one each from F5 and Return, both on row 6.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].stock.innerCode, row(6).innerCode);

    // Down past the visible rows scrolls the list to show the selection.
    const int visible = table->viewport()->height() / MarketPage::kRowPixels;
    for (int i = 0; i < visible + 3; ++i)
        key(Qt::Key_Down);
    // Scrolling for the arrow keys is animated, so the row reaches its place only after a while.
    // It has to lie within the viewport at both edges.
    ASSERT_TRUE(waitUntil([&] {
        const QRect shown = table->visualRect(model->index(page->logic().state().selectIndex, 0));
        return shown.bottom() <= table->viewport()->height() && shown.top() >= 0;
    }));

    // Arrowing on past row 40 scrolls far enough for the window to follow once the list rests.
    for (int i = 0; i < 45; ++i)
        key(Qt::Key_Down);
    // The selection is now 45 rows further down and stays at the lower edge, so the first visible
    // row is far more than twenty rows from anchor 0. The window follows after the list has rested
    // for a second, hence the longer wait.
    ASSERT_TRUE(waitUntil([&] { return page->logic().state().anchorIndex > 20; }, 3000));
}

TEST_F(MarketViewTest, ScrollingThatRestsMoreThanTwentyRowsAwayMovesTheWindow)
{
    MarketLogic& logic = page->logic();
    const int before = logic.snapshotsAnswered();
    // 740 design pixels (row 20) and then 780 (row 21), in the table's whole-pixel rows.
    const auto scrollTo = [&](double design) {
        // The controller reckons with rows of 36.8 design pixels, the table with whole pixels. The
        // offset is scaled by the ratio of the two heights, so that it falls into the same row on
        // both sides.
        table->verticalScrollBar()->setValue(int(std::lround(design * MarketPage::kRowPixels / MarketRows::kRowHeight)));
    };
    scrollTo(740);
    ASSERT_TRUE(waitUntil([&] { return logic.isReanchorPending(); }));
    ASSERT_TRUE(waitUntil([&] { return !logic.isReanchorPending(); }, 3000));
    drainEvents();
    EXPECT_EQ(logic.state().anchorIndex, 0);
    // The controller gets the offset back in design pixels. Rounding to a whole scroll bar value
    // costs a fraction, hence the tolerance of 1.
    EXPECT_NEAR(logic.state().listOffset, 740, 1);
    scrollTo(780);
    ASSERT_TRUE(waitUntil([&] { return logic.state().anchorIndex == 21; }, 3000));
    // Exactly one more than before: the rest at row 20 asked for nothing, and the one at row 21
    // asked once.
    ASSERT_TRUE(waitUntil([&] { return logic.snapshotsAnswered() == before + 1; }));
    // Anchor 21 gives the window {1, 61}, so row 60 is its last row. It was outside the first
    // window {0, 40} and gets its quote from this snapshot.
    EXPECT_FALSE(row(60).quote().quoteTime.isEmpty());
}

TEST_F(MarketViewTest, OnlyTheArrowOpensTheDropDownAndAnItemSwitchesTheMarket)
{
    auto* hs = window->findChild<OBChooseMarketBtn*>(QStringLiteral("market_btn_0"));
    auto* hk = window->findChild<OBChooseMarketBtn*>(QStringLiteral("market_btn_1"));
    ASSERT_TRUE(hs && hk);
    // A click on the body of a button chooses its market. 沪深 is chosen already, so nothing may
    // open or change here.
    click(hs, QPoint(50, 16));
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance().isShown());
    click(hs, hs->arrowRect().center());
    drainEvents();
    // An ASSERT, because the list looked up next exists in the window only while it is shown.
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* list = window->findChild<OBMarketDropDown*>(QStringLiteral("market_drop_down"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemCount(), 3);
    saveScreenshot(window.get(), QStringLiteral("market_drop_down_dark_zh"));
    // The third item, index 2, is market 102. The click has to close the list and fill the model
    // with the rows of that market.
    click(list, list->itemRect(2).center());
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance().isShown());
    EXPECT_EQ(page->logic().state().marketId, 102);
    EXPECT_EQ(model->rowCount(), int(StockUniverse::current().sStockListMaps.size()));

    // 港股: no limit columns, and the market column stays under its title.
    click(hk, QPoint(50, 16));
    drainEvents();
    EXPECT_EQ(page->logic().state().marketId, 103);
    EXPECT_TRUE(table->isColumnHidden(15));
    EXPECT_TRUE(table->isColumnHidden(16));
    // With two columns hidden before it, the header and the cells must still agree on where column
    // 17 begins.
    EXPECT_EQ(table->horizontalHeader()->sectionViewportPosition(17), table->columnViewportPosition(17));
    // The rows of the new market are blank until their snapshot is in; the wait makes the picture
    // show quotes.
    ASSERT_TRUE(waitUntil([&] { return !row(0).quote().quoteTime.isEmpty(); }));
    drainEvents();
    saveScreenshot(window.get(), QStringLiteral("market_hk_dark_zh"));
}

TEST_F(MarketViewTest, ThePageInBothThemesAndLanguages)
{
    clickRow(1);
    // A fall of 0.21 puts a falling price into the pictures, next to the row selected above.
    publish(quoteFor(3, row(3).quote().preClosePrice - 0.21));
    drainEvents();
    paint();
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("market_dark_zh")));
    // Taken before the theme changes, because the same point is compared in both pictures below.
    const QImage dark = window->grab().toImage();

    switchTo(true, true);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), Translator::tr(QStringLiteral("最新价")));
    EXPECT_NE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("最新价"));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("market_light_en")));
    const QImage light = window->grab().toImage();
    // A plain row's background follows the theme.
    const QPoint plain = table->viewport()->mapTo(window.get(), table->visualRect(model->index(8, 0)).topLeft() + QPoint(4, 8));
    // Row 8 is neither the selected row 1 nor the quoted row 3, so the point shows the bare
    // background. It is worked out once and used for both pictures, since the window keeps its
    // size.
    EXPECT_EQ(dark.pixel(plain), 0xFF1E1F22u);
    EXPECT_EQ(light.pixel(plain), 0xFFFFFFFFu);

    // Wide rows scroll sideways with their header.
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    drainEvents();
    // The header has to follow the table to the very end, or the titles would stand over the wrong
    // columns.
    EXPECT_EQ(table->horizontalHeader()->offset(), table->horizontalScrollBar()->maximum());
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("market_light_en_scrolled")));
    switchTo(false, false);
}

}  // namespace market_view_test
}  // namespace
