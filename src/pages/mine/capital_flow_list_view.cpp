/*
 * Draws the capital-flow records in a table view whose columns depend on the record type.
 * showRows() builds a new model when the type changes and otherwise only replaces the rows; the
 * model's columns call back into CapitalFlowCells for text and tone. Column widths are computed
 * again whenever the model, the page size, the viewport size or the titles change. The page also
 * filters the viewport's events, for the late resize and for tooltips. The table's style rules
 * live here too and are reached through ThemeScreenRules.
 */
#include "pages/mine/capital_flow_list_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "widgets/column_fit.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace capital_flow_list_view {

constexpr int kRowHeight = 32;
constexpr int kMargin = 10;
constexpr int kLeadGap = 10;
// Room after a column's title, so the next title does not touch it.
constexpr int kTitleGap = 8;

const ColorRef kHeadText = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kNormal = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");

QColor toneColor(CapitalFlowCells::Tone tone)
{
    // Normal follows the theme and has to be taken out first, because fixedColor() has no visible
    // colour for it.
    return tone == CapitalFlowCells::Tone::Normal ? kNormal.resolve() : QColor::fromRgba(CapitalFlowCells::fixedColor(tone));
}

QString flowTableRules()
{
    const QString line = ControlPaint::css(capital_flow_list_view::kLine.resolve());
    const QString background = ControlPaint::css(capital_flow_list_view::kBackground.resolve());
    // The first arg() call fills %1 to %4 in one pass, and the second puts the lead gap into the
    // remaining %5. The selectors match by object name, so they depend on the name
    // capital_flow_table set in the constructor.
    return QStringLiteral("QTableView#capital_flow_table { background-color: %1; color: %2; border: none;"
                          " border-left: 1px solid %3; border-right: 1px solid %3; }\n"
                          "QTableView#capital_flow_table::item { border-bottom: 1px solid %3; padding-left: %5px; }\n"
                          "#capital_flow_table QHeaderView { background-color: %1; }\n"
                          "#capital_flow_table QHeaderView::section { background-color: %1; color: %4; border: none;"
                          " border-top: 1px solid %3; border-bottom: 1px solid %3; padding-left: %5px; }\n")
        .arg(background, ControlPaint::css(capital_flow_list_view::kNormal.resolve()), line, ControlPaint::css(capital_flow_list_view::kHeadText.resolve()))
        .arg(capital_flow_list_view::kLeadGap);
}

}  // namespace capital_flow_list_view
}  // namespace

QString ThemeScreenRules::flowTableRules()
{
    return capital_flow_list_view::flowTableRules();
}

FlowListPage::FlowListPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("capital_flow_list"));
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("capital_flow_table"));
    // Naming this page as the viewport watcher belongs together with eventFilter(), which handles
    // the viewport's resize and tooltip events.
    RecordTable::setUp(m_table, {.rowHeight = capital_flow_list_view::kRowHeight,
                                 .textSize = ControlPaint::kTextSize,
                                 .viewportWatcher = this});
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Only when the titles need more than the width (a long English title on a narrow window).
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(capital_flow_list_view::kMargin, 0, capital_flow_list_view::kMargin, capital_flow_list_view::kMargin);
    column->setSpacing(0);
    column->addWidget(m_table);

    // An empty deposit table gives the page its model and heads before any reply, so restyle()
    // below already has titles to translate and measure.
    showRows({}, QStringLiteral("入金记录"));
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

FlowListPage::~FlowListPage() = default;

void FlowListPage::showRows(const std::vector<CapitalFlowRow>& rows, const QString& tableType)
{
    // The layout follows from the type, but the type has to be compared as well: fee and transfer
    // records share the same columns and still read different fields.
    const CapitalFlowCells::Layout layout = CapitalFlowCells::layoutOf(tableType);
    if (!m_model || layout != m_layout || tableType != m_tableType) {
        // Another record type: other columns, or other rules in the same columns.
        m_layout = layout;
        m_tableType = tableType;
        std::vector<RowColumn<CapitalFlowRow>> columns;
        const QList<CapitalFlowCells::Column>& heads = CapitalFlowCells::columns(layout);
        for (int i = 0; i < heads.size(); ++i) {
            // The lambdas run long after this call, whenever the view asks for a cell, so they
            // hold the type and the column number by value.
            columns.push_back(RowColumn<CapitalFlowRow>{
                heads.at(i).headKey, Qt::AlignLeft | Qt::AlignVCenter,
                [tableType, i](const CapitalFlowRow& r) { return CapitalFlowCells::cell(tableType, i, r.info).text; },
                [tableType, i](const CapitalFlowRow& r) { return capital_flow_list_view::toneColor(CapitalFlowCells::cell(tableType, i, r.info).tone); }});
        }
        Model* old = m_model;
        // A row is identified by its position, which CapitalFlowLogic numbers from 0 within one
        // reply, so positions do not repeat inside a list.
        m_model = new Model([](const CapitalFlowRow& r) { return r.position; }, std::move(columns), this);
        // The view is moved to the new model before the old one is deleted, so it is not left
        // pointing at a destroyed model. Replacing a model does not delete it, hence the explicit
        // delete.
        m_table->setModel(m_model);
        delete old;
        fitColumns();
    }
    // Runs for a kept model as well: a repeated query of the same type changes only the rows, not
    // the columns.
    m_model->setRows(rows);
}

void FlowListPage::fitColumns()
{
    // A resize can come in before the first model is set, and there are no titles to measure then.
    if (!m_model)
        return;
    // Each column takes its weight's share of the width, but never less than its title needs:
    // "Receiving Currency" is not cut to "Receiving Curren".
    const QList<CapitalFlowCells::Column>& heads = CapitalFlowCells::columns(m_layout);
    const QFontMetrics metrics(m_table->horizontalHeader()->font());
    std::vector<int> shares;
    std::vector<int> needs;
    for (int i = 0; i < heads.size(); ++i) {
        shares.push_back(heads.at(i).weight);
        const QString title = m_model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // A title 60 pixels wide needs 78: the 10 pixels of padding that the style rules put
        // before it and 8 after it. Changing the padding must go through kLeadGap, which both
        // places use.
        needs.push_back(metrics.horizontalAdvance(title) + capital_flow_list_view::kLeadGap + capital_flow_list_view::kTitleGap);
    }
    // With the deposit weights, which add up to 18, a viewport of 900 pixels gives 100 to a weight
    // of 2 and 150 to a weight of 3, as long as the titles fit.
    const std::vector<int> widths = ColumnFit::widths(shares, needs, m_table->viewport()->width());
    for (int i = 0; i < heads.size(); ++i)
        m_table->horizontalHeader()->resizeSection(i, widths[size_t(i)]);
}

void FlowListPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

bool FlowListPage::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport gets its width after this page's own resize: the columns follow it.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // The exchange remark is cut to one line; hovering shows all of it.
    if (watched == m_table->viewport() && event->type() == QEvent::ToolTip && m_model) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_table->indexAt(help->pos());
        // An index outside the current rows must not reach the element access below, which does no
        // range check of its own.
        if (index.isValid() && index.row() < int(m_model->rows().size())) {
            const CapitalFlowCells::Cell cell =
                CapitalFlowCells::cell(m_tableType, index.column(), m_model->rows()[size_t(index.row())].info);
            if (cell.elided && !cell.text.isEmpty()) {
                QToolTip::showText(help->globalPos(), cell.text, m_table->viewport());
                return true;
            }
        }
        // Over other cells or empty space a tooltip left from the remark is taken away. Returning
        // true ends the event here, so the view does not handle it as well.
        QToolTip::hideText();
        return true;
    }
    // A viewport resize also ends up here after the refit, because the view still has to handle
    // it.
    return QWidget::eventFilter(watched, event);
}

void FlowListPage::restyle()
{
    // The titles are translated before fitColumns() measures them; the other way round the widths
    // would belong to the old language.
    if (m_model)
        m_model->retranslate();
    // The titles of the other language need other widths.
    fitColumns();
    // Cell colours are resolved while painting, so a repaint is enough to bring in the tones of
    // another theme.
    m_table->viewport()->update();
}
