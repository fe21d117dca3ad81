/*
 * Shows one contract list in two table views over a single model: a wide view that scrolls
 * sideways and a narrow one that keeps the link column at the right edge. The constructor hides
 * each column in one view or the other and ties the vertical scroll bars together. New rows go
 * through showRows() into the model and then through fitColumns(), which measures at once or
 * leaves it to showEvent(). A click in the narrow view ends in openDetail(), which hands the
 * contract's id to the callback.
 */
#include "pages/trade/option/option_contract_table_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace option_contract_table_view {

// Given to both views; the two halves of a row stand level only while their heights are equal.
constexpr int kRowHeight = 32;
constexpr int kBarHeight = 12;

const ColorRef kHeadText = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kCellText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kThumb = ColorRef::key("#COLOR_4F535A_B9B9B9");

// Draws the link column underlined in the accent colour.
class LinkDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the font and palette from the index, so the link's underline and
        // colour have to come after it or they would be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, ControlColors::accent().resolve());
    }
};

// The view of the pinned link column. It keeps free under its rows the height of the table's
// sideways scroll bar, so that its rows stand level with the table's and scroll with them.
class PinnedColumnView final : public QTableView {
public:
    PinnedColumnView(const QTableView* beside, QWidget* parent) : QTableView(parent), m_beside(beside) {}

protected:
    void updateGeometries() override
    {
        // The base class places its headers by the same viewport margins, so the bottom margin is
        // added once it has finished.
        QTableView::updateGeometries();
        const QScrollBar* bar = m_beside->horizontalScrollBar();
        const int below = m_beside->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : m_beside->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        const QMargins margins = viewportMargins();
        // Changing the margins resizes the viewport, which leads back into this method; the
        // comparison stops that once the margin is right. The other three margins are the base
        // class's and are handed back unchanged.
        if (margins.bottom() != below)
            setViewportMargins(margins.left(), margins.top(), margins.right(), below);
    }

private:
    const QTableView* m_beside;
};

QString contractTableRules()
{
    // The rules find the views by the object names and the role given in the OptionContractTable
    // constructor, so a rename there has to be repeated here. The arguments of arg() fill %1 to %7
    // in order, for example %5 is kBarHeight and gives "height: 12px". The handle's radius of 6 is
    // half that height, which makes its ends round.
    const QString line = ControlPaint::css(option_contract_table_view::kLine.resolve());
    const QString background = ControlPaint::css(option_contract_table_view::kBackground.resolve());
    const QString bar = QStringLiteral("QTableView[theme~=\"role:optionContracts\"] QScrollBar");
    return QStringLiteral("QTableView#option_contract_table, QTableView#option_contract_links { background-color: %1;"
                          " color: %2; border: none; }\n"
                          "QTableView#option_contract_table::item, QTableView#option_contract_links::item {"
                          " border-bottom: 1px solid %3; padding: 0 4px; }\n"
                          "#option_contract_table QHeaderView, #option_contract_links QHeaderView { background-color: %1; }\n"
                          "#option_contract_table QHeaderView::section, #option_contract_links QHeaderView::section {"
                          " background-color: %1; color: %4; border: none; border-bottom: 1px solid %3; padding: 0 4px; }\n"
                          "%7:horizontal { background: %1; height: %5px; margin: 0; }\n"
                          "%7::handle:horizontal { background: %6; min-width: 40px; border-radius: 6px; }\n"
                          "%7::add-line:horizontal, %7::sub-line:horizontal { width: 0; }\n"
                          "%7::add-page:horizontal, %7::sub-page:horizontal { background: none; }\n")
        .arg(background, ControlPaint::css(option_contract_table_view::kCellText.resolve()), line,
             ControlPaint::css(option_contract_table_view::kHeadText.resolve()), QString::number(option_contract_table_view::kBarHeight),
             ControlPaint::css(option_contract_table_view::kThumb.resolve()), bar);
}

}  // namespace option_contract_table_view
}  // namespace

QString ThemeScreenRules::contractTableRules()
{
    return option_contract_table_view::contractTableRules();
}

OptionContractTable::OptionContractTable(const QList<OptionContractCells::Column>& columns, CellText cell,
                                         std::function<void(qint64 id)> onDetail, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_onDetail(std::move(onDetail))
{
    std::vector<RowColumn<OptionContractRow>> modelColumns;
    for (int i = 0; i < columns.size(); ++i) {
        // The first column, the contract number, is set left; the others are centred.
        const Qt::Alignment align = i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        modelColumns.push_back(RowColumn<OptionContractRow>{
            columns.at(i).captionKey, align, [cell, i](const OptionContractRow& r) { return cell(r.contract, i); }, {}});
    }
    // The last column is taken as the link whatever its caption, so `columns` must not be empty.
    // With 17 columns the link is index 16, with 16 it is 15.
    const int link = int(columns.size()) - 1;
    // The link's word follows the language.
    modelColumns.back().text = [](const OptionContractRow&) { return Translator::tr(QStringLiteral("详情")); };
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("option_contract_table"));
    ThemeRole::set(m_table, "optionContracts");
    // A row is identified by its position, so positions within one list have to be distinct.
    m_model = new Model([](const OptionContractRow& r) { return r.position; }, std::move(modelColumns), this);
    m_table->setModel(m_model);
    RecordTable::setUp(m_table, {.rowHeight = option_contract_table_view::kRowHeight, .textSize = ControlPaint::kTextSize});
    // Both views scroll by pixel because their scroll bar values are copied across: a value of 64
    // means two rows of 32 in each. Scrolling by item in one of them would make it mean 64 rows
    // there.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Kept on even when the columns fit, so the space PinnedColumnView leaves under its rows does
    // not come and go.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The rows' vertical scroll bar is the pinned view's, at the right edge.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < columns.size(); ++i)
        m_table->horizontalHeader()->resizeSection(i, columns.at(i).width);

    m_links = new option_contract_table_view::PinnedColumnView(m_table, this);
    m_links->setObjectName(QStringLiteral("option_contract_links"));
    ThemeRole::set(m_links, "optionContracts");
    // Sharing the model makes a row index mean the same contract in both views, which the click
    // handler relies on.
    m_links->setModel(m_model);
    RecordTable::setUp(m_links, {.rowHeight = option_contract_table_view::kRowHeight, .textSize = ControlPaint::kTextSize});
    // The link column alone is drawn as a link; the rest by the list's style rules.
    m_links->setItemDelegateForColumn(link, new option_contract_table_view::LinkDelegate(m_links));
    m_links->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_links->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_links->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < columns.size(); ++i) {
        // Each column shows in exactly one view; the indexes stay those of the model, so `link`
        // holds in both.
        m_table->setColumnHidden(i, i == link);
        m_links->setColumnHidden(i, i != link);
    }
    // Both views stand at one vertical offset, whichever of them is scrolled (a wheel or a drag).
    QScrollBar* rows = m_table->verticalScrollBar();
    QScrollBar* linkRows = m_links->verticalScrollBar();
    // The pair does not loop: setValue() emits valueChanged only when the value really changes, so
    // the echo ends at the bar that started it.
    connect(rows, &QScrollBar::valueChanged, linkRows, &QScrollBar::setValue);
    connect(linkRows, &QScrollBar::valueChanged, rows, &QScrollBar::setValue);
    // More or fewer rows, or a new height, can bring the vertical bar in or take it away, and the
    // pinned view's width has to follow.
    connect(linkRows, &QScrollBar::rangeChanged, this, [this] { fitLinks(); });
    connect(m_links, &QTableView::clicked, this, [this, link](const QModelIndex& index) {
        if (index.column() == link)
            openDetail(index.row());
    });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The table takes all spare width; the pinned view keeps the fixed width that fitLinks() gives
    // it.
    row->addWidget(m_table, 1);
    row->addWidget(m_links);
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

OptionContractTable::~OptionContractTable() = default;

void OptionContractTable::showRows(const std::vector<OptionContractRow>& rows)
{
    // The rows must be in the model before the fit, which measures their texts.
    m_model->setRows(rows);
    fitColumns();
}

void OptionContractTable::fitColumns()
{
    // Several updates while hidden leave just one fit for the next show. The constructor's own
    // restyle() normally runs hidden too, which leaves the first fit to showEvent().
    m_fitPending = !isVisible();
    if (!m_fitPending)
        fitColumnsNow();
}

void OptionContractTable::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_fitPending) {
        m_fitPending = false;
        fitColumnsNow();
    }
}

void OptionContractTable::fitColumnsNow()
{
    // The given widths are the least: a contract number, a structure or a header (the English
    // words are longer) wider than its column widens it rather than being cut.
    QHeaderView* header = m_table->horizontalHeader();
    // The loop stops before the link column, which is hidden here and sized by fitLinks(). Each
    // width is the largest of three: a given 80, a header needing 70 and a cell needing 130 make
    // 130. Starting from the given width each time lets a column shrink again when its texts get
    // shorter. The cast is needed because QTableView makes sizeHintForColumn() protected.
    for (int i = 0; i + 1 < int(m_columns.size()); ++i)
        header->resizeSection(i, qMax(qMax(m_columns.at(i).width, header->sectionSizeHint(i)),
                                      static_cast<QAbstractItemView*>(m_table)->sizeHintForColumn(i)));
    fitLinks();
}

void OptionContractTable::fitLinks()
{
    const int link = int(m_columns.size()) - 1;
    const int column = qMax(qMax(m_columns.at(link).width, m_links->horizontalHeader()->sectionSizeHint(link)),
                            static_cast<QAbstractItemView*>(m_links)->sizeHintForColumn(link));
    const QScrollBar* bar = m_links->verticalScrollBar();
    // A range with room to move means the rows do not all fit and the bar is shown. The range is
    // asked rather than the bar's visibility because this also runs from rangeChanged.
    const int scroll = bar->maximum() > bar->minimum() ? m_links->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
    // With a column of 120, a bar of 12 and no frame, the view is 132 wide; without the bar, 120.
    const int width = column + scroll + 2 * m_links->frameWidth();
    // Setting the width may cause a new layout and so another range change, hence only when it
    // differs. The minimum is compared too, since a view may happen to have this width without
    // being fixed to it.
    if (m_links->width() != width || m_links->minimumWidth() != width)
        m_links->setFixedWidth(width);
    m_links->horizontalHeader()->resizeSection(link, column);
}

void OptionContractTable::openDetail(int row)
{
    // With three rows, only 0 to 2 pass; any other index, or an empty callback, does nothing.
    if (row < 0 || row >= int(m_model->rows().size()) || !m_onDetail)
        return;
    m_onDetail(m_model->rows()[size_t(row)].contract.id);
}

void OptionContractTable::restyle()
{
    // Retranslating comes first so that the fit measures the new words; the repaints then draw the
    // cells with the current colours.
    m_model->retranslate();
    fitColumns();
    m_table->viewport()->update();
    m_links->viewport()->update();
}
