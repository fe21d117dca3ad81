/*
 * Builds the orders tab and keeps it in step with its logic. The host calls refresh after a state
 * change; refresh hands the shown rows to the model, fits the columns and settles the scroll
 * position. Taps travel the other way: header taps go through tapHeader, row taps through
 * eventFilter, and both end in a method of the logic, whose update brings them back as a redraw.
 * Scrolling and taps identify rows by order number, because a reload can move a row between two
 * steps.
 */
#include "pages/trade/trade_order_list/trade_order_list_view.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"
#include "common/get_fixed.h"
#include "common/sort_code.h"
#include "pages/trade/trade_order_list/trade_order_cell_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/record_header_view.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_order_list_view {

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kText = ColorRef::key("#COLOR_FFFFFF_222222");
const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");
// Order prices are always shown in the colour of buying.
const ColorRef kPrice = ColorRef::fixed(0xFFFB5B51);
const ColorRef kCancelButton = ColorRef::fixed(0xFF2992E4);

constexpr int kHeadHeight = 46;
constexpr int kRowHeight = 32;
constexpr int kTitleHeightChinese = 32;
constexpr int kTitleHeightOther = 40;
constexpr int kInset = 10;
constexpr int kTileGap = 20;
constexpr int kSortIconWidth = RecordHeaderView::kSortIconWidth;
constexpr int kCheckGap = 10;

// The position is the tab's code: tile 1 passes 1 to changeOrderListType, which is kPending.
// Reordering these means reordering the codes too.
const std::array<const char*, 4> kTabKeys{"全部", "待成交", "已成交", "已撤销"};
const std::array<const char*, 4> kTabNames{"order_tab_all", "order_tab_pending", "order_tab_filled",
                                           "order_tab_cancelled"};

// Width in Simplified Chinese and in any other language.
struct Width {
    int chinese;
    int other;
};
// Minimum widths by column position, in the same order as columns() and the page's column
// enumerators; a new column has to go into all three. The untitled 32 and 22 are spacers between a
// right-aligned column and the left-aligned one after it.
const std::array<Width, TradeOrderListPage::ColumnCount> kWidths{{
    {TradeOrderCellView::kCheckWidth + kCheckGap, TradeOrderCellView::kCheckWidth + kCheckGap},
    {95, 95},
    {84, 84},
    {60, 60},
    {50, 50},
    {60, 60},
    {80, 100},
    {91, 120},
    {100, 100},
    {100, 100},
    {32, 32},
    {70, 70},
    {80, 80},
    {22, 22},
    {148, 148},
    {148, 148},
}};

QColor textColor(const StockOrderRecordInfo&)
{
    return kText.resolve();
}

std::vector<RowColumn<StockOrderRecordInfo>> columns()
{
    using Row = StockOrderRecordInfo;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const auto money = [](qint64 v) { return AppTool::formatMoney(v); };
    // A column without a text function stays blank or, in the first place, is painted as a check
    // box. The unfilled quantity is derived: 1000 ordered with 400 filled gives 600.
    return {
        {QString(), left, {}, {}},
        {QStringLiteral("名称"), left, [](const Row& r) { return r.contractName; }, textColor},
        {QStringLiteral("代码"), left, [](const Row& r) { return r.contractNo; }, textColor},
        {QStringLiteral("币种2"), left, [](const Row& r) { return r.currency; }, textColor},
        {QStringLiteral("方向"), left, [](const Row& r) { return r.tradeFlagStr; }, textColor},
        {QStringLiteral("状态"), left, [](const Row& r) { return r.statusStr; }, textColor},
        {QStringLiteral("报单价格"), right,
         [](const Row& r) { return QString::number(r.orderPrice, 'f', getFixed(r.innerCode)); },
         [](const Row&) { return kPrice.resolve(); }},
        {QStringLiteral("报单数量"), right, [money](const Row& r) { return money(r.orderAmount); }, textColor},
        {QStringLiteral("未成交数量"), right, [money](const Row& r) { return money(r.orderAmount - r.dealAmount); },
         textColor},
        {QStringLiteral("成交数量"), right, [money](const Row& r) { return money(r.dealAmount); }, textColor},
        {QString(), left, {}, {}},
        {QStringLiteral("委托类别"), left, [](const Row& r) { return r.typeStr; }, textColor},
        {QStringLiteral("成交均价"), right,
         [](const Row& r) {
             // An average of 0 is shown as no value. Otherwise it gets one decimal more than the
             // order price, as an average may fall between two price steps: 3 decimals for the
             // price make 4 here.
             return r.avgPrice == 0 ? QStringLiteral("--")
                                    : QString::number(r.avgPrice, 'f', getFixed(r.innerCode) + 1);
         },
         textColor},
        {QString(), left, {}, {}},
        {QStringLiteral("报单时间"), left, [](const Row& r) { return r.orderDate; }, textColor},
        {QStringLiteral("最后成交时间"), left, [](const Row& r) { return r.dModifyTime; }, textColor},
    };
}

}  // namespace trade_order_list_view
}  // namespace

TradeOrderListPage::TradeOrderListPage(int skipAlgorithmId, QWidget* parent)
    : QWidget(parent),
      m_host(this, &TradeOrderListPage::refresh, std::make_unique<TradeOrderListLogic>(skipAlgorithmId))
{
    setObjectName(QStringLiteral("TradeOrderListPage"));
    setFocusPolicy(Qt::StrongFocus);
    TradeOrderListLogic& logic = m_host.logic();
    connect(&logic, &TradeOrderListLogic::focusRequested, this, [this] { setFocus(); });

    QWidget* head = buildHeadView();
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    ThemeRole::setBackground(m_divider, trade_order_list_view::kLine);

    m_model = new RowTableModel<StockOrderRecordInfo, qint64>([](const StockOrderRecordInfo& r) { return r.orderNo; },
                                                              trade_order_list_view::columns(), this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("order_list"));
    ThemeRole::setBackground(m_list, trade_order_list_view::kBackground);
    RecordHeaderView::Look look;
    look.textSize = 13;
    // The list's own inset stands before the first title.
    look.padding = 0;
    // The callback reads the state while the header paints, so the icons follow a sort or tick
    // with no copy to keep in step; refresh repaints the header for that.
    m_header = new RecordHeaderView(
        look,
        [this](int section) -> RecordHeaderView::Image {
            switch (section) {
            case Check:
                return {TradeOrderCellView::checkImage(m_host.state().isChooseAll), TradeOrderCellView::kCheckWidth};
            case Code:
                return {getCodeSortImage(), trade_order_list_view::kSortIconWidth};
            case Status:
                return {getStatusSortImage(), trade_order_list_view::kSortIconWidth};
            case Price:
                return {getPriceSortImage(), trade_order_list_view::kSortIconWidth};
            case Amount:
                return {getAmountSortImage(), trade_order_list_view::kSortIconWidth};
            default:
                return {};
            }
        },
        m_list);
    m_header->setObjectName(QStringLiteral("order_list_header"));
    RecordTable::setUp(m_list, {.rowHeight = trade_order_list_view::kRowHeight,
                                .header = m_header,
                                .cells = new TradeOrderCellView(
                                    [this](int row) {
                                        // Looks the tick up in the model's rows, which refresh
                                        // fills from the state; a row out of range counts as
                                        // unticked.
                                        const auto& rows = m_model->rows();
                                        return row >= 0 && row < int(rows.size()) && rows[size_t(row)].selected;
                                    },
                                    m_list),
                                .viewportWatcher = this});
    m_list->setModel(m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Pixel scrolling is a must for keepStill, which adds pixel distances to the scroll bar's
    // value.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    // A tap ticks the order it was aimed at: press and release are matched by order, not by row.
    m_list->viewport()->setMouseTracking(true);
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int section) { tapHeader(section); });

    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(trade_order_list_view::kInset, 0, 0, 0);
    listRow->addWidget(m_list);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);
    column->addWidget(m_divider);
    column->addLayout(listRow, 1);

    // The titles and rows are drawn by their own painters in the theme's colours.
    new ControlWatch(this, [this] {
        m_header->viewport()->update();
        m_list->viewport()->update();
    });
    m_language = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        retranslate();
        refresh(QString());
    });
    // Both calls use the header, the model and the head's buttons, so they come after all of these
    // are built.
    retranslate();
    refresh(QString());
    setFocus();
}

TradeOrderListPage::~TradeOrderListPage() = default;

QWidget* TradeOrderListPage::buildHeadView()
{
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("order_head"));
    head->setFixedHeight(trade_order_list_view::kHeadHeight);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(trade_order_list_view::kInset, 0, trade_order_list_view::kInset, 0);
    row->setSpacing(trade_order_list_view::kTileGap);
    TradeOrderListLogic& logic = m_host.logic();
    // m_tiles and m_tileTitles share the index, which is also the value a tile reports when
    // chosen. The labels and the buttons below stay without text until retranslate.
    for (int i = 0; i < int(m_tiles.size()); ++i) {
        m_tileTitles[size_t(i)] = new QLabel(head);
        m_tileTitles[size_t(i)]->setFont(ControlPaint::font(this, 14));
        ThemeRole::setText(m_tileTitles[size_t(i)], trade_order_list_view::kText);
        auto* tile = new RadioListTileSuper(i, m_host.state().orderListType,
                                            [&logic](int value) { logic.changeOrderListType(value); },
                                            m_tileTitles[size_t(i)], RadioListTileSuper::RadioPosition::Leading, head);
        tile->setObjectName(QString::fromLatin1(trade_order_list_view::kTabNames[size_t(i)]));
        m_tiles[size_t(i)] = tile;
        row->addWidget(tile);
    }
    row->addStretch(1);

    BtnInfo refresh;
    refresh.image = QStringLiteral("assets/images/list_icon_refresh.png");
    refresh.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    refresh.size = QSizeF(18, 18);
    m_refresh = new OBIconButton(refresh, [&logic] { logic.refreshList(); }, head);
    m_refresh->setObjectName(QStringLiteral("order_refresh"));
    row->addWidget(m_refresh);

    m_cancel = new QPushButton(head);
    m_cancel->setObjectName(QStringLiteral("order_cancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setFont(ControlPaint::font(m_cancel, 13));
    ThemeRole::set(m_cancel, ThemeRole::outlined);
    ThemeRole::setText(m_cancel, trade_order_list_view::kCancelButton);
    ThemeRole::setBorder(m_cancel, trade_order_list_view::kCancelButton);
    connect(m_cancel, &QPushButton::clicked, this, [&logic] { logic.cancelOrders(); });
    row->addWidget(m_cancel);
    return head;
}

void TradeOrderListPage::buildListTitle()
{
    m_header->setFixedHeight(Translator::isChinese() ? trade_order_list_view::kTitleHeightChinese : trade_order_list_view::kTitleHeightOther);
    fitColumns();
    m_header->viewport()->update();
}

void TradeOrderListPage::fitColumns()
{
    // Each column keeps its width for the language, widened to its title and its widest cell.
    const bool zh = Translator::isChinese();
    // Measured with the font the cell painter uses; a smaller one here would let it cut texts that
    // this calls fitting.
    const QFontMetrics metrics(ControlPaint::font(m_list, TradeOrderCellView::kTextSize));
    for (int c = 0; c < ColumnCount; ++c) {
        int widest = 0;
        for (int row = 0; row < m_model->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(m_model->index(row, c).data().toString()));
        const int wanted = zh ? trade_order_list_view::kWidths[size_t(c)].chinese : trade_order_list_view::kWidths[size_t(c)].other;
        // The largest of three wins: a set width of 95, a title needing 60 and a widest text of
        // 120 give 122. The 2 pixels are slack beyond the measured text; a column without text
        // adds nothing.
        m_list->setColumnWidth(c, std::max({wanted, m_header->neededWidth(c), widest == 0 ? 0 : widest + 2}));
    }
}

// The numbers in these four getters are the odd codes of the logic's sortable columns, 1, 3, 5 and
// 7; they have to change together with those.
QString TradeOrderListPage::getCodeSortImage() const
{
    return SortCode::iconOf(m_host.state().sortType, 1);
}

QString TradeOrderListPage::getStatusSortImage() const
{
    return SortCode::iconOf(m_host.state().sortType, 3);
}

QString TradeOrderListPage::getPriceSortImage() const
{
    return SortCode::iconOf(m_host.state().sortType, 5);
}

QString TradeOrderListPage::getAmountSortImage() const
{
    return SortCode::iconOf(m_host.state().sortType, 7);
}

void TradeOrderListPage::tapHeader(int section)
{
    TradeOrderListLogic& logic = m_host.logic();
    switch (section) {
    case Check:
        logic.onChooseAll();
        break;
    case Code:
        logic.sortCode();
        break;
    case Status:
        logic.sortOrderStatus();
        break;
    case Price:
        logic.sortOrderPrice();
        break;
    case Amount:
        logic.sortOrderAmount();
        break;
    default:
        break;
    }
}

// The part name is ignored: even a change of one tick replaces all rows, which is why the scroll
// position has to be kept.
void TradeOrderListPage::refresh(const QString&)
{
    const TradeOrderListState& s = m_host.state();
    for (RadioListTileSuper* tile : m_tiles)
        tile->setGroupValue(s.orderListType);
    // A push reloads the list under the user's pointer: the rows there stay where they are, so
    // that a tap aimed at one order never lands on another.
    const std::optional<Anchor> anchor = anchorRow();
    // The anchor is read from the old rows, so it has to come before this. Afterwards the columns
    // are fitted to the new texts, the old position is restored, and bringIntoView goes last
    // because its target outranks the anchor.
    m_model->setRows(s.orderShowList);
    fitColumns();
    keepStill(anchor);
    bringIntoView();
    m_header->viewport()->update();
    m_list->viewport()->update();
}

std::optional<TradeOrderListPage::Anchor> TradeOrderListPage::anchorRow() const
{
    if (m_model->rowCount() == 0)
        return std::nullopt;
    // Prefers the row under the pointer. Without a pointer, or with it below the last row, the top
    // visible row serves.
    int row = m_pointer ? m_list->rowAt(m_pointer->y()) : -1;
    if (row < 0)
        row = m_list->rowAt(0);
    if (row < 0)
        return std::nullopt;
    // The position may be negative for a row partly scrolled out: -12 means its first 12 pixels
    // are hidden.
    return Anchor{m_model->rows()[size_t(row)].orderNo, m_list->rowViewportPosition(row)};
}

void TradeOrderListPage::keepStill(const std::optional<Anchor>& anchor)
{
    if (!anchor)
        return;
    // An order that has left the list, for instance by a switch of tabs, leaves the scroll
    // position to the view.
    const int row = m_model->indexOf(anchor->orderNo);
    if (row < 0)
        return;
    if (m_list->rowViewportPosition(row) == anchor->top)
        return;
    // The scroll range follows the new rows only once they are laid out.
    m_list->doItemsLayout();
    QScrollBar* bar = m_list->verticalScrollBar();
    // If one 32-pixel row arrived above an order that stood at 10, it now stands at 42; a bar at
    // 64 moves to 64 + 42 - 10 = 96. The bar clamps the value, so near the ends the row may still
    // shift.
    bar->setValue(bar->value() + m_list->rowViewportPosition(row) - anchor->top);
}

// Picks at most one order to scroll to: the latest on the first list with rows, later the placed
// order once it is listed under the current tab.
void TradeOrderListPage::bringIntoView()
{
    const TradeOrderListState& s = m_host.state();
    const auto& shown = s.orderShowList;
    qint64 target = 0;
    if (!m_listed && !shown.empty()) {
        // The first load knows no order placed before it: its latest order is the one just placed.
        const StockOrderRecordInfo* latest = &shown.front();
        for (const StockOrderRecordInfo& row : shown) {
            if (std::tie(row.orderDate, row.orderNo) > std::tie(latest->orderDate, latest->orderNo))
                latest = &row;
        }
        target = latest->orderNo;
    } else if (s.placedOrderNo != 0 && s.placedOrderNo != m_shownPlaced && m_model->indexOf(s.placedOrderNo) >= 0) {
        target = s.placedOrderNo;
        // Remembered so that later refreshes do not scroll back to the same order and leave the
        // user's scrolling alone.
        m_shownPlaced = target;
    }
    // An empty list does not count as the first one, so the choice above waits for a list that has
    // rows.
    m_listed = m_listed || !shown.empty();
    if (target == 0)
        return;
    // After the view has laid the new rows out; the row is found again by its order number.
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            // The list may have changed again between queuing and this call, so a vanished order
            // ends here. EnsureVisible moves nothing when the row is already in view.
            const int row = m_model->indexOf(target);
            if (row < 0)
                return;
            m_list->doItemsLayout();
            m_list->scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
        },
        Qt::QueuedConnection);
}

// Returns 0 for no order, the value m_pressedOrder also uses for no press.
qint64 TradeOrderListPage::orderAt(QPoint pos) const
{
    const int row = m_list->rowAt(pos.y());
    // rowAt looks at the height alone, so the rectangle test is what rejects a release dragged out
    // at the side.
    if (row < 0 || row >= int(m_model->rows().size()) || !m_list->viewport()->rect().contains(pos))
        return 0;
    return m_model->rows()[size_t(row)].orderNo;
}

bool TradeOrderListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        // Kept for anchorRow, which runs on a reload and not on a mouse event. Without mouse
        // tracking, moves would arrive just while a button is held.
        m_pointer = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        m_pointer = press->position().toPoint();
        if (press->button() == Qt::LeftButton)
            m_pressedOrder = orderAt(*m_pointer);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() != Qt::LeftButton)
            break;
        // Taken and cleared in one step, so a press serves one release. If the list moved in
        // between and another order lies under the pointer, nothing is ticked.
        const qint64 pressed = std::exchange(m_pressedOrder, 0);
        if (pressed != 0 && orderAt(release->position().toPoint()) == pressed)
            m_host.logic().onOrderChoose(pressed);
        break;
    }
    case QEvent::Leave:
        // With the pointer gone, the next reload holds the top row in place instead.
        m_pointer.reset();
        break;
    default:
        break;
    }
    // The event is watched and not consumed, so the table still handles it.
    return QWidget::eventFilter(watched, event);
}

void TradeOrderListPage::retranslate()
{
    for (int i = 0; i < int(m_tileTitles.size()); ++i)
        m_tileTitles[size_t(i)]->setText(Translator::tr(QString::fromUtf8(trade_order_list_view::kTabKeys[size_t(i)])));
    // setInfo takes a whole BtnInfo, so a copy with the new title keeps the images and the size.
    BtnInfo info = m_refresh->info();
    info.title = Translator::tr(QStringLiteral("刷新"));
    m_refresh->setInfo(info);
    m_cancel->setText(Translator::tr(QStringLiteral("撤单")));
    m_cancel->setFixedSize(Translator::isChinese() ? QSize(50, 26) : QSize(100, 30));
    // The titles change in the model before buildListTitle measures them for the column widths.
    m_model->retranslate();
    buildListTitle();
}

void TradeOrderListPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), trade_order_list_view::kBackground.resolve());
}
