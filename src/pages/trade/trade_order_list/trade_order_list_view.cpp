#include "pages/trade/trade_order_list/trade_order_list_view.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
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
#include "widgets/list_drag_scroll.h"
#include "widgets/ob_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/record_header_view.h"

namespace {

const ColorRef kBackground = ColorRef::key(QStringLiteral("COLOR_1E1F22_FFFFFF"));
const ColorRef kText = ColorRef::key(QStringLiteral("#COLOR_FFFFFF_222222"));
const ColorRef kLine = ColorRef::key(QStringLiteral("COLOR_292D32_EEF1F3"));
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

const std::array<const char*, 4> kTabKeys{"全部", "待成交", "已成交", "已撤销"};
const std::array<const char*, 4> kTabNames{"order_tab_all", "order_tab_pending", "order_tab_filled",
                                           "order_tab_cancelled"};

// Width in Simplified Chinese and in any other language.
struct Width {
    int chinese;
    int other;
};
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
             return r.avgPrice == 0 ? QStringLiteral("--")
                                    : QString::number(r.avgPrice, 'f', getFixed(r.innerCode) + 1);
         },
         textColor},
        {QString(), left, {}, {}},
        {QStringLiteral("报单时间"), left, [](const Row& r) { return r.orderDate; }, textColor},
        {QStringLiteral("最后成交时间"), left, [](const Row& r) { return r.dModifyTime; }, textColor},
    };
}

QString cancelButtonCss()
{
    const QString c = ControlPaint::css(kCancelButton.resolve());
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: 2px; }")
        .arg(c);
}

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

    m_model = new RowTableModel<StockOrderRecordInfo, qint64>([](const StockOrderRecordInfo& r) { return r.orderNo; },
                                                              columns(), this);
    m_list = new QTableView(this);
    ListDragScroll::enable(m_list);
    m_list->setObjectName(QStringLiteral("order_list"));
    RecordHeaderView::Look look;
    look.textSize = 13;
    // The list's own inset stands before the first title.
    look.padding = 0;
    m_header = new RecordHeaderView(
        look,
        [this](int section) -> RecordHeaderView::Image {
            switch (section) {
            case Check:
                return {TradeOrderCellView::checkImage(m_host.state().isChooseAll), TradeOrderCellView::kCheckWidth};
            case Code:
                return {getCodeSortImage(), kSortIconWidth};
            case Status:
                return {getStatusSortImage(), kSortIconWidth};
            case Price:
                return {getPriceSortImage(), kSortIconWidth};
            case Amount:
                return {getAmountSortImage(), kSortIconWidth};
            default:
                return {};
            }
        },
        m_list);
    m_header->setObjectName(QStringLiteral("order_list_header"));
    m_list->setHorizontalHeader(m_header);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TradeOrderCellView(
        [this](int row) {
            const auto& rows = m_model->rows();
            return row >= 0 && row < int(rows.size()) && rows[size_t(row)].selected;
        },
        m_list));
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_list->setShowGrid(false);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < int(m_model->rows().size()))
            m_host.logic().onOrderChoose(m_model->rows()[size_t(index.row())].orderNo);
    });
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int section) { tapHeader(section); });

    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(kInset, 0, 0, 0);
    listRow->addWidget(m_list);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);
    column->addWidget(m_divider);
    column->addLayout(listRow, 1);

    new ControlWatch(this, [this] { restyle(); });
    m_language = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        retranslate();
        refresh(QString());
    });
    restyle();
    retranslate();
    refresh(QString());
    setFocus();
}

TradeOrderListPage::~TradeOrderListPage() = default;

QWidget* TradeOrderListPage::buildHeadView()
{
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("order_head"));
    head->setFixedHeight(kHeadHeight);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(kInset, 0, kInset, 0);
    row->setSpacing(kTileGap);
    TradeOrderListLogic& logic = m_host.logic();
    for (int i = 0; i < int(m_tiles.size()); ++i) {
        m_tileTitles[size_t(i)] = new QLabel(head);
        m_tileTitles[size_t(i)]->setFont(ControlPaint::font(this, 14));
        auto* tile = new RadioListTileSuper(i, m_host.state().orderListType,
                                            [&logic](int value) { logic.changeOrderListType(value); },
                                            m_tileTitles[size_t(i)], RadioListTileSuper::RadioPosition::Leading, head);
        tile->setObjectName(QString::fromLatin1(kTabNames[size_t(i)]));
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
    connect(m_cancel, &QPushButton::clicked, this, [&logic] { logic.cancelOrders(); });
    row->addWidget(m_cancel);
    return head;
}

void TradeOrderListPage::buildListTitle()
{
    m_header->setFixedHeight(Translator::isChinese() ? kTitleHeightChinese : kTitleHeightOther);
    fitColumns();
    m_header->viewport()->update();
}

void TradeOrderListPage::fitColumns()
{
    // Each column keeps its width for the language, widened to its title and its widest cell.
    const bool zh = Translator::isChinese();
    const QFontMetrics metrics(ControlPaint::font(m_list, TradeOrderCellView::kTextSize));
    for (int c = 0; c < ColumnCount; ++c) {
        int widest = 0;
        for (int row = 0; row < m_model->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(m_model->index(row, c).data().toString()));
        const int wanted = zh ? kWidths[size_t(c)].chinese : kWidths[size_t(c)].other;
        m_list->setColumnWidth(c, std::max({wanted, m_header->neededWidth(c), widest == 0 ? 0 : widest + 2}));
    }
}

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

void TradeOrderListPage::refresh(const QString&)
{
    const TradeOrderListState& s = m_host.state();
    for (RadioListTileSuper* tile : m_tiles)
        tile->setGroupValue(s.orderListType);
    m_model->setRows(s.orderShowList);
    fitColumns();
    // The list keeps the server's order, which puts a new order last: an order that was not
    // listed before is brought into view, so that the user sees the order just placed. The first
    // load knows no earlier list: the latest order is the one just placed.
    QSet<qint64> listed;
    int firstNew = -1;
    for (const StockOrderRecordInfo& row : s.orderList)
        listed.insert(row.orderNo);
    const auto& shown = s.orderShowList;
    for (int i = 0; i < int(shown.size()); ++i) {
        const StockOrderRecordInfo& row = shown[size_t(i)];
        if (m_listedOrders.isEmpty()) {
            const StockOrderRecordInfo* latest = firstNew < 0 ? nullptr : &shown[size_t(firstNew)];
            if (!latest || std::tie(row.orderDate, row.orderNo) > std::tie(latest->orderDate, latest->orderNo))
                firstNew = i;
        } else if (!m_listedOrders.contains(row.orderNo)) {
            firstNew = i;
            break;
        }
    }
    m_listedOrders = listed;
    // After the view has laid the new rows out; the row is found again by its order number.
    if (firstNew >= 0) {
        const qint64 orderNo = s.orderShowList[size_t(firstNew)].orderNo;
        QMetaObject::invokeMethod(
            this,
            [this, orderNo] {
                const auto& rows = m_host.state().orderShowList;
                for (int i = 0; i < int(rows.size()); ++i) {
                    if (rows[size_t(i)].orderNo == orderNo) {
                        // The scroll range grows with the laid-out rows.
                        m_list->doItemsLayout();
                        m_list->scrollTo(m_model->index(i, 0), QAbstractItemView::EnsureVisible);
                        return;
                    }
                }
            },
            Qt::QueuedConnection);
    }
    m_header->viewport()->update();
    m_list->viewport()->update();
}

void TradeOrderListPage::restyle()
{
    QPalette line = m_divider->palette();
    line.setColor(QPalette::Window, kLine.resolve());
    m_divider->setPalette(line);
    QPalette list = m_list->palette();
    list.setColor(QPalette::Base, kBackground.resolve());
    list.setColor(QPalette::Window, kBackground.resolve());
    ControlPaint::setAreaPalette(m_list, list);
    for (QLabel* title : m_tileTitles)
        ControlPaint::setTextColor(title, kText.resolve());
    m_cancel->setStyleSheet(cancelButtonCss());
    m_header->viewport()->update();
    m_list->viewport()->update();
    update();
}

void TradeOrderListPage::retranslate()
{
    for (int i = 0; i < int(m_tileTitles.size()); ++i)
        m_tileTitles[size_t(i)]->setText(Translator::tr(QString::fromUtf8(kTabKeys[size_t(i)])));
    BtnInfo info = m_refresh->info();
    info.title = Translator::tr(QStringLiteral("刷新"));
    m_refresh->setInfo(info);
    m_cancel->setText(Translator::tr(QStringLiteral("撤单")));
    m_cancel->setFixedSize(Translator::isChinese() ? QSize(50, 26) : QSize(100, 30));
    m_model->retranslate();
    buildListTitle();
}

void TradeOrderListPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground.resolve());
}
