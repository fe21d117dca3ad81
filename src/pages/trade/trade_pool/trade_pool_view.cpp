/*
 * Builds the lending-pool tab and redraws it from the controller's state. Taps on the refresh
 * button, the code header and the table rows go into the controller; changes come back through
 * refresh(), which copies the rows into the table model and restores the highlight. Table rows and
 * state rows keep one order, so a row number means the same on both sides. Layout and look have
 * their own paths: fitDensity() moves the refresh button between two homes, and restyle() renews
 * the texts and repaints.
 */
#include "pages/trade/trade_pool/trade_pool_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"
#include "pages/trade/trade_history/history_table_view.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/low_window.h"
#include "widgets/ob_icon_button.h"
#include "widgets/record_header_view.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_pool_view {

constexpr int kBannerHeight = 26;
constexpr int kBarHeight = 45;
// The index of "代码" in the column list the constructor builds, where "名称" is 0. The sort icon and
// the header tap both test against it, so moving the column means changing this number.
constexpr int kCodeColumn = 1;

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kBannerBack = ColorRef::key("#COLOR_292623_FDF8F2");
const ColorRef kBannerText = ColorRef::fixed(0xFFCD961B);

}  // namespace trade_pool_view
}  // namespace

TradePoolPage::TradePoolPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradePoolPage"));
    TradePoolLogic* logic = &m_host.logic();

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("pool_banner"));
    m_banner->setFixedHeight(trade_pool_view::kBannerHeight);
    m_banner->setContentsMargins(20, 0, 0, 0);
    m_banner->setFont(ControlPaint::font(m_banner, 12));
    m_banner->setAutoFillBackground(true);
    ThemeRole::setBackground(m_banner, trade_pool_view::kBannerBack);
    ThemeRole::setText(m_banner, trade_pool_view::kBannerText);
    // The refresh button's place on a low window, at the notice line's right end.
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(0, 0, 10, 0);
    bannerRow->addStretch(1);

    BtnInfo refreshInfo;
    refreshInfo.title = QStringLiteral("刷新");
    refreshInfo.image = QStringLiteral("assets/images/list_icon_refresh.png");
    refreshInfo.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    m_refresh = new OBIconButton(refreshInfo, [logic] { logic->getPoolList(); }, this);
    m_refresh->setObjectName(QStringLiteral("pool_refresh"));
    auto* bar = new QWidget(this);
    m_bar = bar;
    bar->setFixedHeight(trade_pool_view::kBarHeight);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 10, 0);
    barRow->addStretch(1);
    barRow->addWidget(m_refresh);

    constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<RowColumn<Row>> columns{
        {QStringLiteral("名称"), kLeft, [](const Row& r) { return r.info.stockname; }, {}},
        {QStringLiteral("代码"), kLeft, [](const Row& r) { return r.info.stockcode; }, {}},
        {QStringLiteral("币种2"), kLeft, [](const Row& r) { return r.info.currency; }, {}},
        {QStringLiteral("融券总数"), kLeft, [](const Row& r) { return AppTool::formatMoney(r.info.totalCredit); }, {}},
        {QStringLiteral("当前可用"), kLeft, [](const Row& r) { return AppTool::formatMoney(r.info.availableCredit); }, {}},
        {QStringLiteral("有效日期"), Qt::AlignCenter,
         [](const Row& r) -> QString { return r.info.startdate + QStringLiteral(" ~ ") + r.info.enddate; }, {}},
    };
    // The key is the row's position in the state, so two entries with the same stock code still
    // get different keys. It names a place, not a stock: after a sort, key 0 is whichever row now
    // comes first.
    m_model = new Model([](const Row& r) { return r.position; }, std::move(columns), this);
    m_table = new HistoryTable(this);
    m_table->setObjectName(QStringLiteral("pool_table"));
    m_table->setModel(m_model);
    // The icon after "代码" follows the sort code at once.
    m_table->header()->setImageOf([this](int section) {
        return section == trade_pool_view::kCodeColumn ? RecordHeaderView::sortIcon(m_host.state().sortType, TradePoolLogic::kCodeSort)
                                      : RecordHeaderView::Image{};
    });
    m_table->setColumnSizes({2, 2, 2, 2, 2, 4}, false);
    m_table->horizontalHeader()->setSectionsClickable(true);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [logic](int section) {
        if (section == trade_pool_view::kCodeColumn)
            logic->sortCode();
    });
    connect(m_table, &QAbstractItemView::clicked, this, [logic](const QModelIndex& index) { logic->onPoolClick(index.row()); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    column->addWidget(m_banner);
    column->addWidget(bar);
    column->addWidget(m_table, 1);

    new DensityFollower(this, [this](Density density) { fitDensity(density); });
    new ControlWatch(this, [this] { restyle(); });
    // This first call also gives the notice line its text.
    restyle();
}

TradePoolPage::~TradePoolPage() = default;

void TradePoolPage::fitDensity(Density density)
{
    // On a low window the bar that holds only the refresh button gives its height to the records:
    // the button stands at the notice line's right end.
    const bool low = density == Density::Low;
    QWidget* home = low ? static_cast<QWidget*>(m_banner) : m_bar;
    // Acts only when the home changes: going to low density moves the button from the bar to the
    // notice line once, and a repeated call leaves it alone. The move gives the button a new
    // parent, which hides it, hence the show().
    if (m_refresh->parentWidget() != home) {
        home->layout()->addWidget(m_refresh);
        m_refresh->show();
    }
    // The button has already left the bar when it is hidden, as a child disappears with its
    // parent. The layout then gives the bar's 45 pixels to the table, its only stretching item.
    m_bar->setVisible(!low);
}

void TradePoolPage::refresh(const QString&)
{
    const TradePoolState& s = m_host.state();
    std::vector<Row> rows;
    int selected = -1;
    for (int i = 0; i < s.rows.size(); ++i) {
        rows.push_back(Row{i, s.rows.at(i)});
        if (s.rows.at(i).selected)
            selected = i;
    }
    m_model->setRows(rows);
    // The sort icon is read from the state through a callback, so a new sort code shows only once
    // the header repaints.
    m_table->header()->viewport()->update();
    // Runs after setRows so that the number found above addresses the new rows. selectRow does not
    // emit clicked, so restoring the highlight does not choose the stock again.
    if (selected >= 0)
        m_table->selectRow(selected);
    else
        m_table->clearSelection();
}

void TradePoolPage::restyle()
{
    m_banner->setText(Translator::tr(QStringLiteral("以下券池为融券可卖量，不包含自己融资持仓的可卖出数量")));
    m_table->restyle();
    m_model->retranslate();
    // paintEvent resolves the background colour on each paint, so a repaint is enough to renew it.
    update();
}

void TradePoolPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), trade_pool_view::kBackground.resolve());
}
