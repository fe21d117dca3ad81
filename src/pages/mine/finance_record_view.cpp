/*
 * Shows the financing records in a table under a row of actions. The controller's state feeds
 * refresh, which picks what the action row shows, hands the records to the model and fits the
 * columns again. A click on a row sends only the record's id to the controller; the selection
 * comes back as a flag on the record, which the delegate reads when it paints. Column widths
 * depend on titles, cells and viewport width, so they are computed anew after a refresh and after
 * a resize.
 */
#include "pages/mine/finance_record_view.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/color_ref.h"
#include "utils/translation/translator.h"
#include "widgets/column_fit.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/record_table.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace finance_record_view {

constexpr int kActionHeight = 46;
constexpr int kRowHeight = 32;
constexpr int kButtonGap = 10;
constexpr QSize kButtonMinimum(65, 34);
// Column weights, in the order of the columns.
constexpr int kWeights[] = {2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 3};

ColorRef cellColor() { return ColorRef::key("COLOR_EEEEEE_222222"); }
ColorRef rowColor() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
ColorRef selectedRowColor() { return ColorRef::key("COLOR_283139_EFF6FC"); }

// Eleven columns, which must agree in number and order with kWeights, because fitColumns walks the
// weights and uses the same index for header and model. An entry holds the title key, the
// alignment, the cell text and, for the status alone, a text colour.
std::vector<RowColumn<RespFinanceRecord>> columns()
{
    using R = RespFinanceRecord;
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        {QStringLiteral("融资比例"), centre, [](const R& r) { return r.leverRate; }, {}},
        {QStringLiteral("交易账户币种"), centre, [](const R& r) { return r.enRealCashCurrency; }, {}},
        {QStringLiteral("年化利率"), centre, [](const R& r) { return r.yearRate; }, {}},
        {QStringLiteral("预警线"), centre, [](const R& r) { return r.warnLine; }, {}},
        {QStringLiteral("平仓线"), centre, [](const R& r) { return r.closeLine; }, {}},
        {QStringLiteral("有效周期"), centre, [](const R& r) { return r.effectMonth; }, {}},
        {QStringLiteral("生效日"), centre, [](const R& r) { return AppTool::orDash(r.takeEffectDate); }, {}},
        {QStringLiteral("到期日"), centre, [](const R& r) { return AppTool::orDash(r.expireDate); }, {}},
        {QStringLiteral("到期方式"), centre, [](const R& r) { return AppTool::orDash(r.renewalTypeStr); }, {}},
        {QStringLiteral("状态"), centre, [](const R& r) { return r.status; },
         [](const R& r) {
             // A status without a colour of its own yields an invalid QColor, and the ordinary
             // cell colour is used in its place.
             const QColor colour = FinanceRecordRules::statusColor(r.status);
             return colour.isValid() ? colour : cellColor().resolve();
         }},
        {QStringLiteral("申请时间"), centre, [](const R& r) { return r.applyDate; }, {}},
    };
}

// Paints the selected record's row in the selection colour; the record, not the view, knows
// which row that is.
class SelectedRowDelegate final : public QStyledItemDelegate {
public:
    SelectedRowDelegate(const RowTableModel<RespFinanceRecord, qint64>* model, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto& rows = m_model->rows();
        // The row number indexes the model's records directly, so a sorting or filtering model put
        // between view and model would break this. The bound check treats a row past the end as
        // not selected.
        const bool selected = index.row() < int(rows.size()) && rows[size_t(index.row())].selected;
        // Filled first, because the base class draws the cell text on top.
        painter->fillRect(option.rect, (selected ? selectedRowColor() : rowColor()).resolve());
        QStyleOptionViewItem plain = option;
        // With these states removed the style adds no selection, focus frame or hover look of its
        // own over the fill.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        // A colour from the model wins; the default goes into the palette only where the model
        // gives none, as in the columns without a colour function.
        if (!index.data(Qt::ForegroundRole).isValid())
            plain.palette.setColor(QPalette::Text, cellColor().resolve());
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    const RowTableModel<RespFinanceRecord, qint64>* m_model;
};

// The refresh icon with its name as the tooltip.
BtnInfo refreshInfo()
{
    // Built anew for each call because the title is translated here; restyle calls it again to
    // change the tooltip's language.
    BtnInfo info;
    info.title = Translator::tr(QStringLiteral("刷新"));
    info.image = QStringLiteral("assets/images/list_icon_refresh.png");
    info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    info.size = QSizeF(18, 18);
    return info;
}

QString financeRecordRules()
{
    // The placeholders are, in order, row background, cell text, header background and header
    // text. They are resolved now, so a new theme needs a new string. The object name must stay
    // the one that the constructor gives the table.
    return QStringLiteral("QPushButton[theme~=\"role:financeRecordAction\"] { background: transparent; border-radius: 2px;"
                          " padding: 0 10px; }\n"
                          "QTableView#finance_record_table { background: %1; color: %2; }\n"
                          "#finance_record_table QHeaderView::section { background: %3; color: %4; border: none; }\n")
        .arg(ControlPaint::css(finance_record_view::rowColor().resolve()), ControlPaint::css(finance_record_view::cellColor().resolve()),
             ControlPaint::css(ColorRef::key("COLOR_2A2E34_F7F9FB").resolve()),
             ControlPaint::css(ColorRef::key("#COLOR_C5CDD8_555555").resolve()));
}

}  // namespace finance_record_view
}  // namespace

QString ThemeScreenRules::financeRecordRules()
{
    return finance_record_view::financeRecordRules();
}

FinanceRecordPage::FinanceRecordPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanceRecordPage"));
    FinanceRecordLogic* logic = &m_host.logic();

    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("finance_record_actions"));
    actions->setFixedHeight(finance_record_view::kActionHeight);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(finance_record_view::kButtonGap);
    // This stretch is item 0 of the row and pushes the rest to the right. refresh counts on it
    // when it puts the note back at index 1.
    row->addStretch(1);
    m_note = new QLabel(actions);
    m_note->setObjectName(QStringLiteral("finance_record_note"));
    m_note->setFont(ControlPaint::font(this, 12));
    ThemeRole::setText(m_note, ColorRef::key("#COLOR_67737D_A5ADB5"));
    m_refresh = new OBIconButton(finance_record_view::refreshInfo(), [logic] { logic->queryFinanceRecord(); }, actions);
    m_refresh->setObjectName(QStringLiteral("finance_record_refresh"));
    m_first = actionButton("finance_record_first");
    m_second = actionButton("finance_record_second");
    m_third = actionButton("finance_record_third");
    m_letter = actionButton("finance_record_letter");
    row->addWidget(m_note);
    row->addWidget(m_refresh);
    for (QPushButton* b : {m_first, m_second, m_third, m_letter})
        row->addWidget(b);
    connect(m_first, &QPushButton::clicked, this, [logic] { logic->firstButtonAction(); });
    connect(m_second, &QPushButton::clicked, this, [logic] { logic->secondButtonAction(); });
    connect(m_third, &QPushButton::clicked, this, [logic] { logic->thirdButtonAction(); });
    connect(m_letter, &QPushButton::clicked, this, [logic] { logic->letterAction(); });

    // The first function gives the model each record's id as its key.
    m_model = new RowTableModel<RespFinanceRecord, qint64>([](const RespFinanceRecord& r) { return r.id; }, finance_record_view::columns(), this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("finance_record_table"));
    m_table->setModel(m_model);
    // The page is named as the viewport's watcher so that its eventFilter sees the viewport
    // resize. The delegate gets the model because the selected flag is read from the records.
    RecordTable::setUp(m_table, {.rowHeight = finance_record_view::kRowHeight,
                                 .cells = new finance_record_view::SelectedRowDelegate(m_model, m_table),
                                 .textSize = 12,
                                 .viewportWatcher = this});
    m_table->setFrameShape(QFrame::NoFrame);
    connect(m_table, &QTableView::clicked, this, [this, logic](const QModelIndex& index) {
        // Ignores an index that no longer has a record. The id is passed on, not the row, so the
        // controller need not know the order shown.
        if (index.row() < int(m_model->rows().size()))
            logic->onClickModel(m_model->rows()[size_t(index.row())].id);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(actions);
    column->addWidget(m_table, 1);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

FinanceRecordPage::~FinanceRecordPage() = default;

// Makes one button of the action row with its normal and disabled colours. It starts as a child of
// the page, and adding it to the row's layout moves it under the actions widget. Its text is set
// later, by restyle or refresh.
QPushButton* FinanceRecordPage::actionButton(const char* name)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    // A minimum and not a fixed size, so a longer translated label can widen the button beyond 65.
    button->setMinimumSize(finance_record_view::kButtonMinimum);
    button->setFont(ControlPaint::font(this, 13));
    button->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(button, "financeRecordAction");
    ThemeRole::setBorder(button, ColorRef::fixed(0xFF1E6FAF));
    ThemeRole::setText(button, ColorRef::fixed(0xFF2992E4));
    ThemeRole::setDisabled(button, ColorRef::fixed(0xFF284B66));
    ThemeRole::setDisabledBorder(button, ColorRef::fixed(0xFF284B66));
    return button;
}

// Brings the whole page in line with the controller's state. The action row has one kind at a
// time, so the note, the three buttons and the letter button never show together; the refresh icon
// stays in each case.
void FinanceRecordPage::refresh(const QString&)
{
    const FinanceRecordLogic& logic = m_host.logic();
    const FinanceActionRow row = logic.actionRow();
    const bool buttons = row.kind == FinanceActionRow::Kind::Buttons;
    m_note->setVisible(row.kind == FinanceActionRow::Kind::Note);
    m_first->setVisible(buttons);
    m_second->setVisible(buttons);
    m_third->setVisible(buttons);
    m_letter->setVisible(row.kind == FinanceActionRow::Kind::Letter);
    if (buttons) {
        // Only the first button's label depends on the state; the other two have fixed texts set
        // in restyle. While the buttons are hidden, their label and enabled state are left as they
        // were.
        m_first->setText(Translator::tr(row.firstKey));
        m_first->setEnabled(row.firstEnabled);
        m_second->setEnabled(row.secondEnabled);
        m_third->setEnabled(row.thirdEnabled);
    }
    // The note stands left of the refresh button; the buttons right of it.
    auto* layout = static_cast<QHBoxLayout*>(m_refresh->parentWidget()->layout());
    // The note has to come out first, because indexOf counts what is in the row. Without it the
    // stretch is 0, refresh is 1 and the first button is 2, so the note goes in at 1 and moves
    // refresh to 2.
    layout->removeWidget(m_note);
    layout->insertWidget(row.kind == FinanceActionRow::Kind::Note ? layout->indexOf(m_refresh) : 1, m_note);
    m_model->setRows(logic.state().modelList);
    // New records may hold wider cells, so the widths are fitted after the rows are set, not
    // before.
    fitColumns();
    // The delegate paints the selection from the records' flags, so the whole viewport is drawn
    // again.
    m_table->viewport()->update();
}

void FinanceRecordPage::restyle()
{
    m_refresh->setInfo(finance_record_view::refreshInfo());
    m_second->setText(Translator::tr(QStringLiteral("融资比例变更")));
    m_third->setText(Translator::tr(QStringLiteral("到期方式")));
    m_letter->setText(Translator::tr(QStringLiteral("查看确认书")));
    m_note->setText(Translator::tr(QStringLiteral("*提前终止完成后，需经过资金清算，次日才可发起提现")));
    // The titles change before refresh runs, because fitColumns measures them and would otherwise
    // fit the columns to the old language.
    m_model->retranslate();
    refresh(QString());
}

bool FinanceRecordPage::eventFilter(QObject* watched, QEvent* event)
{
    // The columns share the viewport's width by their weights, whatever resized it.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // The resize is only watched here: the base class lets it pass on, so the table still handles
    // it.
    return QWidget::eventFilter(watched, event);
}

void FinanceRecordPage::fitColumns()
{
    // The columns share the viewport's width by their weights, but none is narrower than its
    // title or its widest cell ("Terminate on Expiry" in English): the table then scrolls
    // sideways rather than cut a cell.
    const QFontMetrics metrics(m_table->font());
    // The room around a cell's text: the style's focus margin plus 1 on both sides, and 4 more. A
    // margin of 2 gives 2 * (2 + 1) + 4 = 10.
    const int inset = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 4;
    // The least width of each column. With an inset of 10, a title needing 80 and a widest cell of
    // 90, the column needs max(80, 90 + 10) = 100.
    std::vector<int> needs;
    for (int i = 0; i < int(std::size(finance_record_view::kWeights)); ++i)
        needs.push_back(std::max(m_table->horizontalHeader()->sectionSizeHint(i),
                                 ColumnFit::widestCell(*m_model, i, metrics) + inset));
    // The weights add up to 24, so a viewport 1200 wide gives 100 to a weight of 2 and 150 to a
    // weight of 3, as long as no column needs more.
    const std::vector<int> widths =
        ColumnFit::widths(std::vector<int>(std::begin(finance_record_view::kWeights), std::end(finance_record_view::kWeights)), needs, m_table->viewport()->width());
    for (int i = 0; i < int(widths.size()); ++i)
        m_table->setColumnWidth(i, widths[size_t(i)]);
}
