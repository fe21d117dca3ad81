/*
 * Builds and draws the deposit list dialog and supplies the style rules of its table and button.
 * The constructor creates the widgets once; after that refresh() copies the controller's state
 * into the table model and switches between note and table, while restyle() renews the pictures.
 * Clicks go the other way, to the controller, which does the closing. The button and the table
 * have transparent backgrounds, so the colour filled in paintEvent() shows behind them.
 */
#include "pages/deposit/trade_golden_view.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "pages/deposit/deposit_assets.h"
#include "pages/deposit/deposit_colors.h"
#include "dialog/deposit/golden_status_delegate.h"
#include "common/color/ob_theme_image.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace trade_golden_view {

constexpr QSize kSize(360, 320);
constexpr int kMargin = 10;
constexpr QSize kStartSize(340, 48);
constexpr int kIconSize = 16;
constexpr int kStartTextSize = 14;
constexpr int kRowHeight = 32;
// Five rows of 32. With the header row of 32 and 2 for the 1px border above and below, the table
// is 194 high.
constexpr int kListHeight = 160;
constexpr int kRowTextSize = 14;
constexpr int kNoteSize = 12;
constexpr int kCellPadding = 8;
const QString kStartIcon = QStringLiteral("assets/images/trade_golden_icon.png");

// The rules use %1 for the line colour, %2 for the text colour and %3 for the cell padding. The
// two colours are resolved at the time of the call, so the returned text keeps them and has to be
// built again after a theme change.
QString depositTableRules()
{
    const QString line = ControlPaint::css(DepositColors::tableBorder().resolve());
    return QStringLiteral("QPushButton[theme~=\"role:depositStart\"] { background: transparent; border: none; }\n"
                          "QTableView#deposit_list_table { background: transparent; border: 1px solid %1; color: %2; }\n"
                          "QTableView#deposit_list_table::item { border-bottom: 1px solid %1; padding-left: %3px;"
                          " padding-right: %3px; }\n"
                          "#deposit_list_table QHeaderView::section { background: transparent; color: %2; border: none;"
                          " border-bottom: 1px solid %1; padding-left: %3px; padding-right: %3px; }\n")
        .arg(line, ControlPaint::css(DepositColors::text().resolve()))
        .arg(trade_golden_view::kCellPadding);
}

}  // namespace trade_golden_view
}  // namespace

// Gives code outside this file access to the rules, since the function that builds them is in the
// unnamed namespace.
QString ThemeScreenRules::depositTableRules()
{
    return trade_golden_view::depositTableRules();
}

OBTradeGoldenPage::OBTradeGoldenPage(QWidget* parent) : RouteDialog(parent)
{
    // Comes first because restyle(), at the end of this constructor, already renders pictures.
    DepositAssets::load();
    setObjectName(QStringLiteral("deposit_list_dialog"));
    // Without a frame there is no system title bar, so the head widget below provides the title
    // and the close icon.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Qt deletes the dialog once it has closed, so no plain pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(trade_golden_view::kSize);
    OBTradeGoldenLogic* logic = &m_host.logic();

    auto* head = new MyAlertHeadPage([logic] { logic->getGoldenCancel(); }, Translator::tr(QStringLiteral("入金")), this);
    head->setObjectName(QStringLiteral("deposit_list_head"));
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    ThemeRole::setBackground(m_divider, DepositColors::divider());

    m_note = new QLabel(Translator::tr(QStringLiteral("入金记录请至[我的资金流水]中查看")), this);
    m_note->setObjectName(QStringLiteral("deposit_list_note"));
    m_note->setFont(ControlPaint::font(this, trade_golden_view::kNoteSize));
    m_note->setWordWrap(true);
    ThemeRole::setText(m_note, DepositColors::note());

    // The order here fixes the column numbers; the status must stay in column 2, where the chip
    // delegate is set. Its text is translated in the column's function, so the row itself holds
    // only the number.
    std::vector<RowColumn<GoldenRow>> columns{
        {QStringLiteral("币种"), Qt::AlignLeft | Qt::AlignVCenter, [](const GoldenRow& r) { return r.currency; }, {}},
        {QStringLiteral("金额"), Qt::AlignCenter, [](const GoldenRow& r) { return r.amount; }, {}},
        {QStringLiteral("操作"), Qt::AlignRight | Qt::AlignVCenter,
         [](const GoldenRow& r) { return Translator::tr(OBTradeGoldenLogic::statusKey(r.status)); }, {}},
    };
    // Rows are identified by their position, not their content, so two deposits of the same
    // currency and amount remain separate rows.
    m_model = new RowTableModel<GoldenRow, int>([](const GoldenRow& r) { return r.position; }, std::move(columns), this);
    m_table = new QTableView(this);
    ListDragScroll::enable(m_table);
    m_table->setObjectName(QStringLiteral("deposit_list_table"));
    m_table->setModel(m_model);
    // The callback tells the delegate whether a row's deposit has arrived (status 1). A row number
    // outside the current rows answers false instead of reading past the end. The table is the
    // delegate's parent because setItemDelegateForColumn() does not take ownership.
    m_table->setItemDelegateForColumn(2, new GoldenStatusDelegate(DepositColors::tableBorder(),
                                             [this](int row) {
                                                 return row >= 0 && row < int(m_model->rows().size()) &&
                                                        m_model->rows()[size_t(row)].status == 1;
                                             },
                                             m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(trade_golden_view::kRowHeight);
    // The three columns share the full width, which is why the horizontal scroll bar can be off.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setFixedHeight(trade_golden_view::kRowHeight);
    m_table->horizontalHeader()->setHighlightSections(false);
    // The table only displays: rows can be neither selected nor edited, and it takes no keyboard
    // focus.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolls smoothly instead of jumping by whole rows of 32.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setFont(ControlPaint::font(this, trade_golden_view::kRowTextSize));
    // The header row and five rows; more scroll inside.
    m_table->setFixedHeight(trade_golden_view::kRowHeight + trade_golden_view::kListHeight + 2);

    auto* records = new QVBoxLayout;
    records->setContentsMargins(trade_golden_view::kMargin, 5, trade_golden_view::kMargin, 5);
    records->setSpacing(0);
    // The note stands 20 below the button; the list starts right under it.
    m_note->setContentsMargins(0, 20 - 5, 0, 0);
    records->addWidget(m_note);
    // The note and the table take turns in this column, as refresh() shows one and hides the
    // other; the stretch below keeps either at the top.
    records->addWidget(m_table);
    records->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);
    column->addWidget(m_divider);
    column->addWidget(buildStartButton());
    column->addLayout(records, 1);

    new ControlWatch(this, [this] { restyle(); });
    // Both calls need the widgets and the model built above: restyle() uses the start button, its
    // background and the model, and refresh() the model, the note and the table.
    restyle();
    refresh(QString());
}

OBTradeGoldenPage::~OBTradeGoldenPage() = default;

RouteDialog* OBTradeGoldenPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new OBTradeGoldenPage(parent);
}

QWidget* OBTradeGoldenPage::buildStartButton()
{
    auto* holder = new QWidget(this);
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(trade_golden_view::kMargin, trade_golden_view::kMargin, trade_golden_view::kMargin, trade_golden_view::kMargin);
    m_startBackground = new QLabel(holder);
    m_startBackground->setFixedSize(trade_golden_view::kStartSize);
    // Created after the background label, so it lies above it and receives the clicks; in the
    // reverse order the label would cover it.
    m_start = new QPushButton(Translator::tr(QStringLiteral("发起入金")), holder);
    m_start->setObjectName(QStringLiteral("deposit_list_start"));
    m_start->setFixedSize(trade_golden_view::kStartSize);
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setFlat(true);
    m_start->setIconSize(QSize(trade_golden_view::kIconSize, trade_golden_view::kIconSize));
    m_start->setFont(ControlPaint::font(this, trade_golden_view::kStartTextSize, true));
    ThemeRole::set(m_start, "depositStart");
    ThemeRole::setText(m_start, DepositColors::startTitle());
    OBTradeGoldenLogic* logic = &m_host.logic();
    connect(m_start, &QPushButton::clicked, this, [logic] { logic->showStartGolden(); });
    // Both widgets go into the same cell and have the same size, so the picture lies exactly
    // behind the button.
    grid->addWidget(m_startBackground, 0, 0);
    grid->addWidget(m_start, 0, 0);
    return holder;
}

// Rebuilds all rows from the state on each call, whichever part is named, so nothing of an earlier
// list is left over.
void OBTradeGoldenPage::refresh(const QString&)
{
    const OBTradeGoldenState& s = m_host.state();
    std::vector<GoldenRow> rows;
    rows.reserve(size_t(s.goldenList.size()));
    for (int i = 0; i < int(s.goldenList.size()); ++i) {
        const CurrencyMoneyInfo& record = s.goldenList.at(i);
        // The three spaces become part of the row's currency value, so rows() returns "HKD" with
        // them attached, and comparisons have to allow for that.
        rows.push_back({i, record.currency + QStringLiteral("   "), OBTradeGoldenLogic::amountText(record.price),
                        record.status});
    }
    m_model->setRows(rows);
    // Decided anew each time: the note until records arrive.
    m_note->setVisible(rows.empty());
    m_table->setVisible(!rows.empty());
}

void OBTradeGoldenPage::restyle()
{
    // Read anew each time, since a pixmap made for one pixel ratio looks blurred on a screen with
    // another.
    const qreal ratio = devicePixelRatioF();
    m_startBackground->setPixmap(
        OBSvgImage::render(OBThemeImage::instance().configImage(QStringLiteral("trade_golden_bg")), trade_golden_view::kStartSize, ratio));
    m_start->setIcon(QIcon(OBSvgImage::render(trade_golden_view::kStartIcon, QSize(trade_golden_view::kIconSize, trade_golden_view::kIconSize), ratio)));
    m_model->retranslate();
    update();
}

void OBTradeGoldenPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is resolved at every paint, so the update() in restyle() is enough to bring in a
    // new theme's background.
    painter.fillRect(rect(), DepositColors::background().resolve());
}

void OBTradeGoldenPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    // The size is already fixed in the constructor, so the centred position can be worked out
    // here.
    ControlPaint::centreOnScreen(this);
}
