#include "widgets/record_rows_floor.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWidget>

void RecordRowsFloor::keep(QTableView* table, int records)
{
    auto* floor = new RecordRowsFloor(table, records);
    floor->fit();
}

void RecordRowsFloor::follow(QTableView* table)
{
    if (auto* floor = table->findChild<RecordRowsFloor*>(QString(), Qt::FindDirectChildrenOnly))
        floor->fit();
}

int RecordRowsFloor::heightFor(const QTableView* table, int records)
{
    const QHeaderView* titles = table->horizontalHeader();
    // A header of a fixed height reports it before it is first laid out.
    const int titleHeight = titles->isHidden() ? 0
                                               : qBound(titles->minimumHeight(), titles->sizeHint().height(),
                                                        titles->maximumHeight());
    // The sideways scroll bar, while it shows under the rows of a narrow list, takes its room.
    const QScrollBar* bar = table->horizontalScrollBar();
    const int sideways = bar->isVisibleTo(table) ? table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
    return 2 * table->frameWidth() + titleHeight + records * table->verticalHeader()->defaultSectionSize() + sideways;
}

RecordRowsFloor::RecordRowsFloor(QTableView* table, int records) : QObject(table), m_table(table), m_records(records)
{
    table->installEventFilter(this);
    table->horizontalHeader()->installEventFilter(this);
    // The scroll area shows and hides the box that holds its scroll bar.
    table->horizontalScrollBar()->installEventFilter(this);
    if (QWidget* box = table->horizontalScrollBar()->parentWidget(); box && box != table)
        box->installEventFilter(this);
}

bool RecordRowsFloor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The titles' height changed (the language).
        if (watched == m_table->horizontalHeader())
            fit();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // The sideways scroll bar came or went.
        if (watched != m_table)
            fit();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        fit();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void RecordRowsFloor::fit()
{
    const int least = heightFor(m_table, m_records);
    if (m_table->minimumHeight() != least)
        m_table->setMinimumHeight(least);
}
