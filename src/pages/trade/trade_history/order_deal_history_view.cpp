/*
 * Builds the deal-record list as a HistoryTable over a row model, on a page that paints its own
 * divider line. The constructor sets out the columns, each with a title key, an alignment, a text
 * function and in some cases a colour function. After that refresh() turns the deals held by the
 * logic into rows and replaces the model's whole set, while restyle() renews the table, the titles
 * and the background. The query conditions stay in the logic.
 */
#include "pages/trade/trade_history/order_deal_history_view.h"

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

// The sign alone picks the colour: 1 gives kProfit, -1 gives kLoss, and 0 falls back to kRowText,
// so a flat result looks like plain text.
[[maybe_unused]] QColor profitColor(int sign)
{
    return sign > 0 ? kProfit.resolve() : (sign < 0 ? kLoss.resolve() : kRowText.resolve());
}

}  // namespace

OrderDealHistoryPage::OrderDealHistoryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("order_deal_history"));
    // The entry with an empty title and no functions is a blank spacer that parts the
    // right-aligned profit from the left-aligned time.
    std::vector<RowColumn<Row>> columns{
        {QStringLiteral("成交编号"), kLeft, [](const Row& r) { return QString::number(r.info.dealNo); }, {}},
        {QStringLiteral("名称"), kLeft, [](const Row& r) { return r.info.contractName; }, {}},
        {QStringLiteral("代码"), kLeft, [](const Row& r) { return r.info.contractNo; }, {}},
        {QStringLiteral("币种2"), kLeft, [](const Row& r) { return r.info.currency; }, {}},
        {QStringLiteral("方向"), kLeft, [](const Row& r) { return r.info.tradeFlagStr; }, {}},
        {QStringLiteral("成交价格"), kRight, [](const Row& r) { return HistoryCells::priceText(r.info.tradePrice, r.info.innerCode); },
         [](const Row&) { return kPriceColor.resolve(); }},
        {QStringLiteral("成交数量"), kRight, [](const Row& r) { return AppTool::formatMoney(r.info.tradeNums); }, {}},
        {QStringLiteral("手续费"), kRight, [](const Row& r) { return Decimal::fixedText(r.info.sxf, 2); }, {}},
        {QStringLiteral("盈亏"), kRight, [](const Row& r) { return HistoryCells::profitText(r.info.yk); },
         [](const Row& r) { return profitColor(HistoryCells::profitSign(r.info.yk)); }},
        {QString(), kLeft, {}, {}},
        {QStringLiteral("成交时间"), kLeft, [](const Row& r) { return r.info.tradeTime; }, {}},
    };
    // A row's key is its place in the list, so two records with the same deal number still have
    // different keys.
    m_model = new Model([](const Row& r) { return r.position; }, std::move(columns), this);
    m_table = new HistoryTable(this);
    m_table->setObjectName(QStringLiteral("order_deal_history_table"));
    m_table->setModel(m_model);
    // One size per column, in the order above, so a new column needs a size at the same index. The
    // deal number is fixed at 160 pixels; the others share by weight, the time's 9 against the
    // name's 6 making it half as wide again before any widening.
    m_table->setColumnSizes({-160, 6, 4, 4, 2, 6, 6, 6, 6, 2, 9}, false);

    auto* column = new QVBoxLayout(this);
    // The thin dividers above the list are the page's own background lines.
    column->setContentsMargins(0, 1, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_table, 1);
    new ControlWatch(this, [this] { restyle(); });
}

OrderDealHistoryPage::~OrderDealHistoryPage() = default;

// Ignores which part changed and rebuilds all rows; an empty reply therefore empties the table.
void OrderDealHistoryPage::refresh(const QString&)
{
    std::vector<Row> rows;
    const auto& infos = m_host.state().rows;
    rows.reserve(size_t(infos.size()));
    for (int i = 0; i < infos.size(); ++i)
        rows.push_back(Row{i, infos.at(i)});
    m_model->setRows(rows);
}

void OrderDealHistoryPage::restyle()
{
    m_table->restyle();
    m_model->retranslate();
    update();
}

// The table covers all but the top pixel row, so this fill shows there as the divider.
void OrderDealHistoryPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kLine.resolve());
}
