// The trade screen and the stock page on the windows 667 pixels high that a 1280 by 720 display
// gives the program (at 150 % and at 100 %): every record list shows its column titles and three
// records under the order form and the chart without the tab scrolling, nothing lies over the
// order form's figures, and the stock page's order book stands above a tick list that shows its
// titles and three ticks. Signed in as a user does, driven by presses through hit testing.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include "e2e/program_fixture.h"
#include "pages/main/window_sizing.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "widgets/quote_list_table.h"
#include "widgets/quote_table_model.h"

namespace {
namespace low_window_e2e_test {

constexpr int kLowWait = 15000;
// What a list shows at the least, under its column titles.
constexpr int kRecordsShown = 3;

struct LowWindow {
    const char* tag;
    QSize screen;
    double scale;
    QSize window;
    const char* language;
};

const LowWindow kLowWindows[] = {
    {"hd720At150_zh", {1280, 720}, 1.5, {1216, 667}, "zh"},
    {"hd720_en", {1280, 720}, 1.0, {1126, 667}, "en"},
};

// Where `w` shows in its window: its rectangle cut by every widget that holds it.
QRect shownRect(const QWidget* w)
{
    QRect shown(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        shown &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
    return shown;
}

QRect windowRect(const QWidget* w)
{
    return {w->mapTo(w->window(), QPoint(0, 0)), w->size()};
}

class LowWindowTest : public ProgramTest, public ::testing::WithParamInterface<LowWindow> {
protected:
    LowWindowTest()
    {
        screen = GetParam().screen;
        platform.screenScale = GetParam().scale;
    }

    QString where(const QString& what) const
    {
        return QStringLiteral("%1 at %2x%3 (%4)")
            .arg(what)
            .arg(window().width())
            .arg(window().height())
            .arg(QString::fromLatin1(GetParam().language));
    }

    void settle() const
    {
        waitUntil([&] { return visible(QStringLiteral("overlay_loading")) == nullptr; }, kLowWait);
        drainEvents();
    }

    void signInAtItsSize()
    {
        const QSize wanted = WindowSizing::forScreen(QSizeF(GetParam().screen), GetParam().scale).toSize();
        ASSERT_EQ(wanted, GetParam().window);
        signIn();
        ASSERT_TRUE(waitUntil([&] { return window().size() == wanted; }, kLowWait))
            << window().width() << "x" << window().height();
        if (QByteArray(GetParam().language) == "en") {
            // English, in the light theme, chosen in the settings as a user does.
            for (const char* choice : {"setting_language_en", "setting_theme_light"}) {
                click(visible(QStringLiteral("main_rail_setting")));
                ASSERT_NE(waitFor(QStringLiteral("setting_dialog")), nullptr);
                click(waitFor(QStringLiteral("segment_item_2")));
                click(waitFor(QString::fromLatin1(choice)));
                click(visible(QStringLiteral("setting_dialog"))->findChild<QWidget*>(QStringLiteral("dialog_close")));
                ASSERT_TRUE(waitUntil([&] { return visible(QStringLiteral("setting_dialog")) == nullptr; }, kLowWait));
                QTest::qWait(400);
                drainEvents();
            }
        }
    }

    // The press a user makes at `at` of `w` lands on `w` (or on what it holds).
    void expectHit(QWidget* w, QPoint at, const QString& what) const
    {
        QWidget* hit = window().childAt(w->mapTo(&window(), at));
        EXPECT_TRUE(hit == w || w->isAncestorOf(hit))
            << qPrintable(where(what)) << " lies under "
            << (hit ? qPrintable(QString::fromLatin1(hit->metaObject()->className()) + QLatin1Char('/') + hit->objectName())
                    : "nothing");
    }

    // `table` shows its column titles whole and room for three records below them, within the
    // window and uncovered.
    void expectRecordsShown(QTableView* table, const QString& what) const
    {
        ASSERT_NE(table, nullptr) << qPrintable(where(what));
        QHeaderView* titles = table->horizontalHeader();
        if (titles->isVisible()) {
            EXPECT_EQ(shownRect(titles), windowRect(titles)) << qPrintable(where(what)) << ": column titles cut";
            expectHit(titles->viewport(), titles->viewport()->rect().center(), what + QStringLiteral("'s column titles"));
        }
        const int row = table->verticalHeader()->defaultSectionSize();
        QWidget* records = table->viewport();
        const QRect shown = shownRect(records);
        EXPECT_GE(shown.height(), kRecordsShown * row)
            << qPrintable(where(what)) << ": room for " << shown.height() / double(row) << " records";
        // The third record's place, where nothing else may be drawn.
        expectHit(records, QPoint(records->width() / 2, (kRecordsShown - 1) * row + row / 2),
                  what + QStringLiteral("'s third record"));
    }

    QTableView* shownTable(QWidget* in) const
    {
        for (QTableView* table : in->findChildren<QTableView*>()) {
            if (table->isVisible())
                return table;
        }
        return nullptr;
    }

    void shoot(const QString& what)
    {
        saveScreenshot(&window(), QStringLiteral("low_%1_%2").arg(QString::fromLatin1(GetParam().tag), what));
    }
};

TEST_P(LowWindowTest, EveryRecordTabOfTheTradeScreenShowsThreeRecordsBelowTheOrderForm)
{
    ASSERT_NO_FATAL_FAILURE(signInAtItsSize());
    showPage(3);
    ASSERT_NE(waitFor(QStringLiteral("trade_buy_order_button")), nullptr);
    settle();
    // A stock of the watch list, chosen with a click: its figures fill the chart panel's head.
    auto* watch = visible(QStringLiteral("trade_watch_list"))->findChild<QListView*>();
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(waitUntil([&] { return watch->model()->rowCount() > 0; }, kLowWait));
    click(watch->viewport(), rowCentre(watch, 0));
    auto* code = visibleAs<QLabel>(QStringLiteral("trade_head_code"));
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(waitUntil([&] { return code->text() != QStringLiteral("--"); }, kLowWait));
    settle();
    auto* scroll = qobject_cast<QAbstractScrollArea*>(visible(QStringLiteral("trade_securities_scroll")));
    auto* pages = visibleAs<QStackedWidget>(QStringLiteral("trade_list_pages"));
    ASSERT_TRUE(scroll && pages);
    QWidget* bar = visible(QStringLiteral("trade_list_tabs"));
    ASSERT_NE(bar, nullptr);
    const int tabs = int(bar->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^switch_item_\\d+$"))).size());
    ASSERT_GE(tabs, 3);
    for (int i = 0; i < tabs; ++i) {
        click(tab(QStringLiteral("trade_list_tabs"), i));
        settle();
        const QString what = QStringLiteral("bottom tab %1").arg(i);
        // Nothing to scroll: the records are in view as the tab opens.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << qPrintable(where(what)) << " scrolls";
        QWidget* shown = pages->currentWidget();
        if (QWidget* history = shown->findChild<QWidget*>(QStringLiteral("trade_tab_history"))) {
            for (int sub = 2; sub >= 0; --sub) {
                click(history->findChild<QWidget*>(QStringLiteral("history_tile_%1").arg(sub)));
                settle();
                const QString list = what + QStringLiteral(", history list %1").arg(sub);
                expectRecordsShown(shownTable(history), list);
                shoot(QStringLiteral("trade_tab%1_sub%2").arg(i).arg(sub));
            }
        } else {
            expectRecordsShown(shownTable(shown), what);
            shoot(QStringLiteral("trade_tab%1").arg(i));
        }
    }

    // The buy form's rows scroll above the order button; the figures line stays in sight between
    // them, where a press on it lands on it.
    auto* figures = visibleAs<QLabel>(QStringLiteral("trade_buy_figures"));
    QWidget* order = visible(QStringLiteral("trade_buy_order_button"));
    ASSERT_TRUE(figures && order);
    const QRect text(figures->mapTo(&window(), figures->contentsRect().topLeft()), figures->contentsRect().size());
    EXPECT_TRUE(shownRect(figures).contains(text)) << qPrintable(where(QStringLiteral("the figures line")))
                                                   << " is not whole in sight";
    EXPECT_FALSE(shownRect(figures).intersects(windowRect(order)))
        << qPrintable(where(QStringLiteral("the figures line"))) << " lies under the order button";
    expectHit(figures, figures->rect().center(), QStringLiteral("the figures line"));
    shoot(QStringLiteral("trade_form"));
}

TEST_P(LowWindowTest, TheStockPageShowsItsOrderBookAboveThreeTicks)
{
    ASSERT_NO_FATAL_FAILURE(signInAtItsSize());
    showPage(0);
    auto* table = qobject_cast<QuoteListTable*>(waitFor(QStringLiteral("market_table")));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->quoteModel()->rowCount() > 2; }, kLowWait));
    settle();
    doubleClick(table->viewport(), rowCentre(table, 2, 1));
    ASSERT_TRUE(waitUntil([&] { return currentPage() == 2; }, kLowWait));
    settle();
    QWidget* book = visible(QStringLiteral("stock_gear_market"));
    QWidget* header = visible(QStringLiteral("stock_detail_header"));
    auto* ticks = visibleAs<QAbstractScrollArea>(QStringLiteral("stock_detail_list"));
    ASSERT_TRUE(book && header && ticks);
    // Every level line shown stands inside the book, and the book above the tick list's titles.
    const QRect bookRect = windowRect(book);
    for (QWidget* level : book->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^gear_(ask|bid)_\\d$")))) {
        if (level->isVisible()) {
            EXPECT_TRUE(bookRect.contains(windowRect(level))) << qPrintable(where(level->objectName())) << " leaves the book";
        }
    }
    EXPECT_LE(bookRect.bottom(), windowRect(header).top()) << qPrintable(where(QStringLiteral("the order book")))
                                                           << " runs over the tick list";
    EXPECT_EQ(shownRect(header), windowRect(header)) << qPrintable(where(QStringLiteral("the tick titles"))) << " cut";
    expectHit(header, header->rect().center(), QStringLiteral("the tick titles"));
    constexpr int kTickRow = 25;
    QWidget* rows = ticks->viewport();
    EXPECT_GE(shownRect(rows).height(), kRecordsShown * kTickRow)
        << qPrintable(where(QStringLiteral("the tick list"))) << ": room for " << shownRect(rows).height() / double(kTickRow) << " ticks";
    expectHit(rows, QPoint(rows->width() / 2, (kRecordsShown - 1) * kTickRow + kTickRow / 2), QStringLiteral("the third tick"));
    shoot(QStringLiteral("stock_page"));
}

INSTANTIATE_TEST_SUITE_P(Windows, LowWindowTest, ::testing::ValuesIn(kLowWindows),
                         [](const ::testing::TestParamInfo<LowWindow>& info) { return std::string(info.param.tag); });

}  // namespace low_window_e2e_test
}  // namespace
