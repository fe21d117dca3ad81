// Lists and scrolled forms dragged with the mouse: the content follows the pointer, a click is
// still a click, a drag is never one, and text fields keep their own dragging. Every press, move
// and release goes to the window as the platform hands a real mouse's over, so Qt's hit testing
// picks the widget that gets it.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "controls_fixture.h"
#include "kline_chart/k_line_info.h"
#include "kline_chart/k_line_series.h"
#include "kline_chart/tz_k_line_chart.h"
#include "support/test_support.h"
#include "widgets/list_drag_scroll.h"

namespace {
namespace list_drag_scroll_test {

using ListDragScrollTest = ControlsTest;

QStringList dragRows(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("第 %1 行").arg(i);
    return list;
}

// Press at `from` of the window, move in steps to `to`, release there: the mouse a user drags.
void dragWindow(QWidget* window, QPoint from, QPoint to)
{
    QWindow* handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(handle, from + (to - from) * i / steps);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    drainEvents();
}

void clickWindow(QWidget* window, QPoint at)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
}

// The mouse events a widget, or a view's filter on it, is handed.
class MouseLog final : public QObject {
public:
    explicit MouseLog(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    QList<QEvent::Type> events;
    QList<QPoint> releases;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            releases << static_cast<QMouseEvent*>(event)->position().toPoint();
            [[fallthrough]];
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            events << event->type();
            break;
        default:
            break;
        }
        return false;
    }
};

struct TableWindow {
    QWidget window;
    QTableView* table = nullptr;
    QStringListModel model{dragRows(200)};
    // A view's filter on the viewport, put on after the drag's as the record lists tap their rows
    // on the release.
    MouseLog* viewFilter = nullptr;

    // `dragging`: the table scrolls by dragging.
    explicit TableWindow(bool dragging)
    {
        auto* column = new QVBoxLayout(&window);
        table = new QTableView(&window);
        if (dragging)
            ListDragScroll::enable(table);
        viewFilter = new MouseLog(table->viewport());
        table->setModel(&model);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        column->addWidget(table);
        window.resize(300, 400);
        window.show();
    }
    QPoint at(QPoint viewportPoint) const { return table->viewport()->mapTo(&window, viewportPoint); }
};

// A window holding a scroll area that follows the mouse, with a column of content put in after
// the area was enabled, as the forms do. `finish` shows it once the column is filled.
struct ScrolledForm {
    QWidget window;
    QScrollArea* scroll = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;

    ScrolledForm()
    {
        auto* outer = new QVBoxLayout(&window);
        scroll = new QScrollArea(&window);
        ListDragScroll::enable(scroll);
        scroll->setWidgetResizable(true);
        content = new QWidget;
        column = new QVBoxLayout(content);
        outer->addWidget(scroll);
    }
    bool finish(QSize size)
    {
        scroll->setWidget(content);
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

}  // namespace list_drag_scroll_test
}  // namespace

using list_drag_scroll_test::ListDragScrollTest;

TEST_F(ListDragScrollTest, AListFollowsTheDragAndTakesClicksAsBefore)
{
    list_drag_scroll_test::TableWindow w(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    const list_drag_scroll_test::MouseLog& viewFilter = *w.viewFilter;
    QSignalSpy clicked(w.table, &QAbstractItemView::clicked);
    QSignalSpy pressed(w.table, &QAbstractItemView::pressed);
    QSignalSpy doubleClicked(w.table, &QAbstractItemView::doubleClicked);
    QScrollBar* bar = w.table->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);

    // Up by 150 pixels: the rows move up with the pointer; nothing is pressed, clicked or tapped.
    const QPoint start = w.at(QPoint(60, 300));
    list_drag_scroll_test::dragWindow(&w.window, start, start - QPoint(0, 150));
    EXPECT_EQ(bar->value(), 150);
    // Down again by 100.
    list_drag_scroll_test::dragWindow(&w.window, start - QPoint(0, 150), start - QPoint(0, 50));
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(viewFilter.events.isEmpty()) << "the view was handed " << viewFilter.events.size() << " presses and releases";

    // A click, and a press that moves less than the drag distance, are clicks on their row, with
    // the press before the release where the pointer let go.
    const QModelIndex under = w.table->indexAt(QPoint(60, 100));
    list_drag_scroll_test::clickWindow(&w.window, w.at(QPoint(60, 100)));
    list_drag_scroll_test::dragWindow(&w.window, w.at(QPoint(60, 100)), w.at(QPoint(62, 102)));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).value<QModelIndex>(), under);
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(bar->value(), 50);
    const QList<QEvent::Type> pressRelease{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    EXPECT_EQ(viewFilter.events, pressRelease + pressRelease);
    EXPECT_EQ(viewFilter.releases.value(1), QPoint(62, 102));

    // A double click opens the row.
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, w.at(QPoint(60, 100)));
    drainEvents();
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.at(0).at(0).value<QModelIndex>(), under);

    // A list that scrolls a row at a time moves by whole rows.
    w.table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    drainEvents();
    const int rowHeight = w.table->rowHeight(0);
    ASSERT_GT(rowHeight, 0);
    const int before = bar->value();
    list_drag_scroll_test::dragWindow(&w.window, start, start - QPoint(0, 3 * rowHeight + rowHeight / 2));
    EXPECT_EQ(bar->value(), before + 3);
}

TEST_F(ListDragScrollTest, AFormScrollsFromAButtonWithoutPressingItAndTextFieldsSelect)
{
    list_drag_scroll_test::ScrolledForm form;
    QWidget& window = form.window;
    QScrollArea* scroll = form.scroll;
    QWidget* content = form.content;
    QVBoxLayout* column = form.column;
    auto* field = new QLineEdit(QStringLiteral("可以选中的文字 selectable text"), content);
    column->addWidget(field);
    QPushButton* button = nullptr;
    list_drag_scroll_test::MouseLog* buttonLog = nullptr;
    for (int i = 0; i < 30; ++i) {
        auto* b = new QPushButton(QStringLiteral("按钮 %1").arg(i), content);
        b->setFixedHeight(40);
        column->addWidget(b);
        if (i == 4) {
            button = b;
            buttonLog = new list_drag_scroll_test::MouseLog(b);
        }
    }
    ASSERT_TRUE(form.finish(QSize(300, 400)));
    QScrollBar* bar = scroll->verticalScrollBar();
    QSignalSpy clicked(button, &QPushButton::clicked);

    // The button moves with the pointer and never hears of the drag.
    const QPoint onButton = button->mapTo(&window, button->rect().center());
    ASSERT_EQ(window.childAt(onButton), button);
    list_drag_scroll_test::dragWindow(&window, onButton, onButton - QPoint(0, 120));
    EXPECT_EQ(bar->value(), 120);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(buttonLog->events.isEmpty());

    // Clicked where it now is, it is clicked.
    list_drag_scroll_test::clickWindow(&window, button->mapTo(&window, button->rect().center()));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(bar->value(), 120);

    // Dragging along the text field selects its text and leaves the form where it is.
    bar->setValue(0);
    drainEvents();
    const QPoint onField = field->mapTo(&window, QPoint(4, field->height() / 2));
    ASSERT_EQ(window.childAt(onField), field);
    list_drag_scroll_test::dragWindow(&window, onField, onField + QPoint(80, 60));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(field->selectedText().isEmpty());
}

TEST_F(ListDragScrollTest, AKLineChartInAScrolledFormPansItsCandlesAndTheFormStays)
{
    // The stock page's chart in a form that scrolls: a drag sideways over the candles moves the
    // candles, never the form; a drag on a button under it moves the form.
    list_drag_scroll_test::ScrolledForm form;
    QWidget* window = &form.window;
    auto* chart = new TZKLineChart(TZKLineChart::Options{}, form.content);
    chart->setFixedHeight(620);
    form.column->addWidget(chart);
    QPushButton* button = nullptr;
    for (int i = 0; i < 10; ++i) {
        button = new QPushButton(QStringLiteral("按钮 %1").arg(i), form.content);
        button->setFixedHeight(40);
        form.column->addWidget(button);
    }
    ASSERT_TRUE(form.finish(QSize(900, 500)));
    KLineChartParamInfo info;
    info.list = walkSeries(200);
    info.decimals = 3;
    info.chartType = 6;
    chart->setParamInfo(info);
    drainEvents();
    QScrollBar* bar = form.scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // Over the candles, a drag to the right and a little down brings older bars into view.
    const QPoint onCandles = chart->mapTo(window, QPoint(chart->width() / 2, 100));
    ASSERT_EQ(window->childAt(onCandles), chart);
    list_drag_scroll_test::dragWindow(window, onCandles, onCandles + QPoint(150, 30));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GT(chart->state().scrollX(), 0);

    // The form itself still follows a drag where nothing drags for itself.
    bar->setValue(bar->maximum());
    drainEvents();
    const QPoint onButton = button->mapTo(window, button->rect().center());
    ASSERT_EQ(window->childAt(onButton), button);
    list_drag_scroll_test::dragWindow(window, onButton, onButton + QPoint(0, 100));
    EXPECT_EQ(bar->value(), bar->maximum() - 100);
}

TEST_F(ListDragScrollTest, OnlyTheAreasThatAskForItFollowTheMouse)
{
    // A list that was not enabled keeps the mouse to its rows: a drag over it selects along the
    // way, as Qt's lists do.
    list_drag_scroll_test::TableWindow plain(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain.window));
    // One that was, in another window of the same program, changes nothing of that.
    list_drag_scroll_test::TableWindow dragging(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dragging.window));
    QSignalSpy pressed(plain.table, &QAbstractItemView::pressed);
    const QPoint start = plain.at(QPoint(60, 300));
    list_drag_scroll_test::dragWindow(&plain.window, start, start - QPoint(0, 150));
    EXPECT_EQ(plain.table->verticalScrollBar()->value(), 0);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(dragging.table->verticalScrollBar()->value(), 0);
}
