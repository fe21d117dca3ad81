/*
 * Places a row of widgets from left to right and starts a new line when the next one would cross
 * the right edge. Measuring and placing share one walk, arrange: heightForWidth runs it without
 * touching the widgets and setGeometry runs it to move them, so the height asked for matches the
 * lines laid out. The layout owns its items but not their widgets, and a change to the list
 * invalidates it so that Qt asks for sizes again.
 */
#include "widgets/flow_row.h"

#include <algorithm>

#include <QWidget>
#include <QWidgetItem>

FlowRow::FlowRow(int lineHeight, QWidget* parent) : QLayout(parent), m_lineHeight(lineHeight) {}

FlowRow::~FlowRow()
{
    // takeAt returns null once the list is empty, which ends the loop; deleting an item leaves its
    // widget alone.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowRow::addWidget(QWidget* widget, int gapBefore)
{
    insertWidget(int(m_entries.size()), widget, gapBefore);
}

void FlowRow::insertWidget(int index, QWidget* widget, int gapBefore)
{
    addChildWidget(widget);
    // An index below 0 inserts at the front and one past the end appends.
    m_entries.insert(std::clamp<qsizetype>(index, 0, m_entries.size()), Entry{new QWidgetItem(widget), gapBefore});
    invalidate();
}

void FlowRow::addItem(QLayoutItem* item)
{
    m_entries.append(Entry{item, 0});
    invalidate();
}

QLayoutItem* FlowRow::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem* FlowRow::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    QLayoutItem* item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

QLayoutItem* FlowRow::replaceWidget(QWidget* from, QWidget* to, Qt::FindChildOptions)
{
    for (Entry& entry : m_entries) {
        if (entry.item->widget() != from || !to)
            continue;
        addChildWidget(to);
        QLayoutItem* old = entry.item;
        entry.item = new QWidgetItem(to);
        invalidate();
        return old;
    }
    return nullptr;
}

int FlowRow::count() const
{
    return int(m_entries.size());
}

Qt::Orientations FlowRow::expandingDirections() const
{
    return {};
}

bool FlowRow::hasHeightForWidth() const
{
    return true;
}

int FlowRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowRow::minimumSize() const
{
    // As narrow as the widest control: the others go to lines of their own.
    QSize least;
    for (const Entry& entry : m_entries) {
        if (!entry.item->isEmpty())
            least = least.expandedTo(entry.item->sizeHint());
    }
    const QMargins m = contentsMargins();
    // One line's height only: the further lines a narrow width needs are reported through
    // heightForWidth.
    return QSize(least.width() + m.left() + m.right(), m_lineHeight + m.top() + m.bottom());
}

QSize FlowRow::sizeHint() const
{
    int width = 0;
    bool first = true;
    for (const Entry& entry : m_entries) {
        if (entry.item->isEmpty())
            continue;
        width += (first ? 0 : entry.gap) + entry.item->sizeHint().width();
        first = false;
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), m_lineHeight + m.top() + m.bottom());
}

void FlowRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::lineCount(int width) const
{
    const QMargins m = contentsMargins();
    // The height without margins is a whole number of lines, so 60 at a line height of 30 gives 2;
    // the max keeps a line height of 0 from dividing by zero.
    const int lines = (heightForWidth(width) - m.top() - m.bottom()) / std::max(1, m_lineHeight);
    return std::max(1, lines);
}

int FlowRow::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.left();
    int top = area.top();
    bool lineStart = true;
    for (const Entry& entry : m_entries) {
        QLayoutItem* item = entry.item;
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
        int left = lineStart ? x : x + entry.gap;
        // QRect::right() is one less than left plus width, hence the + 1. In an area 100 wide from
        // 0, a 60 wide control and then a 50 wide one with gap 8 would end at 118, so the second
        // goes to left 0 on the next line, without its gap.
        if (!lineStart && left + size.width() > area.right() + 1) {
            top += m_lineHeight;
            left = area.left();
        }
        if (apply)
            item->setGeometry(QRect(QPoint(left, top + (m_lineHeight - size.height()) / 2), size));
        x = left + size.width();
        lineStart = false;
    }
    const QMargins m = contentsMargins();
    return top - area.top() + m_lineHeight + m.top() + m.bottom();
}
