/*
 * Lays out the positions tab and passes what the user does on to TradePositionLogic, which holds
 * the state. Filter buttons, header clicks, row taps and the up and down keys call the logic, and
 * the page redraws when refresh is called with the part that changed. refresh fills two models of
 * the same columns, the rows shown and every position, and placeColumns then measures both to
 * settle one figure size and the column widths. Scroll and focus requests travel as counters in
 * the state, which applyRequests compares with the last ones it saw.
 */
#include "pages/trade/trade_position/trade_position_view.h"

#include <algorithm>
#include <array>
#include <numeric>

#include <QAbstractItemModel>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "pages/trade/trade_position/position_cells.h"
#include "pages/trade/trade_position/position_colors.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"
#include "widgets/column_fit.h"
#include "widgets/ob_icon_button.h"
#include "widgets/outlined_button.h"
#include "widgets/record_cell_delegate.h"
#include "widgets/record_head_row.h"
#include "widgets/record_header_view.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_position_view {

using Row = StockPositionInfo;
using Column = RowColumn<Row>;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The flex shares of the fourteen columns, and the odd sort code of the sortable ones.
constexpr std::array<int, 14> kShares{5, 4, 4, 2, 4, 5, 5, 6, 6, 4, 4, 6, 6, 5};
// Indexed by column, like kShares and the list in columns(): entry 6 is kSortPrice because the
// seventh column shows the current price. 0 marks a column that cannot be sorted. Adding or moving
// a column means changing all three together, and the index list given to RecordCellDelegate as
// well.
constexpr std::array<int, 14> kSortCodes{0, TradePositionLogic::kSortCode, 0, 0, 0, 0, TradePositionLogic::kSortPrice,
                                         TradePositionLogic::kSortHoldYk, TradePositionLogic::kSortTodayYk, 0, 0,
                                         TradePositionLogic::kSortTotalValue, TradePositionLogic::kSortBaseTotalValue, 0};

// Each entry holds the title key, the alignment, the cell's text and its colour; an empty last
// entry sets no colour. Both models are built from this list, so a column index means the same in
// either.
std::vector<Column> columns()
{
    // Copied into the colour lambdas, since this local is gone once the list is returned.
    // resolve() runs at each call, not when the columns are built.
    const auto profitColor = [](double value) { return PositionColors::ofProfit(value).resolve(); };
    return {
        {QStringLiteral("名称"), kLeft, [](const Row& p) { return p.contractName; }, {}},
        {QStringLiteral("代码"), kLeft, [](const Row& p) { return p.contractNo; }, {}},
        {QStringLiteral("币种2"), kLeft, [](const Row& p) { return p.currency; }, {}},
        {QStringLiteral("买卖"), kLeft, [](const Row& p) { return p.openTypeStr; }, {}},
        {QStringLiteral("总持仓"), kRight, [](const Row& p) { return PositionCells::count(p.holdCount); }, {}},
        {QStringLiteral("持仓均价"), kRight, [](const Row& p) { return PositionCells::avgPrice(p); }, {}},
        {QStringLiteral("现价"), kRight, [](const Row& p) { return PositionCells::currentPrice(p); },
         [](const Row&) { return PositionColors::profit().resolve(); }},
        {QStringLiteral("持仓盈亏"), kRight, [](const Row& p) { return PositionCells::profit(p.holdYk); },
         [profitColor](const Row& p) { return profitColor(p.holdYk); }},
        {QStringLiteral("今日盈亏"), kRight, [](const Row& p) { return PositionCells::profit(p.todayYk); },
         [profitColor](const Row& p) { return profitColor(p.todayYk); }},
        {QStringLiteral("盈亏比例"), kRight, [](const Row& p) { return PositionCells::percent(p.ykRatio); }, {}},
        {QStringLiteral("可平量"), kRight, [](const Row& p) { return PositionCells::count(p.availableCount); }, {}},
        {QStringLiteral("持仓市值2"), kRight, [](const Row& p) { return PositionCells::money(p.totalValue); }, {}},
        {QStringLiteral("港币市值"), kRight, [](const Row& p) { return PositionCells::money(p.hkdValue); }, {}},
        {QStringLiteral("保证金比例2"), kRight, [](const Row& p) { return PositionCells::marginRate(p); }, {}},
    };
}

}  // namespace trade_position_view
}  // namespace

TradePositionPage::TradePositionPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradePositionPage"));
    // The button lambdas keep this reference after the constructor returns; it names the object
    // held by m_host, not a local.
    TradePositionLogic& logic = m_host.logic();

    // The numbers are the values of positionListType. A click tells the logic, and refresh sets
    // the chosen button from the state again.
    m_head = new RecordHeadRow({{0, QStringLiteral("全部")}, {1, QStringLiteral("港股")}, {2, QStringLiteral("沪深")}},
                               logic.state().positionListType,
                               [&logic](int value) { logic.changePositionListType(value); },
                               QStringLiteral("position_filter_"), this);
    m_head->addRefresh(logic.state().refreshBtn, [&logic] { logic.refreshList(); })
        ->setObjectName(QStringLiteral("position_refresh"));
    m_close = m_head->addAction(QStringLiteral("平仓"), QStringLiteral("position_close"),
                                [&logic] { logic.closePosition(); });
    m_closeAll = m_head->addAction(QStringLiteral("全部平仓"), QStringLiteral("position_close_all"),
                                   [&logic] { logic.closeAllPosition(); });

    // Only keeps a pixel of height free in the layout; paintEvent of the page fills its geometry
    // with the divider colour.
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);

    m_model = new RowTableModel<trade_position_view::Row>([](const trade_position_view::Row& p) { return p.innerCode; }, trade_position_view::columns(), this);
    m_everyRow = new RowTableModel<trade_position_view::Row>([](const trade_position_view::Row& p) { return p.innerCode; }, trade_position_view::columns(), this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("position_list"));
    ThemeRole::set(m_table, ThemeRole::list);
    RecordHeaderView::Look look;
    look.textSize = 13;
    look.title = PositionColors::header();
    look.background = PositionColors::row();
    look.line = PositionColors::divider();
    look.padding = RecordCellDelegate::kPadding;
    look.wrap = true;
    m_header = new RecordHeaderView(
        look,
        [this](int section) {
            // 0 stands both for a section out of range and for a column without sorting, and
            // either gets an empty image. The sortType is read from the state at each call, so a
            // new sort shows once the header repaints.
            const int odd = section >= 0 && section < int(trade_position_view::kSortCodes.size()) ? trade_position_view::kSortCodes[size_t(section)] : 0;
            return odd == 0 ? RecordHeaderView::Image{} : RecordHeaderView::sortIcon(m_host.state().sortType, odd);
        },
        m_table);
    m_header->setObjectName(QStringLiteral("position_header"));
    // The selection is read from the model's rows at each call, so it follows every setRows. The
    // numbers are indexes into columns(): average price, current price, the two profit columns and
    // the two market values.
    m_cells = new RecordCellDelegate(
        [this](int row) {
            const auto& rows = m_model->rows();
            return row >= 0 && row < int(rows.size()) && rows[size_t(row)].selected;
        },
        {5, 6, 7, 8, 11, 12}, {PositionColors::row(), PositionColors::selectedRow(), PositionColors::text()}, m_table);
    RecordTable::setUp(m_table, {.rowHeight = kRowHeight, .header = m_header, .cells = m_cells, .viewportWatcher = this});
    m_table->setModel(m_model);
    m_table->setFrameShape(QFrame::NoFrame);
    // Makes the scroll bar count pixels instead of rows, so the animation of its value glides
    // rather than jumping from row to row.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Columns never shrink below their titles and cells: a narrow list scrolls sideways.
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The arrow keys move the selected position.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setCursor(Qt::PointingHandCursor);
    // Lets eventFilter see the arrow keys before the table acts on them.
    m_table->installEventFilter(this);
    // sortBy is given the column's odd code even while the list is sorted descending: the click
    // carries no direction, only the column.
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < int(trade_position_view::kSortCodes.size()) && trade_position_view::kSortCodes[size_t(section)] != 0)
            m_host.logic().sortBy(trade_position_view::kSortCodes[size_t(section)]);
    });

    m_scrollAnimation = new QPropertyAnimation(m_table->verticalScrollBar(), "value", this);
    m_scrollAnimation->setDuration(TradePositionLogic::kScrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutQuad);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_head);
    column->addWidget(m_divider);
    column->addWidget(m_table, 1);

    // Titles, header height and button sizes follow the language.
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) { refresh(QString()); });
    // The tab takes the keyboard focus when it is first built.
    m_table->setFocus(Qt::OtherFocusReason);
}

TradePositionPage::~TradePositionPage() = default;

// An empty part redraws the whole tab. The rows part leaves the filter buttons alone and asks for
// no header repaint, so a change of filter or sort needs the whole tab. Requests are looked at for
// any part, even one that matches neither branch.
void TradePositionPage::refresh(const QString& part)
{
    const TradePositionLogic& logic = m_host.logic();
    if (part == TradePositionParts::rows) {
        // Both models need their new rows before placeColumns, which measures their texts.
        m_model->setRows(logic.rows());
        m_everyRow->setRows(logic.everyRow());
        placeColumns();
        m_table->viewport()->update();
    } else if (part.isEmpty()) {
        // The whole tab: filter, sort icons, sizes for the language, rows.
        m_head->setGroupValue(logic.state().positionListType);
        refreshSizes();
        m_model->retranslate();
        m_model->setRows(logic.rows());
        m_everyRow->retranslate();
        m_everyRow->setRows(logic.everyRow());
        placeColumns();
        m_header->viewport()->update();
        m_table->viewport()->update();
        update();
    }
    applyRequests();
}

void TradePositionPage::applyRequests()
{
    const TradePositionState& s = m_host.state();
    // Several requests between two looks end in one scroll, to the latest offset. A count that has
    // not moved does nothing, so an ordinary redraw leaves the user's scroll position alone.
    if (s.scrollRequests != m_scrollSeen) {
        m_scrollSeen = s.scrollRequests;
        scrollTo(s.scrollOffset);
    }
    if (s.focusRequests != m_focusSeen) {
        m_focusSeen = s.focusRequests;
        m_table->setFocus(Qt::OtherFocusReason);
    }
}

void TradePositionPage::refreshSizes()
{
    // Several English titles take two lines.
    const bool zh = Translator::isChinese();
    m_header->setFixedHeight(zh ? 32 : 40);
    m_close->setFixedSize(zh ? QSize(50, 26) : QSize(80, 32));
    m_closeAll->setFixedSize(80, zh ? 26 : 32);
}

void TradePositionPage::placeColumns()
{
    // A resize can arrive before the constructor is done. m_cells is made after the table, the
    // header and both models, so once it is set they can be used too.
    if (!m_cells)
        return;
    // The figures take the largest size at which every column has its room in the list's width,
    // all of them the same; where not even the smallest lets the list fit, it scrolls sideways
    // and nothing is gained by shrinking. The size is that of every position, whatever the
    // filter: the figures of one market read as large as those of all of them, and a filter
    // never changes the size under the user's eyes. The widths then fit the rows shown. The room
    // always leaves out the upright scroll bar, which all markets may need where one alone does
    // not.
    const int room = m_table->maximumViewportSize().width() - m_table->verticalScrollBar()->sizeHint().width();
    // The larger of title and widest cell for each column. The size goes to the cells only, so a
    // column held wide by its title gains nothing from smaller figures.
    const auto needsAt = [this](const QAbstractItemModel& model, int size) {
        std::vector<int> needs;
        for (int i = 0; i < int(trade_position_view::kShares.size()); ++i)
            needs.push_back(std::max(m_header->neededWidth(i), m_cells->neededWidth(model, i, m_table, size)));
        return needs;
    };
    int figureSize = RecordCellDelegate::kTextSize;
    // Goes from the largest size down and stops at the first that fits: with 1000 pixels of room
    // and needs adding up to 1040, then 1015, then 990, the third size is taken. If none fits,
    // figureSize keeps kTextSize.
    for (int size = RecordCellDelegate::kTextSize; size >= RecordCellDelegate::kSmallestTextSize; --size) {
        const std::vector<int> atSize = needsAt(*m_everyRow, size);
        if (std::accumulate(atSize.begin(), atSize.end(), 0) <= room) {
            figureSize = size;
            break;
        }
    }
    m_cells->setFigureSize(figureSize);
    const std::vector<int> needs = needsAt(*m_model, figureSize);
    // The viewport's real width counts here, so without an upright scroll bar the columns also use
    // the room left out above. The shares add up to 66: in 1320 pixels one share is 20, and the
    // first column's 5 make 100, as long as no column needs more than its share.
    const std::vector<int> widths =
        ColumnFit::widths(std::vector<int>(trade_position_view::kShares.begin(), trade_position_view::kShares.end()), needs, m_table->viewport()->width());
    for (int i = 0; i < int(widths.size()); ++i)
        m_header->resizeSection(i, widths[size_t(i)]);
}

void TradePositionPage::scrollTo(double offset)
{
    QScrollBar* bar = m_table->verticalScrollBar();
    m_scrollAnimation->stop();
    // Starts from where the bar stands now, so a request during a running animation carries on
    // from there without a jump.
    m_scrollAnimation->setStartValue(bar->value());
    // The fraction is dropped and the target held to the bar's range: 250.7 in a list that scrolls
    // to 180 at most ends at 180.
    m_scrollAnimation->setEndValue(qBound(bar->minimum(), int(offset), bar->maximum()));
    m_scrollAnimation->start();
}

void TradePositionPage::tapRow(const QPoint& point)
{
    const QModelIndex index = m_table->indexAt(point);
    // A click below the last row has no index and changes neither focus nor selection.
    if (!index.isValid())
        return;
    m_table->setFocus(Qt::MouseFocusReason);
    // m_model is the table's own model, with no proxy between them, so the index's row is also the
    // place in rows().
    m_host.logic().onPositionClick(m_model->rows()[size_t(index.row())].innerCode);
}

bool TradePositionPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (key == Qt::Key_Up)
                m_host.logic().keyBoardUp();
            else
                m_host.logic().keyBoardDown();
            // Consumed, so the table does not move its own current cell as well.
            return true;
        }
    }
    // The row under the point of release counts, not the one under the press. The event is not
    // consumed, so the table still handles it.
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            tapRow(mouse->position().toPoint());
    }
    // The upright scroll bar coming or going changes the viewport's width while the page keeps its
    // size, which resizeEvent would miss.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        placeColumns();
    return QWidget::eventFilter(watched, event);
}

void TradePositionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeColumns();
}

void TradePositionPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The ground goes first, as the divider's line is painted over it.
    painter.fillRect(rect(), PositionColors::row().resolve());
    painter.fillRect(m_divider->geometry(), PositionColors::divider().resolve());
}
