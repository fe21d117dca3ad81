/*
 * Sets up the table of a quote list and links it to its controller. Scrolling, resizing, keys and
 * the pointer are passed to the RowListInput, with positions converted from pixels to design
 * units; scrollToOffset() converts the other way. Changed rows are gathered in m_changedRows and
 * repainted in repaintFrame(), which also advances the sweeps. Once the input's owner is gone, the
 * table goes on working without telling anyone.
 */
#include "widgets/quote_list_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QEasingCurve>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>

#include "common/frame_coalescer.h"
#include "common/row_list_input.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_header_view.h"
#include "widgets/quote_table_model.h"
#include "widgets/theme_role.h"

QuoteListTable::QuoteListTable(double designRowHeight, int scrollAnimationMs, QWidget* parent,
                               QuoteTableModel::CellOf cellOf)
    : QTableView(parent), m_pixelsPerDesign(double(kRowPixels) / designRowHeight)
{
    ThemeRole::set(this, ThemeRole::quoteTable);
    ListDragScroll::enable(this);
    m_model = new QuoteTableModel(this, std::move(cellOf));
    m_delegate = new QuoteCellDelegate(this);
    m_frame = new FrameCoalescer([this] { repaintFrame(); }, this);
    // Sweeps ask for the same frame as dataChanged(), so changed rows and running sweeps share one
    // repaintFrame().
    m_delegate->useFrames([this] { m_frame->request(); });
    setHorizontalHeader(new QuoteHeaderView(this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows must be exactly kRowPixels high, because m_pixelsPerDesign is worked out from that
    // height.
    verticalHeader()->setDefaultSectionSize(kRowPixels);
    verticalHeader()->setMinimumSectionSize(kRowPixels);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    // scrollToOffset() and designOffset() take the scroll bar's value as pixels; scrolling per
    // item would make it a row number.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &QuoteListTable::reportGeometry);
    m_scrollAnimation = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_scrollAnimation->setDuration(scrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutCubic);
}

void QuoteListTable::setInput(QObject* owner, RowListInput* input)
{
    m_inputOwner = owner;
    m_input = input;
}

RowListInput* QuoteListTable::input() const
{
    // The controller may go before the table does (a page removes its controller first).
    return m_inputOwner ? m_input : nullptr;
}

void QuoteListTable::setColumns(const std::vector<BtnInfo>& titles)
{
    // The model gets its columns first: a width can be set only on a section that exists.
    m_model->setColumns(titles);
    for (int c = 0; c < int(titles.size()); ++c) {
        const BtnInfo& title = titles[size_t(c)];
        const int width = title.size ? int(title.size->width()) : 98;
        setColumnWidth(c, std::max(width, QuoteHeaderView::titleWidth(title, horizontalHeader()->font())));
    }
}

void QuoteListTable::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // A range wider than a screen of rows (a reset's worth) repaints the whole area at once.
    constexpr int kRowsOneByOne = 64;
    // Rows 0 to 63 differ by 63 and are gathered for the next frame; rows 0 to 64 differ by 64 and
    // go straight to QTableView.
    if (!topLeft.isValid() || !bottomRight.isValid() || bottomRight.row() - topLeft.row() >= kRowsOneByOne) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        m_changedRows.insert(row);
    m_frame->request();
}

void QuoteListTable::repaintFrame()
{
    const int lastColumn = m_model->columnCount() - 1;
    if (lastColumn >= 0) {
        // Rows may have been removed since they were noted, hence the check against rowCount().
        // The base class is called by name because this class's dataChanged() would gather the
        // rows again and ask for another frame.
        for (const int row : std::as_const(m_changedRows))
            if (row < m_model->rowCount())
                QTableView::dataChanged(m_model->index(row, 0), m_model->index(row, lastColumn));
    }
    m_changedRows.clear();
    m_delegate->tickSweeps();
}

void QuoteListTable::reloadTheme()
{
    m_delegate->reloadTheme();
    horizontalHeader()->viewport()->update();
}

void QuoteListTable::scrollToOffset(double offset, bool animate)
{
    // With a design row of 36.8, offset 368 is ten rows and becomes 368 * 37 / 36.8 = 370 px,
    // again ten rows.
    const int target = int(std::lround(offset * m_pixelsPerDesign));
    QScrollBar* bar = verticalScrollBar();
    // Stopped in both cases, or a running animation would go on moving the bar away from the new
    // target.
    m_scrollAnimation->stop();
    if (!animate) {
        bar->setValue(target);
        return;
    }
    // Starts from where the bar stands now, so a scroll that replaces an unfinished one does not
    // jump.
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

double QuoteListTable::designOffset() const
{
    return verticalScrollBar()->value() / m_pixelsPerDesign;
}

void QuoteListTable::reportGeometry()
{
    if (RowListInput* to = input())
        to->setListGeometry(designOffset(), viewport()->height() / m_pixelsPerDesign);
}

void QuoteListTable::keyPressEvent(QKeyEvent* event)
{
    // The controller gets the current position before the key, so it can decide by it. A key it
    // handles does not reach QTableView, which could otherwise scroll as well.
    reportGeometry();
    if (RowListInput* to = input(); to && to->handleKeyEvent(event->key())) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool QuoteListTable::viewportEvent(QEvent* event)
{
    RowListInput* to = input();
    switch (event->type()) {
    case QEvent::Paint: ++m_paints; break;
    case QEvent::Resize:
        reportGeometry();
        Q_EMIT viewportResized();
        break;
    // Qt sends the second press of a double click as a double-click event alone: it is a press like
    // the first, and the controller times the double tap from the presses and releases.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // rowAt() gives -1 below the last row; the moves and the release of such a press are then
        // not reported.
        m_pressedRow = rowAt(mouse->position().toPoint().y());
        if (m_pressedRow >= 0 && to)
            to->onRowPointerDown(m_pressedRow, viewport()->mapTo(window(), mouse->position()));
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Reports the row that was pressed, even when the pointer has moved over another one.
        if (m_pressedRow >= 0 && (mouse->buttons() & Qt::LeftButton) && to)
            to->onRowPointerMove(m_pressedRow, viewport()->mapTo(window(), mouse->position()));
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_pressedRow >= 0) {
            reportGeometry();
            // The press is cleared before the controller is called, so whatever onRowPointerUp()
            // sets off already finds no row pressed.
            const int row = std::exchange(m_pressedRow, -1);
            if (to)
                to->onRowPointerUp(row);
        }
        break;
    default: break;
    }
    return QTableView::viewportEvent(event);
}
