// Lists and scrolled forms dragged with the mouse: the content follows the pointer, a click is
// still a click, a drag is never one, and text fields keep their own dragging.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "controls_fixture.h"
#include "support/test_support.h"
#include "widgets/list_drag_scroll.h"

namespace {

using ListDragScrollTest = ControlsTest;

QStringList rows(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("第 %1 行").arg(i);
    return list;
}

// The widget a real pointer would hit at `at` of `window`, and the point in its coordinates.
std::pair<QWidget*, QPoint> hit(QWidget* window, QPoint at)
{
    QWidget* target = window->childAt(at);
    if (!target)
        target = window;
    return {target, target->mapFrom(window, at)};
}

// Press at `from`, move in steps to `to`, release there: the mouse a user drags.
void drag(QWidget* window, QPoint from, QPoint to)
{
    auto [target, local] = hit(window, from);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QTest::mouseMove(target, target->mapFrom(window, at));
    }
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, to));
    drainEvents();
}

}  // namespace

TEST_F(ListDragScrollTest, AListFollowsTheDragAndTakesClicksAsBefore)
{
    ListDragScroll::install();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* table = new QTableView(&window);
    QStringListModel model(rows(200));
    table->setModel(&model);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    column->addWidget(table);
    window.resize(300, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(table, &QAbstractItemView::clicked);
    QScrollBar* bar = table->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);

    // Up by 150 pixels: the rows move up with the pointer, nothing is clicked.
    const QPoint start = table->viewport()->mapTo(&window, QPoint(60, 300));
    drag(&window, start, start - QPoint(0, 150));
    EXPECT_EQ(bar->value(), 150);
    EXPECT_EQ(clicked.count(), 0);
    // Down again by 100.
    drag(&window, start - QPoint(0, 150), start - QPoint(0, 50));
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(clicked.count(), 0);

    // A click, and a press that moves less than the drag distance, are clicks on their row.
    const QModelIndex under = table->indexAt(QPoint(60, 100));
    auto [target, local] = hit(&window, table->viewport()->mapTo(&window, QPoint(60, 100)));
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    drag(&window, table->viewport()->mapTo(&window, QPoint(60, 100)),
         table->viewport()->mapTo(&window, QPoint(62, 102)));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).value<QModelIndex>(), under);
    EXPECT_EQ(bar->value(), 50);

    // A list that scrolls a row at a time moves by whole rows.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    drainEvents();
    const int rowHeight = table->rowHeight(0);
    ASSERT_GT(rowHeight, 0);
    const int before = bar->value();
    drag(&window, start, start - QPoint(0, 3 * rowHeight + rowHeight / 2));
    EXPECT_EQ(bar->value(), before + 3);
}

TEST_F(ListDragScrollTest, AFormScrollsFromAButtonWithoutPressingItAndTextFieldsSelect)
{
    ListDragScroll::install();
    QWidget window;
    auto* outer = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* field = new QLineEdit(QStringLiteral("可以选中的文字 selectable text"), content);
    column->addWidget(field);
    QPushButton* button = nullptr;
    for (int i = 0; i < 30; ++i) {
        auto* b = new QPushButton(QStringLiteral("按钮 %1").arg(i), content);
        b->setFixedHeight(40);
        column->addWidget(b);
        if (i == 4)
            button = b;
    }
    scroll->setWidget(content);
    outer->addWidget(scroll);
    window.resize(300, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QScrollBar* bar = scroll->verticalScrollBar();
    QSignalSpy pressedButton(button, &QPushButton::clicked);

    const QPoint onButton = button->mapTo(&window, button->rect().center());
    ASSERT_EQ(hit(&window, onButton).first, button);
    drag(&window, onButton, onButton - QPoint(0, 120));
    EXPECT_EQ(bar->value(), 120);
    EXPECT_EQ(pressedButton.count(), 0);
    EXPECT_FALSE(button->isDown());

    // Dragging along the text field selects its text and leaves the form where it is.
    bar->setValue(0);
    drainEvents();
    const QPoint onField = field->mapTo(&window, QPoint(4, field->height() / 2));
    ASSERT_EQ(hit(&window, onField).first, field);
    drag(&window, onField, onField + QPoint(80, 60));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(field->selectedText().isEmpty());
}
