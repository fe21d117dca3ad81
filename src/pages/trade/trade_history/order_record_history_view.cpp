/*
 * Builds the order-record list: sixteen fixed-width columns in a HistoryTable, fed by a row model
 * from the orders the logic has loaded. Data goes one way, from the logic's state through
 * refresh() into the model and so to the table. A restyle leaves the rows alone and renews only
 * the table's look, the titles and the page's background. The page shows through above and below
 * the table as divider lines.
 */
#include "pages/trade/trade_history/order_record_history_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/color_ref.h"
#include "common/get_fixed.h"
#include "pages/trade/trade_history/history_cells.h"
#include "pages/trade/trade_history/history_table_view.h"
#include "utils/common/decimal.h"
#include "widgets/control_watch.h"

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
[[maybe_unused]] constexpr Qt::Alignment kCentre = Qt::AlignCenter;

const ColorRef kLine = ColorRef::key(QStringLiteral("COLOR_292D32_EEF1F3"));
const ColorRef kRowText = ColorRef::key(QStringLiteral("#COLOR_FFFFFF_222222"));
const ColorRef kPriceColor = ColorRef::fixed(0xFFFB5B51);
const ColorRef kProfit = ColorRef::fixed(0xFFFB5B51);
const ColorRef kLoss = ColorRef::fixed(0xFF27BB81);

[[maybe_unused]] QColor profitColor(int sign)
{
    return sign > 0 ? kProfit.resolve() : (sign < 0 ? kLoss.resolve() : kRowText.resolve());
}

}  // namespace

OrderRecordHistoryPage::OrderRecordHistoryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("order_record_history"));
    // The open quantity is not a field of its own but the ordered amount less the dealt amount: an
    // order of 1000 with 300 dealt shows 700. The two entries without title or functions are blank
    // spacers around the order type and average price.
    std::vector<RowColumn<Row>> columns{
        {QStringLiteral("报单编号"), kLeft, [](const Row& r) { return QString::number(r.info.orderNo); }, {}},
        {QStringLiteral("名称"), kLeft, [](const Row& r) { return r.info.contractName; }, {}},
        {QStringLiteral("代码"), kLeft, [](const Row& r) { return r.info.contractNo; }, {}},
        {QStringLiteral("币种2"), kLeft, [](const Row& r) { return r.info.currency; }, {}},
        {QStringLiteral("方向"), kLeft, [](const Row& r) { return r.info.tradeFlagStr; }, {}},
        {QStringLiteral("状态"), kLeft, [](const Row& r) { return r.info.statusStr; }, {}},
        {QStringLiteral("报单价格"), kRight, [](const Row& r) { return HistoryCells::priceText(r.info.orderPrice, r.info.innerCode); },
         [](const Row&) { return kPriceColor.resolve(); }},
        {QStringLiteral("报单数量"), kRight, [](const Row& r) { return AppTool::formatMoney(r.info.orderAmount); }, {}},
        {QStringLiteral("未成交数量"), kRight, [](const Row& r) { return AppTool::formatMoney(r.info.orderAmount - r.info.dealAmount); }, {}},
        {QStringLiteral("成交数量"), kRight, [](const Row& r) { return AppTool::formatMoney(r.info.dealAmount); }, {}},
        {QString(), kLeft, {}, {}},
        {QStringLiteral("委托类别"), kLeft, [](const Row& r) { return r.info.typeStr; }, {}},
        {QStringLiteral("成交均价"), kRight, [](const Row& r) { return HistoryCells::averagePriceText(r.info.avgPrice, r.info.innerCode); }, {}},
        {QString(), kLeft, {}, {}},
        {QStringLiteral("报单时间"), kLeft, [](const Row& r) { return r.info.orderDate; }, {}},
        {QStringLiteral("最后成交时间"), kLeft, [](const Row& r) { return r.info.dModifyTime; }, {}},
    };
    // Keys are list positions, counted from 0 in refresh(), so they are unique within one set of
    // rows but do not follow an order from one reply to the next.
    m_model = new Model([](const Row& r) { return r.position; }, std::move(columns), this);
    m_table = new HistoryTable(this);
    m_table->setObjectName(QStringLiteral("order_record_history_table"));
    m_table->setModel(m_model);
    // Pixel widths in column order, with 32 and 22 for the two spacers; a column added above needs
    // its width at the same index. They add up to 1379, so a narrower viewport scrolls sideways
    // even before a long title or cell widens a column.
    m_table->setColumnSizes({160, 95, 84, 60, 50, 60, 80, 91, 99, 100, 32, 70, 80, 22, 148, 148}, true);

    auto* column = new QVBoxLayout(this);
    // The thin dividers above and below the list are the page's own background lines.
    column->setContentsMargins(0, 1, 0, 1);
    column->setSpacing(0);
    column->addWidget(m_table, 1);
    new ControlWatch(this, [this] { restyle(); });
}

OrderRecordHistoryPage::~OrderRecordHistoryPage() = default;

// Builds the full set each time and hands it over in one call, so the table never holds rows of
// two replies.
void OrderRecordHistoryPage::refresh(const QString&)
{
    std::vector<Row> rows;
    const auto& infos = m_host.state().rows;
    rows.reserve(size_t(infos.size()));
    for (int i = 0; i < infos.size(); ++i)
        rows.push_back(Row{i, infos.at(i)});
    m_model->setRows(rows);
}

// The closing update() repaints the divider lines, which belong to the page and not to the table.
void OrderRecordHistoryPage::restyle()
{
    m_table->restyle();
    m_model->retranslate();
    update();
}

// The colour is resolved at each paint instead of being stored, so a repaint is enough to renew
// it.
void OrderRecordHistoryPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kLine.resolve());
}
