// The watch-list page offscreen over its real controller against the devserver: one table with
// its header and shared horizontal scroll, header taps that sort, a long list, the empty state,
// a live quote repainting its row, and the page in both themes and languages.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "common/market_cell_format.h"
#include "common/market_clock.h"
#include "common/stock_universe.h"
#include "pages/optional/optional_view.h"
#include "services/api/market_api.h"
#include "services/bean/optional_models.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/translation/translator.h"
#include "widgets/ob_svg_image.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_table_model.h"

namespace {
namespace optional_view_test {

// Drives the watch-list page inside a plain 1100 by 560 window and checks what its table, model
// and logic hold after list loads, header clicks, key presses and quote events. The tests begin
// with show(), which publishes the page-change events and waits on the logic's answer counters, so
// later reads see a loaded list. Edits to the list go through change() straight to the server and
// are followed by another show() that brings them into the model. The page belongs to the window,
// and the table and model pointers are borrowed from the page, so they hold just between SetUp and
// TearDown.
class OptionalViewTest : public StartedViewTest {
protected:
    // Set in the constructor so that the value is in place before the base SetUp() runs. The
    // long-list test draws its extra stocks from this universe and needs enough of them to reach
    // 250 rows.
    OptionalViewTest() { universeSize = 1500; }

    void SetUp() override
    {
        StartedViewTest::SetUp();
        // A fatal assertion inside the base SetUp() returns from that function alone; without this
        // check the lines below would go on with a half-started fixture.
        if (HasFatalFailure())
            return;
        // The watch list answers a signed-in user only.
        signInDemo();
        window = std::make_unique<QWidget>();
        window->resize(1100, 560);
        page = new OptionalPage(window.get());
        page->setGeometry(window->rect());
        window->show();
        table = page->table();
        model = page->model();
    }
    void TearDown() override
    {
        // The window goes first, taking the page with it while the started app still exists, and
        // the drain lets queued events run before the base tears the rest down. The locale is
        // shared by the whole process, so it is put back here even when an assertion ended the
        // test before its own switchTo(false, false).
        window.reset();
        drainEvents();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    const OptionalState& s() const { return page->logic().state(); }
    // Shows page 1, which loads the list, and waits for its snapshot.
    bool show()
    {
        // Both counters are read before the events go out, so an answer counted earlier cannot
        // satisfy the waits below.
        const int ticks = page->logic().snapshotsAnswered();
        const int loads = page->logic().loadsAnswered();
        // Page 0 comes first so that the event for page 1 is a real change even when page 1 was
        // already up, as on the second show() of a test.
        publish(EventPageViewChange{0});
        publish(EventPageViewChange{1});
        // The snapshot wait comes after the load wait because stockList has to be current before
        // it is asked whether it is empty. An empty list passes without a snapshot, which the test
        // that deletes all stocks relies on.
        const bool ok = waitUntil([&] { return page->logic().loadsAnswered() > loads; }) &&
                        (s().stockList.isEmpty() || waitUntil([&] { return page->logic().snapshotsAnswered() > ticks; }));
        drainEvents();
        return ok;
    }
    // Adds or deletes one stock and returns when the reply has come. Success and failure set the
    // same flag, so true means answered, not accepted; a refusal shows up later, in the caller's
    // row count.
    bool change(bool add, qint64 id)
    {
        ReqOptional request;
        request.id = QString::number(id);
        bool done = false;
        const auto answered = [&](const BaseResponse&) { done = true; };
        if (add)
            MarketApi::addStockOptional(&context, request, answered, answered);
        else
            MarketApi::deleteStockOptional(&context, request, answered, answered);
        return waitUntil([&] { return done; });
    }
    void clickHeader(int column)
    {
        // The section position is in viewport coordinates and so already follows the horizontal
        // scroll: with the table scrolled by 300, a column that starts at 350 is hit at 350 - 300
        // + 10 = 60.
        QHeaderView* header = table->horizontalHeader();
        const QPointF p(header->sectionViewportPosition(column) + 10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, p, header->viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, header->viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &release);
        drainEvents();
    }
    QWidget* emptyState() const { return table->findChild<QWidget*>(QStringLiteral("optional_empty")); }

    QObject context;
    std::unique_ptr<QWidget> window;
    OptionalPage* page = nullptr;
    QTableView* table = nullptr;
    QuoteTableModel* model = nullptr;
};

TEST_F(OptionalViewTest, TheTableShowsTheTabRowsAndSortsOnHeaderTaps)
{
    ASSERT_TRUE(show());
    // The nine rows come from the demo user's list on the devserver, as do the three on the Hong
    // Kong tab below; a change to that data changes both numbers.
    ASSERT_EQ(model->rowCount(), 9);
    EXPECT_EQ(model->columnCount(), 19);
    EXPECT_FALSE(emptyState()->isVisible());
    EXPECT_EQ(model->index(0, 1).data().toString(), s().stockList[0]->code);
    EXPECT_FALSE(OBSvgImage::resourceFor(QStringLiteral("assets/images/quotationlist_icon_all@2x.png")).isEmpty());
    // Summed while the titles are still Chinese, because the switch to English below may widen
    // columns. At 1872 px the table is wider than the 1100 px window, hence the horizontal scroll.
    int total = 0;
    for (int c = 0; c < 19; ++c)
        total += table->columnWidth(c);
    EXPECT_EQ(total, 1872);

    // 涨停 and 跌停 show a price where the market has limits, a plain "--" where it has none.
    int withoutLimits = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        const StockInfo::Quote& q = model->stockAt(r)->quote();
        for (const auto& [column, price] : {std::pair{15, q.limitUpPrice}, {16, q.limitDownPrice}}) {
            const QModelIndex cell = model->index(r, column);
            if (price == 0) {
                ++withoutLimits;
                EXPECT_EQ(cell.data().toString(), QStringLiteral("--")) << r;
                EXPECT_EQ(cell.data(QuoteTableModel::ToneRole).toInt(), int(MarketCellFormat::Tone::Plain)) << r;
            } else {
                EXPECT_NE(cell.data().toString(), QStringLiteral("--")) << r;
            }
        }
    }
    // Proves that the zero branch ran; if all rows had limits, the loop would pass without having
    // looked at a single "--" cell.
    EXPECT_GT(withoutLimits, 0);

    // 最新价 sorts descending, then ascending; in English the tap still passes the Chinese key.
    switchTo(false, true);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), Translator::tr(QStringLiteral("最新价")));
    // Every English title is whole: a column whose title is longer than its width widens to it
    // ("Total Volume" over 总成交量's 88 px).
    QFont titleFont = table->horizontalHeader()->font();
    titleFont.setPixelSize(14);
    const QFontMetrics titles(titleFont);
    for (int c = 0; c < 19; ++c) {
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_LE(titles.horizontalAdvance(title) + QuoteCellDelegate::kPadding, table->columnWidth(c)) << c;
    }
    // The loop above would also pass if this column had been wide from the start; this line shows
    // that it grew past its 88 px.
    EXPECT_GT(table->columnWidth(10), 88);
    clickHeader(3);
    // The first tap on a column gives its descending rule: 1 for the code, 3 for the last price,
    // and 5 for column 4 in the long-list test. A second tap on the last price moves on to 4.
    EXPECT_EQ(s().sortRule, 3);
    // Neighbours may share a price, so equality passes here; the codes compared further down have
    // to differ.
    for (int r = 1; r < model->rowCount(); ++r)
        EXPECT_GE(model->stockAt(r - 1)->lastPrice, model->stockAt(r)->lastPrice);
    clickHeader(3);
    EXPECT_EQ(s().sortRule, 4);
    // 序号 steps the code column's cycle.
    clickHeader(0);
    EXPECT_EQ(s().sortRule, 1);
    EXPECT_GT(model->stockAt(0)->innerCode, model->stockAt(1)->innerCode);
    switchTo(false, false);

    // The Hong Kong tab.
    QWidget* hk = page->findChild<QWidget*>(QStringLiteral("optional_tab_2"));
    ASSERT_TRUE(hk);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10), hk->mapToGlobal(QPointF(20, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hk, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 10), hk->mapToGlobal(QPointF(20, 10)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(hk, &release);
    drainEvents();
    // The object name and the state count differently: tapping optional_tab_2 gives marketTab 1.
    EXPECT_EQ(s().marketTab, 1);
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(OptionalViewTest, TwoHundredFiftyRowsScrollAndSortInOneTable)
{
    ASSERT_TRUE(show());
    int added = s().allLength();
    for (const StockRef& stock : StockUniverse::current().stockListMaps.values()) {
        if (added == 250)
            break;
        // Stocks already on the list are skipped, since adding one again would raise `added`
        // without adding a row and the list would end short of 250.
        if (stock->category == 1 && !page->logic().isOptional(stock->innerCode)) {
            ASSERT_TRUE(change(true, stock->id));
            ++added;
        }
    }
    ASSERT_TRUE(show());
    ASSERT_EQ(model->rowCount(), 250);

    // The last row is reached by scrolling; every row has its number, none is cut off.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    drainEvents();
    // Two pixels above the lower edge there must be row 248 or 249. rowAt() gives -1 where no row
    // lies, so a gap below the rows fails as well.
    EXPECT_GE(table->rowAt(table->viewport()->height() - 2), 248);
    EXPECT_EQ(model->index(249, 0).data().toString(), QStringLiteral("250"));
    // Rows beyond the hundredth scroll sideways with the header: there is one horizontal bar.
    table->horizontalScrollBar()->setValue(300);
    drainEvents();
    EXPECT_EQ(table->horizontalHeader()->offset(), 300);
    EXPECT_EQ(table->columnViewportPosition(0), -300);

    clickHeader(4);
    EXPECT_EQ(s().sortRule, 5);
    // ASSERT stops at the first pair out of order instead of reporting up to 249 of them.
    for (int r = 1; r < 250; ++r)
        ASSERT_GE(model->stockAt(r - 1)->riseNum, model->stockAt(r)->riseNum) << r;

    // Keys walk past the hundredth row.
    table->setFocus();
    // Selecting row 0 fixes the starting point, so 120 presses of the down key end on index 120.
    page->logic().onStockClick(0);
    for (int i = 0; i < 120; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // The key is handed to the table directly, so it arrives whether or not the window is
        // active.
        QApplication::sendEvent(table, &down);
    }
    EXPECT_EQ(s().selectIndex, 120);
    EXPECT_TRUE(model->stockAt(120)->selected);
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("optional_long_dark_zh")));
}

TEST_F(OptionalViewTest, AListThatLoadsWhileHiddenLeavesTheKeysWhereTheUserTypes)
{
    ASSERT_TRUE(show());
    auto* field = new QLineEdit(window.get());
    field->show();
    window->activateWindow();
    field->setFocus(Qt::MouseFocusReason);
    // Hiding the page alone leaves the window and the field, which is the page's sibling, visible,
    // so the field can keep the focus.
    page->hide();
    // The list's reply lands while another page is up and the user types elsewhere.
    page->logic().changeMarket(0);
    drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("tx"));
    EXPECT_EQ(field->text(), QStringLiteral("tx"));

    // Back on the page, the list takes the keys as before.
    page->show();
    publish(EventPageViewChange{1});
    drainEvents();
    // If the window is not active, hasFocus() is false whatever the page did, so focus is demanded
    // just while the window is active.
    EXPECT_TRUE(table->hasFocus() || !window->isActiveWindow());
}

TEST_F(OptionalViewTest, AnEmptyListShowsTheEmptyState)
{
    ASSERT_TRUE(show());
    // A copy, so that the loop does not walk a list that may change as stocks are deleted.
    const QList<StockRef> all = s().stockAllListMaps;
    for (const StockRef& stock : all)
        ASSERT_TRUE(change(false, stock->id));
    ASSERT_TRUE(show());
    EXPECT_EQ(model->rowCount(), 0);
    ASSERT_TRUE(emptyState()->isVisible());
    const auto* text = page->findChild<QLabel*>(QStringLiteral("optional_empty_text"));
    EXPECT_EQ(text->text(), QStringLiteral("暂无自选记录"));
    EXPECT_TRUE(table->horizontalHeader()->isVisible());
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("optional_empty_dark_zh")));
    switchTo(true, true);
    // The label found before the switch is read again, so the page has to change the text of the
    // existing label.
    EXPECT_EQ(text->text(), Translator::tr(QStringLiteral("暂无自选记录")));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("optional_empty_light_en")));
    switchTo(false, false);
}

TEST_F(OptionalViewTest, ALiveQuoteRepaintsItsWatchedRowInBothThemes)
{
    ASSERT_TRUE(show());
    // Selecting row 1 keeps the selection away from row 2, which gets the quote, and from row 5,
    // whose background pixel is read below.
    page->logic().onStockClick(1);
    const StockInfo* watched = model->stockAt(2);
    EventMarket e;
    e.quote.set_contractno1(watched->innerCode.toStdString());
    // The three numbers agree with each other: a previous close of 100 gives a last price of
    // 101.25 and a change of 1.25, so column 4 has to start with a plus sign.
    e.quote.set_qlastprice(watched->quote().preClosePrice + 1.25);
    e.quote.set_qchangevalue(1.25);
    e.quote.set_qpreclosingprice(watched->quote().preClosePrice);
    // A quote of the market's day now: one of another day changes no row.
    const QString stamp = MarketClock::hongKongNow().toString(QStringLiteral("yyyyMMddHHmmss"));
    e.quote.set_tapidtstamp(stamp.toStdString());
    publish(e);
    drainEvents();
    // The stamp appears unchanged in column 18, which shows that this very quote reached the row.
    EXPECT_EQ(model->index(2, 18).data().toString(), stamp);
    EXPECT_EQ(model->index(2, 4).data().toString().left(1), QStringLiteral("+"));
    table->viewport()->grab();
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("optional_dark_zh")));
    const QImage dark = window->grab().toImage();
    switchTo(true, true);
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("optional_light_en")));
    const QImage light = window->grab().toImage();
    // A point near the top left corner of row 5, clear of the cell's text, mapped to window
    // coordinates because both images show the whole window. It is computed once and used for
    // both, so the rows must sit at the same height in either language.
    const QPoint plain = table->viewport()->mapTo(window.get(), table->visualRect(model->index(5, 0)).topLeft() + QPoint(4, 8));
    EXPECT_EQ(dark.pixel(plain), 0xFF1E1F22u);
    EXPECT_EQ(light.pixel(plain), 0xFFFFFFFFu);
    switchTo(false, false);
}

}  // namespace optional_view_test
}  // namespace
