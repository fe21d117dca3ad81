/*
 * Lays out two equal columns of label-over-value cells and refills them in place. buildColumn
 * appends the widgets to flat lists; showRecords and restyle walk m_cells and recover column and
 * cell by division and remainder, so column 0 must be built before column 1 and
 * AccountFigures::cells() must keep its size and order. Figures change through showRecords, titles
 * and labels through restyle, spacing through fitDensity. The last two end in fitHeight, as does a
 * resize, so that the minimum height follows the content.
 */
#include "pages/mine/account/my_title_show_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "pages/mine/account/account_figures.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/low_window.h"
#include "widgets/theme_role.h"

namespace {
namespace my_title_show_view {

constexpr int kColumns = 3;
constexpr int kTitleSize = 14;
constexpr int kLabelSize = 12;
constexpr int kValueSize = 16;
constexpr int kInset = 16;

const ColorRef kTitleColor = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kLabelColor = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kLine = ColorRef::key("COLOR_111111_EEF1F3");

// Translation keys in column order. restyle indexes this array by the position in m_titles, so a
// further column needs a further entry here.
const char* const kTitles[] = {"HKD币种", "CNH币种"};

}  // namespace my_title_show_view
}  // namespace

MyTitleShowPage::MyTitleShowPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("account_grids"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // This pixel is the gap for the dividing line. At a width of 801 the columns get 400 each and
    // the gap lies at x = 400, which is also 801 / 2 in paintEvent.
    row->setSpacing(1);
    row->addWidget(buildColumn(0), 1);
    row->addWidget(buildColumn(1), 1);
    // Both records are still unset here, so the cells get their no-record text before any data
    // arrives.
    showRecords(m_hkd, m_cnh);
    m_density = new DensityFollower(this, [this](Density) { fitDensity(); });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

MyTitleShowPage::~MyTitleShowPage() = default;

// Spacings start at their full values; fitDensity changes them later through the layouts kept in
// m_columns, m_grids and m_stacks.
QWidget* MyTitleShowPage::buildColumn(int column)
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(my_title_show_view::kInset, LowWindow::kFiguresEdge.full, my_title_show_view::kInset, LowWindow::kFiguresEdge.full);
    layout->setSpacing(LowWindow::kFiguresRowGap.full);
    m_columns.append(layout);
    auto* title = new QLabel(box);
    title->setObjectName(QStringLiteral("account_grid_title_%1").arg(column));
    title->setFont(ControlPaint::font(this, my_title_show_view::kTitleSize, true));
    ThemeRole::setText(title, my_title_show_view::kTitleColor);
    m_titles.append(title);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(LowWindow::kFiguresRowGap.full);
    m_grids.append(grid);
    const QList<AccountFigures::Cell>& cells = AccountFigures::cells();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        Cell cell;
        auto* holder = new QWidget(box);
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(LowWindow::kFiguresValueGap.full);
        m_stacks.append(stack);
        cell.label = new QLabel(holder);
        cell.label->setObjectName(QStringLiteral("account_label_%1_%2").arg(column).arg(i));
        cell.label->setFont(ControlPaint::font(this, my_title_show_view::kLabelSize));
        // A label longer than its cell ("Financing Risk Ratio" on a narrow window) wraps.
        cell.label->setWordWrap(true);
        ThemeRole::setText(cell.label, my_title_show_view::kLabelColor);
        cell.value = new QLabel(holder);
        cell.value->setObjectName(QStringLiteral("account_value_%1_%2").arg(column).arg(i));
        cell.value->setFont(ControlPaint::font(this, my_title_show_view::kValueSize));
        cell.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        stack->addWidget(cell.label);
        stack->addWidget(cell.value);
        // Cells fill the grid row by row: cell 7 goes to row 7 / 3 = 2, column 7 % 3 = 1.
        grid->addWidget(holder, int(i / my_title_show_view::kColumns), int(i % my_title_show_view::kColumns));
        // Rows spread over the height the panel leaves.
        grid->setRowStretch(int(i / my_title_show_view::kColumns), 1);
        m_cells.append(cell);
    }
    for (int c = 0; c < my_title_show_view::kColumns; ++c)
        grid->setColumnStretch(c, 1);
    layout->addLayout(grid, 1);
    return box;
}

void MyTitleShowPage::showRecords(const std::optional<UnitAssetInfo>& hkd, const std::optional<UnitAssetInfo>& cnh)
{
    m_hkd = hkd;
    m_cnh = cnh;
    const QList<AccountFigures::Cell>& cells = AccountFigures::cells();
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        // With twelve cells to a column, index 17 is column 17 / 12 = 1 and cell 17 % 12 = 5.
        const int column = int(i / cells.size());
        const AccountFigures::Cell& cell = cells.at(i % cells.size());
        const Cell& shown = m_cells.at(i);
        // An entry without a label key is a blank place: its holder keeps its spot in the grid
        // while label and value stay empty.
        if (cell.labelKey.isEmpty()) {
            shown.value->clear();
            continue;
        }
        const AccountFigures::Figure figure = AccountFigures::textShowPrice(column == 0 ? hkd : cnh, cell.code);
        shown.value->setText(figure.text);
        // The colour depends on the figure, so it is set again with each text; buildColumn gives
        // the value label none.
        ThemeRole::setText(shown.value, AccountFigures::styleColor(figure.style));
    }
}

void MyTitleShowPage::restyle()
{
    for (qsizetype i = 0; i < m_titles.size(); ++i)
        m_titles.at(i)->setText(Translator::tr(QString::fromUtf8(my_title_show_view::kTitles[i])));
    const QList<AccountFigures::Cell>& cells = AccountFigures::cells();
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const AccountFigures::Cell& cell = cells.at(i % cells.size());
        QLabel* label = m_cells.at(i).label;
        label->setText(cell.labelKey.isEmpty() ? QString() : Translator::tr(cell.labelKey));
        // Chosen by the label's key: translated, two labels may read alike.
        const QString tip = AccountFigures::tooltipKey(cell.labelKey);
        label->setToolTip(tip.isEmpty() ? QString() : Translator::tr(tip));
    }
    // New texts may wrap onto a different number of lines, so the height is measured after all of
    // them are set.
    fitHeight();
}

void MyTitleShowPage::fitDensity()
{
    const int edge = m_density->pick(LowWindow::kFiguresEdge);
    const int rowGap = m_density->pick(LowWindow::kFiguresRowGap);
    const int valueGap = m_density->pick(LowWindow::kFiguresValueGap);
    for (QVBoxLayout* column : m_columns) {
        // Only what differs is written, which spares needless layout passes. Comparing the top
        // margin is enough because top and bottom are set to the same edge.
        if (column->contentsMargins().top() != edge)
            column->setContentsMargins(my_title_show_view::kInset, edge, my_title_show_view::kInset, edge);
        if (column->spacing() != rowGap)
            column->setSpacing(rowGap);
    }
    for (QGridLayout* grid : m_grids) {
        if (grid->verticalSpacing() != rowGap)
            grid->setVerticalSpacing(rowGap);
    }
    for (QVBoxLayout* stack : m_stacks) {
        if (stack->spacing() != valueGap)
            stack->setSpacing(valueGap);
    }
    fitHeight();
}

// Wrapped labels make the needed height depend on the width, so the layout is asked for the
// present width. The minimum can fall again as well as rise.
void MyTitleShowPage::fitHeight()
{
    // The band above the Mine page's lists keeps this least height whole (see MinePage::fitUpperBand).
    const int least = layout()->totalHeightForWidth(width());
    // A layout that cannot give a height for a width answers with a negative number, which is
    // ignored. Skipping an equal value ends the cycle in which a new minimum resizes the page and
    // resizeEvent calls back here.
    if (least > 0 && least != minimumHeight())
        setMinimumHeight(least);
}

void MyTitleShowPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

void MyTitleShowPage::paintEvent(QPaintEvent*)
{
    // The thin line between the two columns.
    QPainter painter(this);
    const int x = width() / 2;
    // The line stops 8 pixels short of both ends: a height of 200 gives one 184 long. Its colour
    // is resolved at each paint, not stored.
    painter.fillRect(QRect(x, 8, 1, height() - 16), my_title_show_view::kLine.resolve());
}
