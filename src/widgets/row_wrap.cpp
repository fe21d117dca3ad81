/*
 * Lays a row of groups out side by side or stacked, by comparing the width they need with the
 * width their box has. An event filter on the box calls the fit on resizes and layout requests,
 * and a change of line heights calls it too. The fit keeps no result of its own: it measures
 * afresh, then sets the layout's direction and the box's fixed height.
 */
#include "widgets/row_wrap.h"

#include <QBoxLayout>
#include <QEvent>
#include <QWidget>

RowWrap::RowWrap(QWidget* box, QBoxLayout* row, int lineHeight, int stackedLineHeight)
    : QObject(box), m_box(box), m_row(row), m_lineHeight(lineHeight), m_stackedLineHeight(stackedLineHeight)
{
    // The parent's width decides, not the one-line width of the groups.
    m_box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_box->setFixedHeight(lineHeight);
    m_box->installEventFilter(this);
}

RowWrap::~RowWrap() = default;

bool RowWrap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        fit();
    return QObject::eventFilter(watched, event);
}

void RowWrap::setLineHeights(int lineHeight, int stackedLineHeight)
{
    if (lineHeight == m_lineHeight && stackedLineHeight == m_stackedLineHeight)
        return;
    m_lineHeight = lineHeight;
    m_stackedLineHeight = stackedLineHeight;
    fit();
}

void RowWrap::fit()
{
    // What the groups need side by side: their least widths, the spacing between them and the
    // row's margins.
    const QMargins margins = m_row->contentsMargins();
    int oneLine = margins.left() + margins.right();
    int groups = 0;
    for (int i = 0; i < m_row->count(); ++i) {
        QLayoutItem* item = m_row->itemAt(i);
        // A hidden widget's item counts as empty, so it adds neither width, spacing nor a stacked
        // line.
        if (item->isEmpty())
            continue;
        oneLine += item->minimumSize().width();
        ++groups;
    }
    // Three groups of 100 with spacing 10 and no margins need 320: a box 320 wide keeps one line,
    // 319 stacks. qMax keeps a row with no groups from subtracting a spacing.
    oneLine += m_row->spacing() * qMax(0, groups - 1);
    const bool stacked = oneLine > m_box->width();
    const QBoxLayout::Direction direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_row->direction() != direction)
        m_row->setDirection(direction);
    // The resize this causes comes back through the event filter; the width test does not look at
    // the height, so it settles.
    m_box->setFixedHeight(stacked ? m_stackedLineHeight * groups : m_lineHeight);
}
