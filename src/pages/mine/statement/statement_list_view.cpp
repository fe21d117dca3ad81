/*
 * Shows statements as a one-column table whose rows a delegate paints whole, button included. The
 * button is a drawing and not a widget, so painting, hit testing and sendRect all take its place
 * from one geometry function and have to go on sharing it. showStatements turns the reply into
 * rows numbered in reply order. A left-button release on the table's viewport is caught by the
 * event filter, tested against the button of the row under it and handed to the callback as a row
 * index.
 */
#include "pages/mine/statement/statement_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"

namespace {
namespace statement_list_view {

constexpr QSize kButton(60, 24);
constexpr int kButtonRight = 10;

const ColorRef kLine = ColorRef::fixed(0xFF292D32);
// The date follows the theme: the dark theme's pale grey is barely seen on the light theme's white.
const ColorRef kDate = ColorRef::key("#COLOR_C5CDD8_222222");
const ColorRef kButtonText = ColorRef::fixed(0xFFFCBD31);
const ColorRef kButtonFill = ColorRef::fixed(0xFF1E1F22);

// Places the button 10 pixels from the cell's right edge and centres it vertically. QRect::right()
// is the last pixel inside the cell, hence the + 1: a cell at (0, 0) of 360 by 32 has right() 359,
// so the button starts at x 290, ends at 349 and leaves 350 to 359 free; its top is (32 - 24) / 2
// = 4.
QRect buttonIn(const QRect& cell)
{
    return QRect(QPoint(cell.right() - kButtonRight - kButton.width() + 1, cell.top() + (cell.height() - kButton.height()) / 2),
                 kButton);
}

// Draws each row whole: its frame (left, right, bottom), the date and the "发送" button.
class RowPainter final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class is not called, so no selection, hover or focus look is drawn. No top edge is
    // drawn either: the row above supplies it with its bottom line, and the first row relies on
    // the separate line widget.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view uses one painter for its cells, so the pen, font, brush and antialiasing set
        // here must be undone before the next cell.
        painter->save();
        const QRect r = option.rect;
        painter->setPen(kLine.resolve());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->setFont(ControlPaint::font(option.widget, ControlPaint::kTextSize));
        painter->setPen(kDate.resolve());
        // The right inset of 60 + 2 * 10 = 80 ends the date 10 pixels before the button: in a cell
        // 360 wide the text may use x 10 to 279 and the button starts at 290.
        painter->drawText(r.adjusted(10, 0, -(kButton.width() + 2 * kButtonRight), 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        const QRect button = buttonIn(r);
        // Switched on after the frame so that the straight one-pixel lines stay sharp and the
        // rounded button gets smooth corners.
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kButtonFill.resolve());
        painter->drawRoundedRect(button, 2, 2);
        painter->setPen(kButtonText.resolve());
        painter->drawText(button, Qt::AlignCenter, Translator::tr(QStringLiteral("发送")));
        painter->restore();
    }
};

}  // namespace statement_list_view
}  // namespace

StatementListPage::StatementListPage(std::function<void(int)> send, QWidget* parent)
    : QWidget(parent), m_send(std::move(send))
{
    setObjectName(QStringLiteral("statement_list"));
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("statement_list_line"));
    // The line takes no room until showStatements brings at least one row.
    m_line->setFixedHeight(0);
    ThemeRole::setBackground(m_line, statement_list_view::kLine);

    // A row is identified by its position and not by its date, so two statements of the same date
    // stay distinct. The model belongs to this page.
    m_model = new RowTableModel<StatementRow, int>(
        [](const StatementRow& r) { return r.position; },
        {RowColumn<StatementRow>{QString(), Qt::AlignLeft | Qt::AlignVCenter, [](const StatementRow& r) { return r.date; }, {}}},
        this);
    m_table = new QTableView(this);
    ListDragScroll::enable(m_table);
    m_table->setObjectName(QStringLiteral("statement_table"));
    m_table->setModel(m_model);
    // A view does not take ownership of its delegate; the table is passed as parent so that the
    // delegate is freed with it.
    m_table->setItemDelegate(new statement_list_view::RowPainter(m_table));
    m_table->setFixedHeight(kListHeight);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // Fixed sections keep each row at kRowHeight, the height the painted frame and button are laid
    // out for.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    ThemeRole::set(m_table, ThemeRole::bare);
    m_table->viewport()->setAutoFillBackground(false);
    // A scroll area receives its mouse events on the viewport, so a filter on the table itself
    // would miss the releases over rows.
    m_table->viewport()->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_line);
    column->addWidget(m_table);
}

StatementListPage::~StatementListPage() = default;

// Replaces the rows shown. An empty list is allowed: it leaves no rows and folds the top line away
// again.
void StatementListPage::showStatements(const QList<RespStatement>& statements)
{
    std::vector<StatementRow> rows;
    rows.reserve(size_t(statements.size()));
    for (int i = 0; i < statements.size(); ++i)
        rows.push_back({i, statements.at(i).date});
    m_model->setRows(rows);
    m_line->setFixedHeight(rows.empty() ? 0 : 1);
    m_table->viewport()->update();
}

// Follows scrolling, because visualRect gives the row's current place in the viewport. Pass a row
// the model holds.
QRect StatementListPage::sendRect(int row) const
{
    return statement_list_view::buttonIn(m_table->visualRect(m_model->index(row, 0)));
}

// The place of the release decides: with the list unscrolled and 360 wide, row 2 starts at y 64,
// so its button takes x 290 to 349 and y 68 to 91. The event goes on to the base class afterwards,
// so the table still handles it. An empty callback is skipped.
bool StatementListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_table->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid()
            && statement_list_view::buttonIn(m_table->visualRect(index)).contains(mouse->position().toPoint()) && m_send)
            m_send(index.row());
    }
    return QWidget::eventFilter(watched, event);
}
