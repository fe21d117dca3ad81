// The OTC option pages and the contract detail on real controllers and the devserver, each in a
// plain window: a long contract list in one table with one sideways scroll, the status drop-down,
// a live quote reaching every contract on its underlying, the ended contracts and the detail's
// rows and upload part, with screenshots in both themes and languages.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include "common/market_clock.h"
#include "dialog/trade/option/option_pop_detail_view.h"
#include "option_fixture.h"
#include "pages/trade/option/option_contract_table_view.h"
#include "pages/trade/option/option_history_view.h"
#include "pages/trade/option/option_trade_view.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/pop_toast_manager.h"

using namespace OptionFixture;

namespace {
namespace option_view_test {

// Drives the option pages and the contract detail the way a user would: it shows a page in a plain
// window, waits for its request to the test server, then reads the tables, clicks, scrolls and
// publishes quotes. showPage builds a fresh window through showWindow, so pointers into an earlier
// page are dead after the next call. Shown cells and opened contracts are compared with the state
// of the controllers behind the pages. Requests are recognised by counting them: the count for a
// path is read before a step and must have grown after it. Events are drained before checks,
// because widget updates may still be queued.
class OptionViewTest : public StartedViewTest {
protected:
    // The session starts after the base fixture is up and before a page exists, since the tests
    // read the option list through the controller it returns.
    void SetUp() override
    {
        StartedViewTest::SetUp();
        main = startSession();
    }
    // Takes things down from the outside in: the toast first, because an open drop-down is a child
    // of the window, then the window with its pages, then the controllers those pages use.
    // Clearing the registry while a page still lives would pull its controller from under it.
    void TearDown() override
    {
        PopToastManager::instance().dissmiss();
        window.reset();
        ControllerRegistry::instance().clear();
        StartedViewTest::TearDown();
        MQManager::getInstance().close();
        SPUtil::instance().setInt(2);
        // Tests that ask for the English look leave the translator changed for the whole process,
        // so the locale goes back to Chinese for whichever test runs next.
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
    }

    // A plain window in `theme` (1 light, 2 dark) and language, 1200 by 520.
    QWidget* showWindow(int theme, bool english)
    {
        // The old window and the pages in it are destroyed before the look changes, so no page of
        // the previous look is alive while theme and language switch.
        window.reset();
        startInLook(theme, english);
        window = std::make_unique<QWidget>();
        window->resize(1200, 520);
        return window.get();
    }

    // Shows a new Page that fills the window and returns once its first load is over. The window
    // owns the page through the Qt parent, so callers must not delete it. The wait is an EXPECT
    // because an ASSERT needs a function that returns void; after a timeout the page still comes
    // back and the test goes on with a recorded failure.
    template <class Page>
    Page* showPage(int theme, bool english, const QString& path)
    {
        QWidget* host = showWindow(theme, english);
        // Read before the page is constructed, so a request sent from the constructor or from the
        // first show counts as new.
        const int before = server->requestCount(path);
        auto* page = new Page(host);
        page->setGeometry(host->rect());
        host->show();
        // The count proves that the request arrived, and the overlay flag that loading has ended.
        // Either alone could let the test read the table too early.
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(path) > before && !overlay.loading; }));
        drainEvents();
        return page;
    }

    // The filter row's buttons show their titles at 14 pixels from the first show on.
    void expectButtonTitles(std::initializer_list<const char*> names) const
    {
        for (const char* name : names) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
            // An ASSERT in a helper leaves the helper, not the calling test: a missing button is
            // reported, the names after it are skipped, and the test runs on.
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->font().pixelSize(), 14) << name;
        }
    }

    // Reads the display text from the model, not from the painted view, so it also works for rows
    // scrolled out of sight and for a hidden table.
    static QString cell(QTableView* table, int row, int column)
    {
        return table->model()->index(row, column).data().toString();
    }

    // The shown view of `page` that draws the last column, the "详情" link; nullptr when none does.
    static QTableView* linkView(QWidget* page)
    {
        // The search covers nested children too. A view that is hidden or hides its last column is
        // passed over, so where the links sit in a view of their own beside the scrolling columns,
        // that one is found.
        for (auto* view : page->findChildren<QTableView*>()) {
            if (view->isVisible() && !view->isColumnHidden(view->model()->columnCount() - 1))
                return view;
        }
        return nullptr;
    }

    // Where row `row`, column `column` of `view` lies in the window.
    QRect inWindow(QTableView* view, int row, int column) const
    {
        // visualRect counts from the view's own viewport. Mapping the corner into the window makes
        // positions from two different views comparable.
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return {view->viewport()->mapTo(window.get(), cell.topLeft()), cell.size()};
    }

    MainLogic* main = nullptr;
    // Owns the shown page and its pop-ups as Qt children; resetting it destroys them too.
    std::unique_ptr<QWidget> window;
};

// Loads a list far longer than the view and checks that it scrolls as one table, that a quote
// reaches each row it concerns and no other, and that the link of the last row opens the right
// contract.
TEST_F(OptionViewTest, LongListScrollsAsOneAndFollowsLiveQuotes)
{
    // 250 more contracts on the underlying of contract 301: past any fixed number of row scrollers.
    postDevControl(*server, QStringLiteral("dev/options"), QJsonObject{{"like", 301}, {"add", 250}});
    auto* page = showPage<OptionTradePage>(2, false, kList);
    QTableView* table = page->table()->table();
    const int rows = table->model()->rowCount();
    // The devserver's four contracts plus the 250 added ones. An ASSERT, because the rows are used
    // as indexes into the option list below.
    ASSERT_EQ(rows, 254);
    EXPECT_EQ(table->model()->columnCount(), 17);
    EXPECT_GE(table->horizontalHeader()->sectionSize(6), 160);
    EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), 32);
    table->scrollToBottom();
    drainEvents();
    EXPECT_FALSE(cell(table, rows - 1, 0).isEmpty());
    // One scroll bar moves the header and every row together.
    QScrollBar* bar = table->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // The header's offset is in pixels, so this equality also needs a bar that counts pixels; with
    // QTableView's per-item scrolling the bar would count columns.
    EXPECT_EQ(table->horizontalHeader()->offset(), bar->maximum());
    ASSERT_TRUE(saveScreenshot(window.get(), QStringLiteral("option_trade_long_dark_zh")));
    // Back to the left edge, so the screenshot's scroll position does not carry over into the rest
    // of the test.
    bar->setValue(0);

    // A live quote on the underlying reaches the current price of every contract on it.
    const QString underlying = main->state().optionList.first().innerCode;
    EventMarket quote;
    quote.quote.set_contractno1(underlying.toStdString());
    quote.quote.set_qlastprice(77.5);
    publish(quote);
    drainEvents();
    // Relies on table row r showing entry r of the controller's list. Rows on the quoted
    // underlying must read 77.50 with their own currency, and rows on another one must not, which
    // catches a quote spread over the whole table.
    int updated = 0;
    for (int r = 0; r < rows; ++r) {
        const TradeOptionModel& c = main->state().optionList.at(r);
        const QString shown = cell(table, r, 9);
        if (c.innerCode == underlying) {
            EXPECT_EQ(shown, QStringLiteral("77.50 ") + c.cny) << r;
            ++updated;
        } else {
            EXPECT_NE(shown, QStringLiteral("77.50 ") + c.cny) << r;
        }
    }
    // The 250 added contracts and contract 301 itself. The exact count keeps the loop from passing
    // with no matching row.
    EXPECT_EQ(updated, 251);

    // The detail link of the last row asks for that contract.
    const int details = server->requestCount(kDetail);
    page->table()->openDetail(rows - 1);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kDetail) > details && !overlay.loading; }));
    drainEvents();
    ASSERT_FALSE(navigator.dialogs.isEmpty());
    // The id is read from the argument handed to the navigator, so this checks which contract was
    // asked for, not merely that a dialog opened.
    EXPECT_EQ(OptionDetailRequest::fromVariant(navigator.dialogs.last().argument).contract.id,
              main->state().optionList.last().id);
}

// Separates the two effects of a quote: the cell's data changes at once even in a hidden page,
// while the column width waits for the next show.
TEST_F(OptionViewTest, AHiddenTableTakesQuotesAndFitsItsColumnsOnceShown)
{
    auto* page = showPage<OptionTradePage>(2, false, kList);
    QTableView* table = page->table()->table();
    QHeaderView* header = table->horizontalHeader();
    constexpr int kPrice = 9;
    page->hide();
    // Squeezes the price column to the smallest width the header allows. Without this the column
    // might already be wide enough, and neither the skipped nor the later fitting could be seen.
    const int narrow = header->minimumSectionSize();
    header->resizeSection(kPrice, narrow);

    // The rows take the quote while hidden; the columns are not measured for nobody.
    const TradeOptionModel contract = main->state().optionList.first();
    EventMarket quote;
    quote.quote.set_contractno1(contract.innerCode.toStdString());
    quote.quote.set_qlastprice(88.25);
    publish(quote);
    drainEvents();
    EXPECT_EQ(cell(table, 0, kPrice), QStringLiteral("88.25 ") + contract.cny);
    // The new price is in the model by now, but the squeezed width must be untouched.
    EXPECT_EQ(header->sectionSize(kPrice), narrow);

    page->show();
    drainEvents();
    // Once shown, the column must hold the text of the new price, measured in the table's own
    // font.
    EXPECT_GE(header->sectionSize(kPrice), QFontMetrics(table->font()).horizontalAdvance(cell(table, 0, kPrice)));
}

// Picking a status changes the choice in the controller and the caption of the box; the rows stay
// as they are until the query button sends a request.
TEST_F(OptionViewTest, StatusDropDownChangesTheChoiceOnly)
{
    auto* page = showPage<OptionTradePage>(1, true, kList);
    QTableView* table = page->table()->table();
    const int rows = table->model()->rowCount();
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(page->statusBox()->shownText(), QStringLiteral("All"));
    expectButtonTitles({"option_query", "option_reset"});
    ASSERT_TRUE(saveScreenshot(window.get(), QStringLiteral("option_trade_light_en")));
    // The English headers are longer than the widths the columns are given: none is cut (the last
    // column takes the rest of the row).
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The loop ends one column early to leave out the last, stretched one. The 8 pixels on top of
    // the text width ask for a little room around the header text, not just a bare fit.
    for (int c = 0; c + 1 < header->count(); ++c) {
        const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(c), metrics.horizontalAdvance(text) + 8) << text.toStdString();
    }

    QTest::mouseClick(page->statusBox()->fieldBox(), Qt::LeftButton);
    drainEvents();
    // The list is shown by the toast manager, so its flag tells whether the list is open; it must
    // be cleared again by the pick further down.
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* list = window->findChild<QWidget*>(QStringLiteral("option_status_pop"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(saveScreenshot(window.get(), QStringLiteral("option_trade_status_light_en")));
    const int before = server->requestCount(kList);
    auto* rowsView = list->findChild<QListWidget*>();
    ASSERT_NE(rowsView, nullptr);
    // The click goes to the list's viewport, where the items take mouse events. With rows 30
    // pixels high, y = 45 is the middle of the second row, which is why index 1 is expected
    // afterwards.
    QTest::mouseClick(rowsView->viewport(), Qt::LeftButton, {}, QPoint(20, 30 + 15));
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance().isShown());
    EXPECT_EQ(page->logic().state().statusIndex, 1);
    EXPECT_EQ(page->statusBox()->shownText(), Translator::tr(QStringLiteral("待上传")));
    // No request has gone out and the four rows are still there, although the choice now names
    // another status.
    EXPECT_EQ(server->requestCount(kList), before);
    EXPECT_EQ(table->model()->rowCount(), rows);

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("option_query")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kList) > before && !overlay.loading; }));
    drainEvents();
    // The query carries the chosen status, which narrows the four contracts to one.
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(cell(table, 0, 15), QStringLiteral("--"));
}

// On a window too narrow for the filters on one line, those without room go to a second line:
// every field, box and button lies whole in sight, none over another, nothing scrolled.
TEST_F(OptionViewTest, FiltersRunOnToASecondLineWhereTheWidthHasNoRoom)
{
    // One page to lay out: which of the two it is, and the object names of the filter controls
    // that must stay visible on it.
    struct Page {
        bool history;
        std::vector<const char*> controls;
    };
    const Page pages[] = {
        {false, {"option_contract_no", "option_code_or_name", "option_status", "option_query", "option_reset"}},
        {true, {"option_history_contract_no", "option_history_code_or_name", "option_history_date_label",
                "option_history_date", "option_history_query", "option_history_reset"}},
    };
    for (const Page& p : pages) {
        // Both arms are cast to QWidget*, since a conditional expression finds no common type for
        // two unrelated page pointers.
        QWidget* page = p.history ? static_cast<QWidget*>(showPage<OptionHistoryPage>(1, true, kEnded))
                                  : static_cast<QWidget*>(showPage<OptionTradePage>(1, true, kList));
        auto* filters = window->findChild<QWidget*>(QStringLiteral("option_filters"));
        ASSERT_NE(filters, nullptr);
        for (const int width : {1200, 1000, 800, 600}) {
            window->resize(width, 520);
            // The window has no layout that resizes the page, so the page is given the new size by
            // hand at each width.
            page->setGeometry(window->rect());
            drainEvents();
            const QString what = QStringLiteral("%1 at %2 px").arg(p.history ? "ended" : "current").arg(width);
            QList<QRect> taken;
            for (const char* name : p.controls) {
                auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
                ASSERT_NE(control, nullptr) << name;
                EXPECT_TRUE(wholeInSight(control, control->rect(), window.get())) << qPrintable(what) << ": " << name;
                // Mapped into the window, so controls with different parents can be compared.
                // Rectangles that merely touch do not intersect, so controls may stand edge to
                // edge.
                const QRect at(control->mapTo(window.get(), QPoint(0, 0)), control->size());
                for (const QRect& other : std::as_const(taken))
                    EXPECT_FALSE(at.intersects(other)) << qPrintable(what) << ": " << name << " lies over another";
                taken.append(at);
            }
            // At 1200 pixels the filters fit on one line, exactly 60 high. Below that the height
            // may stay or grow, since where the line breaks depends on the text widths; the checks
            // above cover the result.
            if (width == 1200) {
                EXPECT_EQ(filters->height(), 60) << qPrintable(what);
            } else {
                EXPECT_GE(filters->height(), 60) << qPrintable(what);
            }
        }
        // The window is still at 600 pixels here, the last width of the loop, so the picture shows
        // the tightest case.
        if (!p.history) {
            ASSERT_TRUE(saveScreenshot(window.get(), QStringLiteral("option_trade_narrow_light_en")));
        }
    }
}

// The options side at its width in the smallest window the program gives (1126 wide, beside the
// rail and the watch list) is too narrow for every column: the columns scroll sideways, and every
// row's "详情" stays in sight at the right edge, level with its row however the rows scroll, and
// opens that row's contract.
TEST_F(OptionViewTest, DetailsLinksStayInSightWhereTheColumnsScroll)
{
    postDevControl(*server, QStringLiteral("dev/options"), QJsonObject{{"like", 301}, {"add", 30}});
    const QDate today = MarketClock::calendarDay();
    // Runs the same checks on both pages. The part that differs is gathered into the table, the
    // page and idOf, which gives the contract id behind a row.
    for (const bool ended : {false, true}) {
        OptionContractTable* contracts = nullptr;
        QWidget* page = nullptr;
        std::function<qint64(int)> idOf;
        if (ended) {
            auto* history = showPage<OptionHistoryPage>(1, true, kEnded);
            history->logic().updateTime({today.addDays(-90), today.addDays(-60)});
            // Read after showPage has waited for the first load, so the wait below is met by the
            // query for the new range and not by the page's own first request.
            const int before = server->requestCount(kEnded);
            history->logic().queryHistoryOptionList();
            EXPECT_TRUE(waitUntil([&] { return server->requestCount(kEnded) > before && !overlay.loading; }));
            page = history;
            contracts = history->table();
            // Looks into the controller at call time instead of keeping a copy. It holds the page
            // pointer, so it must not be called once the next round has replaced the window.
            idOf = [history](int row) { return history->logic().state().rows.at(size_t(row)).contract.id; };
        } else {
            auto* current = showPage<OptionTradePage>(1, true, kList);
            page = current;
            contracts = current->table();
            idOf = [this](int row) { return main->state().optionList.at(row).id; };
        }
        window->resize(835, 480);
        page->setGeometry(window->rect());
        drainEvents();
        // The resize moves columns and views over several layout passes; positions read before
        // they settle would be out of date.
        waitForSettledLayout(window.get());
        const char* what = ended ? "ended" : "current";
        QTableView* table = contracts->table();
        // The link is the last column on both pages, at index 16 on the current page and 15 on the
        // ended one, which has a column fewer.
        const int link = table->model()->columnCount() - 1;
        EXPECT_EQ(link + 1, ended ? 16 : 17) << what;
        ASSERT_GT(table->model()->rowCount(), 0) << what;
        // Every column stays; those that do not fit scroll sideways.
        for (int c = 0; c < link; ++c)
            EXPECT_FALSE(table->isColumnHidden(c)) << what << " column " << c;
        EXPECT_GT(table->horizontalScrollBar()->maximum(), 0) << what;

        QTableView* links = linkView(page);
        ASSERT_NE(links, nullptr) << what;
        EXPECT_EQ(links->model()->headerData(link, Qt::Horizontal).toString(), Translator::tr(QStringLiteral("操作"))) << what;
        // Compares the two views row by row in window coordinates: a link must be whole in sight
        // and start at the same height as its row. Rows cut off or scrolled away are skipped, and
        // the count at the end keeps the check from passing when it looked at nothing.
        const auto expectLevelLinks = [&](const char* when) {
            int shown = 0;
            for (int r = 0; r < table->model()->rowCount(); ++r) {
                const QRect row = inWindow(table, r, 0);
                if (!wholeInSight(table->viewport(), table->visualRect(table->model()->index(r, 0)), window.get()))
                    continue;
                ++shown;
                const QRect at = inWindow(links, r, link);
                EXPECT_TRUE(wholeInSight(links->viewport(), links->visualRect(links->model()->index(r, link)), window.get()))
                    << what << ' ' << when << ": row " << r << "'s link lies at " << at.x() << ".." << at.right();
                EXPECT_EQ(at.top(), row.top()) << what << ' ' << when << ": row " << r;
                EXPECT_EQ(cell(links, r, link), QStringLiteral("Details"));
            }
            EXPECT_GT(shown, 0) << what << ' ' << when;
        };
        expectLevelLinks("as shown");
        // The EXPECTs in the lambda do not stop the test by themselves. This does, before a
        // picture of a wrong layout is saved and the scrolling starts.
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(saveScreenshot(window.get(), QStringLiteral("option_%1_pinned_light_en").arg(QLatin1String(ended ? "history" : "trade"))));

        // A wheel over the rows scrolls both sides together.
        const QPoint over = table->viewport()->rect().center();
        // An angle delta of -360 is three wheel notches of 120 downwards. The pixel delta is left
        // empty, as with an ordinary mouse wheel.
        QWheelEvent wheel(over, table->viewport()->mapToGlobal(over), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &wheel);
        drainEvents();
        // The current list has 34 contracts; at 32 pixels a row that is 1088 pixels, more than the
        // 480 of the window, so it must move. The ended list gets no such demand, only that both
        // bars agree.
        if (!ended) {
            EXPECT_GT(table->verticalScrollBar()->value(), 0);
        }
        EXPECT_EQ(links->verticalScrollBar()->value(), table->verticalScrollBar()->value()) << what;
        expectLevelLinks("scrolled");

        // The link of the last row in sight opens that contract.
        int last = links->rowAt(links->viewport()->height() - 1);
        if (last < 0)
            last = links->model()->rowCount() - 1;
        const QRect press = links->visualRect(links->model()->index(last, link));
        const int details = server->requestCount(kDetail);
        // Dialogs from the earlier round stay in the navigator's list, so the size is noted and
        // must grow, not merely differ from zero.
        const qsizetype dialogs = navigator.dialogs.size();
        QTest::mouseClick(links->viewport(), Qt::LeftButton, {}, press.center());
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kDetail) > details && !overlay.loading; })) << what;
        drainEvents();
        ASSERT_GT(navigator.dialogs.size(), dialogs) << what;
        EXPECT_EQ(OptionDetailRequest::fromVariant(navigator.dialogs.last().argument).contract.id, idOf(last)) << what;
    }
}

// Checks the default range of the ended contracts, then a query over an older range in one look
// and the same range again in the other.
TEST_F(OptionViewTest, EndedContractsShowTheirRange)
{
    auto* page = showPage<OptionHistoryPage>(2, false, kEnded);
    expectButtonTitles({"option_history_query", "option_history_reset"});
    auto* dateBox = window->findChild<QPushButton*>(QStringLiteral("option_history_date"));
    const QDate today = MarketClock::calendarDay();
    // The range starts out as six days back through today, seven days counting both ends.
    EXPECT_EQ(dateBox->text(), today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" - ") +
                                   today.toString(QStringLiteral("yyyy-MM-dd")));
    page->logic().updateTime({today.addDays(-90), today.addDays(-60)});
    const int before = server->requestCount(kEnded);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("option_history_query")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kEnded) > before && !overlay.loading; }));
    drainEvents();
    QTableView* table = page->table()->table();
    // An ASSERT, because the next lines take the first row of the controller's list, which must
    // not be empty.
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(table->model()->columnCount(), 16);
    const TradeOptionModel& ended = page->logic().state().rows.front().contract;
    EXPECT_EQ(cell(table, 0, 0), ended.contractNo);
    // The cell must match the formatter's own text. The next check rules out that both sides agree
    // only because both show the placeholder.
    EXPECT_EQ(cell(table, 0, 8), OptionContractCells::endedCell(ended, 8));
    EXPECT_NE(cell(table, 0, 8), QStringLiteral("--"));
    ASSERT_TRUE(saveScreenshot(window.get(), QStringLiteral("option_history_dark_zh")));

    // showPage is not used here, because the older range is to be set right after the first show,
    // without waiting for the first load.
    showWindow(1, true);
    auto* light = new OptionHistoryPage(window.get());
    light->setGeometry(window->rect());
    window->show();
    light->logic().updateTime({today.addDays(-90), today.addDays(-60)});
    const int again = server->requestCount(kEnded);
    light->logic().queryHistoryOptionList();
    // Waits for two more requests, the page's own on showing and the query's. If the count was 5,
    // it must reach 7; stopping at 6 could catch the list of the default range.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kEnded) > again + 1 && !overlay.loading; }));
    drainEvents();
    ASSERT_TRUE(saveScreenshot(window.get(), QStringLiteral("option_history_light_en")));
}

// The detail's height and rows follow the contract's status. Picking a file uploads it right away,
// but cancelling afterwards must not submit anything.
TEST_F(OptionViewTest, DetailShowsRowsByStatusAndUploadsTheAgreement)
{
    // No list page is open in this test, so the contracts are loaded straight through the
    // controller.
    main->getOptionList(RepTradeOption{});
    ASSERT_TRUE(waitUntil([&] { return main->state().optionList.size() == 4 && !overlay.loading; }));
    // Returns a copy, so a contract stays usable if the list is loaded again. An unknown id gives
    // a default model, which the size and child checks below would then run on.
    auto contractOf = [&](qint64 id) {
        for (const TradeOptionModel& c : main->state().optionList)
            if (c.id == id)
                return c;
        return TradeOptionModel{};
    };

    // An exercise under review and a past one: 600 high, no upload part.
    showWindow(2, false);
    const TradeOptionModel reviewed = contractOf(304);
    auto* withExercises = new OptionPopDetailPage({reviewed, reviewed.status, 0}, window.get());
    withExercises->show();
    drainEvents();
    EXPECT_EQ(withExercises->height(), 600);
    EXPECT_EQ(withExercises->width(), 360);
    EXPECT_EQ(withExercises->findChild<QPushButton*>(QStringLiteral("option_detail_pdf")), nullptr);
    ASSERT_TRUE(saveScreenshot(withExercises, QStringLiteral("option_detail_exercises_dark_zh")));
    withExercises->close();
    // Deleted by hand while its window still exists; the next showWindow destroys that window and
    // whatever is left in it.
    delete withExercises;

    // Awaiting its agreement: 630 high, the upload part; a pick uploads and changes the caption.
    showWindow(1, true);
    const TradeOptionModel awaiting = contractOf(302);
    auto* detail = new OptionPopDetailPage({awaiting, awaiting.status, 0}, window.get());
    detail->show();
    drainEvents();
    EXPECT_EQ(detail->height(), 630);
    auto* caption = detail->findChild<QLabel*>(QStringLiteral("option_detail_pdf_caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), Translator::tr(QStringLiteral("pdf协议")));
    ASSERT_TRUE(saveScreenshot(detail, QStringLiteral("option_detail_upload_light_en")));

    // Declared at test level because the directory and the file in it are removed when this object
    // goes; the upload needs the file until it has finished.
    QTemporaryDir dir;
    // Set before the click, so the picker has its answer ready when the upload part asks for a
    // file.
    platform.pickedFile = writeFile(dir, QStringLiteral("agreement.pdf"), pdfBytes("signed"));
    QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("option_detail_pdf")), Qt::LeftButton);
    // The upload ends asynchronously, and its result in the controller's state is the sign that it
    // is done; the caption is drawn from that state afterwards.
    ASSERT_TRUE(waitUntil([&] { return detail->logic().state().upload.has_value(); }));
    drainEvents();
    EXPECT_EQ(caption->text(), Translator::tr(QStringLiteral("点击更换")));
    EXPECT_EQ(detail->findChild<QPushButton*>(QStringLiteral("option_detail_pdf"))->property("image").toString(),
              QStringLiteral("assets/images/pdf_show.png"));
    ASSERT_TRUE(saveScreenshot(detail, QStringLiteral("option_detail_uploaded_light_en")));

    // "取消" closes it and takes the controller along.
    QPointer<OptionPopDetailPage> guard(detail);
    QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("option_detail_cancel")), Qt::LeftButton);
    drainEvents();
    // Cancel may delete the dialog or just hide it, and the guarded pointer allows for both: it
    // turns null when the object is gone. Deleting a null pointer does nothing, so the next line
    // fits either case.
    EXPECT_TRUE(!guard || !guard->isVisible());
    delete guard.data();
    // With the dialog gone its controller must have left the registry too, or the next detail
    // could find the state of this one.
    EXPECT_EQ(ControllerRegistry::instance().find<OptionPopDetailLogic>(), nullptr);
    // The agreement was uploaded, yet no submit request was sent at any point in the test.
    EXPECT_EQ(server->requestCount(kSubmit), 0);
}

}  // namespace option_view_test
}  // namespace
