/*
 * Dresses a table view as a record list from one Parts value and keeps no state of its own. The
 * header is settled first, because the height floor acts on whichever header is in place. Each
 * call adds another floor object to the table, so a table is to be set up once.
 */
#include "widgets/record_table.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QTableView>

#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/record_rows_floor.h"

namespace RecordTable {

void setUp(QTableView* table, const Parts& parts)
{
    ListDragScroll::enable(table);
    QHeaderView* titles = parts.header;
    if (titles) {
        table->setHorizontalHeader(titles);
    } else {
        titles = table->horizontalHeader();
        titles->setFixedHeight(parts.rowHeight);
        titles->setSectionResizeMode(QHeaderView::Fixed);
        titles->setHighlightSections(false);
    }
    if (parts.cells)
        table->setItemDelegate(parts.cells);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Fixed mode leaves every row at the default size, the number the floor multiplies by its
    // records.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(parts.rowHeight);
    if (parts.textSize > 0) {
        table->setFont(ControlPaint::font(table, parts.textSize));
        if (!parts.header)
            titles->setFont(ControlPaint::font(table, parts.textSize));
    }
    // A scroll area's taps and hovers arrive at its viewport, so a filter on the table itself
    // would miss them.
    if (parts.viewportWatcher)
        table->viewport()->installEventFilter(parts.viewportWatcher);
    // Last: the floor watches the header the table has now and counts the row height set above.
    RecordRowsFloor::keep(table);
}

}  // namespace RecordTable
