/*
 * Adds up a table's frame, rows, header and scroll bar from its settings alone, whatever rows its
 * model holds.
 */
#include "widgets/table_least_height.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace TableLeastHeight {

int forRows(const QTableView* table, int rows)
{
    // The frame counts at top and bottom: width 1 and three rows of 30 give 92.
    int height = 2 * table->frameWidth() + rows * table->verticalHeader()->defaultSectionSize();
    const QHeaderView* head = table->horizontalHeader();
    if (!head->isHidden())
        height += head->minimumHeight() > 0 ? head->minimumHeight() : head->sizeHint().height();
    if (table->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += table->horizontalScrollBar()->sizeHint().height();
    return height;
}

}  // namespace TableLeastHeight
