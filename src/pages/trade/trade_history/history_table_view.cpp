#include "pages/trade/trade_history/history_table_view.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "common/controls/color_ref.h"
#include "widgets/column_fit.h"
#include "widgets/control_paint.h"
#include "widgets/low_window.h"
#include "widgets/record_header_view.h"
#include "widgets/record_rows_floor.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace history_table_view {

constexpr int kInset = 5;

const ColorRef kRowText = ColorRef::key("#COLOR_FFFFFF_222222");
const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kSelected = ColorRef::key("COLOR_283139_EFF6FC");

// The item's own text margin (the style's focus frame) is part of the cells' inset.
int historyTextMargin()
{
    return std::min(history_table_view::kInset, QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
}

QString historyTableRules()
{
    const QString line = ControlPaint::css(history_table_view::kLine.resolve());
    const QString background = ControlPaint::css(history_table_view::kBackground.resolve());
    return QStringLiteral("QTableView[theme~=\"role:historyTable\"] { background-color: %1; color: %2; border: none; }\n"
                          "QTableView[theme~=\"role:historyTable\"]::item { border-bottom: 1px solid %3; padding-left: %4px;"
                          " padding-right: %4px; }\n"
                          "QTableView[theme~=\"role:historyTable\"]::item:selected { background-color: %5; color: %2; }\n")
        .arg(background, ControlPaint::css(history_table_view::kRowText.resolve()), line)
        .arg(history_table_view::kInset - historyTextMargin())
        .arg(ControlPaint::css(history_table_view::kSelected.resolve()));
}

}  // namespace history_table_view
}  // namespace

QString ThemeScreenRules::historyTableRules()
{
    return history_table_view::historyTableRules();
}

HistoryTable::HistoryTable(QWidget* parent) : QTableView(parent)
{
    RecordHeaderView::Look look;
    look.textSize = ControlPaint::kTextSize;
    look.padding = history_table_view::kInset;
    // The English titles have a second line in their taller header.
    look.wrap = true;
    look.lineAbove = true;
    m_header = new RecordHeaderView(look, {}, this);
    // The item's own text margin is part of the cells' inset, so the texts start where the titles do.
    m_textMargin = history_table_view::historyTextMargin();
    ThemeRole::set(this, "historyTable");
    RecordTable::setUp(this, {.rowHeight = LowWindow::kHistoryRow.full, .header = m_header, .textSize = ControlPaint::kTextSize});
    m_density = new DensityFollower(this, [this](Density) { fitHeights(); });
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    restyle();
}

HistoryTable::~HistoryTable() = default;

void HistoryTable::setColumnSizes(std::vector<int> sizes, bool fixed)
{
    m_sizes = std::move(sizes);
    m_fixed = fixed;
    fitColumns();
}

void HistoryTable::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &HistoryTable::fitColumns);
    connect(model, &QAbstractItemModel::rowsInserted, this, &HistoryTable::fitColumns);
    connect(model, &QAbstractItemModel::dataChanged, this, &HistoryTable::fitColumns);
    // New titles (another language) may take another width and another number of lines.
    connect(model, &QAbstractItemModel::headerDataChanged, this, &HistoryTable::fitColumns);
}

int HistoryTable::widestText(int column) const
{
    const int widest = ColumnFit::widestCell(*model(), column, QFontMetrics(font()));
    // The cell's own insets on both sides, and a little room so the text is not elided at its edge.
    return widest == 0 ? 0 : widest + 2 * history_table_view::kInset + 4;
}

void HistoryTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void HistoryTable::fitColumns()
{
    if (!model() || m_sizes.empty())
        return;
    const int count = std::min(int(m_sizes.size()), model()->columnCount());
    // No column is narrower than its title and its widest cell.
    std::vector<int> needs;
    for (int i = 0; i < count; ++i)
        needs.push_back(std::max(m_header->neededWidth(i), widestText(i)));
    // Every title on one line while the width has room for that: the header stays one line high.
    std::vector<int> oneLine;
    for (int i = 0; i < count; ++i)
        oneLine.push_back(std::max(m_header->oneLineWidth(i), widestText(i)));
    const int width = viewport()->width();
    const std::vector<int> sizes(m_sizes.begin(), m_sizes.begin() + count);
    // Fixed columns keep their widths, widened to what they need; shared ones share the width.
    const auto place = [this, &sizes, width](const std::vector<int>& least) {
        if (!m_fixed)
            return ColumnFit::widths(sizes, least, width);
        std::vector<int> out;
        for (size_t i = 0; i < sizes.size(); ++i)
            out.push_back(std::max(sizes[i], least[i]));
        return out;
    };
    const auto total = [](const std::vector<int>& widths) {
        int used = 0;
        for (int w : widths)
            used += w;
        return used;
    };
    std::vector<int> widths = place(oneLine);
    if (total(widths) > width) {
        // A title takes a second line only where that spares the list its sideways scroll: where
        // the columns pass the width all the same, the titles stay on one line, the header low.
        std::vector<int> wrapped = place(needs);
        if (total(wrapped) <= width)
            widths = std::move(wrapped);
    }
    for (int i = 0; i < count; ++i)
        horizontalHeader()->resizeSection(i, widths[size_t(i)]);
    fitHeights();
}

void HistoryTable::fitHeights()
{
    const int rows = m_density->pick(LowWindow::kHistoryRow);
    const int titles = m_header->anyTitleWraps() ? kTwoLineHeaderHeight : rows;
    if (horizontalHeader()->height() != titles || horizontalHeader()->minimumHeight() != titles)
        horizontalHeader()->setFixedHeight(titles);
    if (verticalHeader()->defaultSectionSize() != rows) {
        verticalHeader()->setDefaultSectionSize(rows);
        RecordRowsFloor::follow(this);
    }
}

void HistoryTable::restyle()
{
    m_header->viewport()->update();
    fitColumns();
    fitHeights();
}
