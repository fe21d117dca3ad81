/*
 * Builds one of three history lists from a column description, a table layout and a controller
 * type, all joined in bind(). The controller's changes reach refresh(), which copies its rows into
 * the table model; a change of look or language goes through restyle(). The controller and row
 * types differ by list, so bind() keeps them inside two closures and the rest of the page works
 * without knowing them. The column functions read the record only when the model asks for a cell.
 */
#include "pages/trade/trade_history/history_list_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/color_ref.h"
#include "common/get_fixed.h"
#include "pages/trade/trade_history/history_cells.h"
#include "pages/trade/trade_history/history_row.h"
#include "pages/trade/trade_history/history_table_view.h"
#include "pages/trade/trade_history/order_deal_history_logic.h"
#include "pages/trade/trade_history/order_hz_record_logic.h"
#include "pages/trade/trade_history/order_record_history_logic.h"
#include "utils/common/decimal.h"
#include "widgets/control_watch.h"
#include "widgets/screen_host.h"

namespace {
namespace history_list_view {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kRowText = ColorRef::key("#COLOR_FFFFFF_222222");
// The same value as kProfit, but a price cell takes it on every row, whatever the profit's sign.
const ColorRef kPriceColor = ColorRef::fixed(0xFFFB5B51);
const ColorRef kProfit = ColorRef::fixed(0xFFFB5B51);
const ColorRef kLoss = ColorRef::fixed(0xFF27BB81);

// The profit colour of both "盈亏" columns: the row's text colour at 0 or for no number.
QColor profitColor(int sign)
{
    // Colours are resolved at each call and not stored, so a cell asked for after a theme change
    // gets the new one.
    return sign > 0 ? kProfit.resolve() : (sign < 0 ? kLoss.resolve() : kRowText.resolve());
}

QColor priceColor()
{
    return kPriceColor.resolve();
}

using DealRow = HistoryRow<StockOrderDealInfo>;
using SummaryRow = HistoryRow<StockHzInfoModel>;
using OrderRow = HistoryRow<StockOrderRecordInfo>;

// Column order must match the eleven sizes given in the constructor: the table pairs them by index
// and fits no column beyond the shorter of the two. The untitled column has no text function and
// only leaves a gap before the time, so it still needs its own size.
std::vector<RowColumn<DealRow>> dealColumns()
{
    return {
        {QStringLiteral("成交编号"), kLeft, [](const DealRow& r) { return QString::number(r.info.dealNo); }, {}},
        {QStringLiteral("名称"), kLeft, [](const DealRow& r) { return r.info.contractName; }, {}},
        {QStringLiteral("代码"), kLeft, [](const DealRow& r) { return r.info.contractNo; }, {}},
        {QStringLiteral("币种2"), kLeft, [](const DealRow& r) { return r.info.currency; }, {}},
        {QStringLiteral("方向"), kLeft, [](const DealRow& r) { return r.info.tradeFlagStr; }, {}},
        {QStringLiteral("成交价格"), kRight,
         [](const DealRow& r) { return HistoryCells::priceText(r.info.tradePrice, r.info.innerCode); },
         [](const DealRow&) { return priceColor(); }},
        {QStringLiteral("成交数量"), kRight, [](const DealRow& r) { return AppTool::formatMoney(r.info.tradeNums); }, {}},
        {QStringLiteral("手续费"), kRight, [](const DealRow& r) { return Decimal::fixedText(r.info.sxf, 2); }, {}},
        {QStringLiteral("盈亏"), kRight, [](const DealRow& r) { return HistoryCells::profitText(r.info.yk); },
         [](const DealRow& r) { return profitColor(HistoryCells::profitSign(r.info.yk)); }},
        {QString(), kLeft, {}, {}},
        {QStringLiteral("成交时间"), kLeft, [](const DealRow& r) { return r.info.tradeTime; }, {}},
    };
}

// Price, count and amount arrive as texts here, so they go through moneyText: an unreadable one
// shows "--", and the average price has separators, unlike the prices of the other two lists. Nine
// columns pair with nine shares in the constructor.
std::vector<RowColumn<SummaryRow>> summaryColumns()
{
    return {
        {QStringLiteral("名称"), kLeft, [](const SummaryRow& r) { return r.info.name; }, {}},
        {QStringLiteral("代码"), kLeft, [](const SummaryRow& r) { return r.info.code; }, {}},
        {QStringLiteral("币种2"), kLeft, [](const SummaryRow& r) { return r.info.cny; }, {}},
        {QStringLiteral("方向"), kCentre, [](const SummaryRow& r) { return r.info.tradeTypeName; }, {}},
        {QStringLiteral("成交均价"), kRight,
         [](const SummaryRow& r) { return HistoryCells::moneyText(r.info.price, getFixed(r.info.innerCode)); },
         [](const SummaryRow&) { return priceColor(); }},
        {QStringLiteral("成交数量"), kRight, [](const SummaryRow& r) { return HistoryCells::moneyText(r.info.num, 0); }, {}},
        {QStringLiteral("成交金额"), kRight, [](const SummaryRow& r) { return HistoryCells::moneyText(r.info.money, 2); },
         {}},
        {QStringLiteral("盈亏"), kRight, [](const SummaryRow& r) { return HistoryCells::profitText(r.info.yk); },
         [](const SummaryRow& r) { return profitColor(HistoryCells::profitSign(r.info.yk)); }},
        {QStringLiteral("成交日期"), kRight, [](const SummaryRow& r) { return r.info.date; }, {}},
    };
}

// The unfilled count is not a field of the record but the ordered amount less the filled one: 1000
// ordered and 300 filled show 700, whatever the order's status. The two untitled columns are gaps
// and pair with the widths 32 and 22 among the sixteen in the constructor.
std::vector<RowColumn<OrderRow>> orderColumns()
{
    return {
        {QStringLiteral("报单编号"), kLeft, [](const OrderRow& r) { return QString::number(r.info.orderNo); }, {}},
        {QStringLiteral("名称"), kLeft, [](const OrderRow& r) { return r.info.contractName; }, {}},
        {QStringLiteral("代码"), kLeft, [](const OrderRow& r) { return r.info.contractNo; }, {}},
        {QStringLiteral("币种2"), kLeft, [](const OrderRow& r) { return r.info.currency; }, {}},
        {QStringLiteral("方向"), kLeft, [](const OrderRow& r) { return r.info.tradeFlagStr; }, {}},
        {QStringLiteral("状态"), kLeft, [](const OrderRow& r) { return r.info.statusStr; }, {}},
        {QStringLiteral("报单价格"), kRight,
         [](const OrderRow& r) { return HistoryCells::priceText(r.info.orderPrice, r.info.innerCode); },
         [](const OrderRow&) { return priceColor(); }},
        {QStringLiteral("报单数量"), kRight, [](const OrderRow& r) { return AppTool::formatMoney(r.info.orderAmount); }, {}},
        {QStringLiteral("未成交数量"), kRight,
         [](const OrderRow& r) { return AppTool::formatMoney(r.info.orderAmount - r.info.dealAmount); }, {}},
        {QStringLiteral("成交数量"), kRight, [](const OrderRow& r) { return AppTool::formatMoney(r.info.dealAmount); }, {}},
        {QString(), kLeft, {}, {}},
        {QStringLiteral("委托类别"), kLeft, [](const OrderRow& r) { return r.info.typeStr; }, {}},
        {QStringLiteral("成交均价"), kRight,
         [](const OrderRow& r) { return HistoryCells::averagePriceText(r.info.avgPrice, r.info.innerCode); }, {}},
        {QString(), kLeft, {}, {}},
        {QStringLiteral("报单时间"), kLeft, [](const OrderRow& r) { return r.info.orderDate; }, {}},
        {QStringLiteral("最后成交时间"), kLeft, [](const OrderRow& r) { return r.info.dModifyTime; }, {}},
    };
}

}  // namespace history_list_view
}  // namespace

// Each case ties a controller type to its columns and sizes. The last two flags of a layout are
// the fixed widths and the divider below the list.
HistoryListPage::HistoryListPage(List list, QWidget* parent) : QWidget(parent)
{
    switch (list) {
    case List::Deals:
        // A negative size is a fixed width among the shares.
        bind<OrderDealHistoryLogic>(history_list_view::dealColumns(), {QStringLiteral("order_deal_history"),
                                                    {-160, 6, 4, 4, 2, 6, 6, 6, 6, 2, 9}, false, false});
        break;
    case List::Summary:
        // The only list with a divider below, for which bind() leaves one more pixel free at the
        // bottom.
        bind<OrderHzRecordLogic>(history_list_view::summaryColumns(),
                                 {QStringLiteral("order_hz_record"), {3, 3, 2, 2, 3, 3, 3, 3, 3}, false, true});
        break;
    // The sixteen widths add up to 1379 and the table only ever widens them, so a narrower
    // viewport scrolls sideways.
    case List::Orders:
        // Fixed widths: the header, the rows and the bottom scroll bar move sideways as one.
        bind<OrderRecordHistoryLogic>(history_list_view::orderColumns(),
                                      {QStringLiteral("order_record_history"),
                                       {160, 95, 84, 60, 50, 60, 80, 91, 99, 100, 32, 70, 80, 22, 148, 148}, true, true});
        break;
    }
    // Comes after bind(), because restyle() uses the table and the retranslate closure without
    // checking them.
    new ControlWatch(this, [this] { restyle(); });
}

HistoryListPage::~HistoryListPage() = default;

// Sets up the model and table first and the controller's host last, so all that a refresh draws
// into exists before the controller can report anything. Row must be a HistoryRow over the record
// type that Logic keeps in its state's rows, since the closure below builds each one from a
// position and a record.
template <class Logic, class Row>
void HistoryListPage::bind(std::vector<RowColumn<Row>> columns, const Layout& layout)
{
    setObjectName(layout.name);
    auto* model = new RowTableModel<Row, int>([](const Row& r) { return r.position; }, std::move(columns), this);
    m_table = new HistoryTable(this);
    m_table->setObjectName(layout.name + QStringLiteral("_table"));
    m_table->setModel(model);
    // Follows setModel, since sizing the columns returns early while the table has no model.
    m_table->setColumnSizes(layout.columnSizes, layout.fixedColumns);

    auto* column = new QVBoxLayout(this);
    // The thin dividers around the list are the page's own background lines.
    column->setContentsMargins(0, 1, 0, layout.dividerBelow ? 1 : 0);
    column->setSpacing(0);
    column->addWidget(m_table, 1);

    auto host = std::make_unique<ScreenHost<Logic>>(this, &HistoryListPage::refresh);
    // A typed pointer for the closure below, as m_host keeps the host only as a QObject. Moving
    // the unique_ptr later leaves the object where it is, so the pointer holds as long as m_host
    // does.
    const ScreenHost<Logic>* hosted = host.get();
    m_logic = &host->logic();
    // Rebuilds the whole list from the state: the row at index i gets position i, so keys are
    // unique within a reply and start again from 0 with the next one. An empty reply clears the
    // table.
    m_showRows = [model, hosted] {
        const auto& infos = hosted->state().rows;
        std::vector<Row> rows;
        rows.reserve(size_t(infos.size()));
        for (int i = 0; i < infos.size(); ++i)
            rows.push_back(Row{i, infos.at(i)});
        model->setRows(rows);
    };
    m_retranslate = [model] { model->retranslate(); };
    // Kept last, once both closures are in place. The model and the table are children of the page
    // and outlive the host, which goes with the page's members.
    m_host = std::move(host);
}

// The name of the changed part is ignored: any change shows all rows again. The check covers a
// call made while bind() is still building the host, before m_showRows is set.
void HistoryListPage::refresh(const QString&)
{
    if (m_showRows)
        m_showRows();
}

// The table restyles itself first; if the model then reports new titles, the table fits its
// columns again through its headerDataChanged connection. The final update repaints the dividers,
// which belong to the page and not to the table.
void HistoryListPage::restyle()
{
    m_table->restyle();
    m_retranslate();
    update();
}

// Fills the whole page with the line colour; the table covers all but the one-pixel margins, and
// what remains visible there is the dividers.
void HistoryListPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), history_list_view::kLine.resolve());
}
