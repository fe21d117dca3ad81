/*
 * Builds a fixed-size modal dialog: a title bar and divider over a centred column with the note,
 * the date row and the statement list. Clicks go to the controller, the date box asking for the
 * range picker and a list row passing its index on to be e-mailed. Data comes back through
 * refresh, which copies the controller's state into the date box and the list. Fixed texts are set
 * in restyle, which runs once at the end of construction and again whenever the ControlWatch calls
 * it.
 */
#include "pages/mine/statement/mine_statement_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "pages/mine/statement/statement_list_view.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace mine_statement_view {

// The date row fills this width exactly: label 90, spacing 10 and box 220 make 320, so widening
// one part means narrowing another or raising this value.
constexpr int kContentWidth = 320;
constexpr int kLabelWidth = 90;
constexpr QSize kDateBox(220, 26);
constexpr int kListGap = 20;

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kLabel = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kFrame = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kDivider = ColorRef::key("COLOR_111111_EEF1F3");
const ColorRef kPlaceholder = ColorRef::fixed(0xFFEEEEEE);

QString statementDateRules()
{
    // The name after "role:" has to agree with the one the constructor gives to ThemeRole::set;
    // otherwise the padding and left alignment no longer reach the date box.
    return QStringLiteral("QPushButton[theme~=\"role:statementDateBox\"] { background: transparent; border-radius: 2px;"
                          " padding: 0 8px; text-align: left; }\n");
}

}  // namespace mine_statement_view
}  // namespace

QString ThemeScreenRules::statementDateRules()
{
    // The qualified name is needed: a bare statementDateRules() would find this function itself
    // and recurse without end.
    return mine_statement_view::statementDateRules();
}

MineStatementPage::MineStatementPage(QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("statement_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Rejecting from the title bar therefore also deletes the dialog, so a pointer to it must not
    // be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    MineStatementLogic* logic = &m_host.logic();

    auto* title = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("结单")), this);
    title->setObjectName(QStringLiteral("statement_title"));
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    ThemeRole::setBackground(m_divider, mine_statement_view::kDivider);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("statement_note"));
    m_note->setWordWrap(true);
    m_note->setFixedWidth(mine_statement_view::kContentWidth);
    ThemeRole::setText(m_note, mine_statement_view::kText);
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("statement_date_label"));
    m_dateLabel->setFixedWidth(mine_statement_view::kLabelWidth);
    ThemeRole::setText(m_dateLabel, mine_statement_view::kLabel);
    m_dateBox = new QPushButton(this);
    m_dateBox->setObjectName(QStringLiteral("statement_date"));
    m_dateBox->setFixedSize(mine_statement_view::kDateBox);
    m_dateBox->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(m_dateBox, "statementDateBox");
    ThemeRole::setBorder(m_dateBox, mine_statement_view::kFrame);
    connect(m_dateBox, &QPushButton::clicked, this, [logic] { logic->showDataRangeDialog(); });
    for (QWidget* w : std::initializer_list<QWidget*>{m_note, m_dateLabel, m_dateBox})
        w->setFont(ControlPaint::font(w, ControlPaint::kTextSize));

    auto* dateRow = new QHBoxLayout;
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->setSpacing(10);
    dateRow->addWidget(m_dateLabel);
    dateRow->addWidget(m_dateBox);
    dateRow->addStretch(1);

    m_list = new StatementListPage([logic](int index) { logic->sendModel(index); }, this);
    m_list->setFixedWidth(mine_statement_view::kContentWidth);

    auto* centre = new QVBoxLayout;
    // Half of the spare width on each side centres the column; kWidth must stay at least 320, or
    // the margins turn negative.
    centre->setContentsMargins((kWidth - mine_statement_view::kContentWidth) / 2, 10, (kWidth - mine_statement_view::kContentWidth) / 2, 0);
    centre->setSpacing(6);
    centre->addWidget(m_note);
    centre->addLayout(dateRow);
    centre->addSpacing(mine_statement_view::kListGap);
    centre->addWidget(m_list);
    // Takes the leftover height, which keeps the list directly under the date row.
    centre->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title);
    column->addWidget(m_divider);
    column->addLayout(centre, 1);

    new ControlWatch(this, [this] { restyle(); });
    // The note, date label and date box were created without text; this call fills them and brings
    // in the controller's current state.
    restyle();
}

MineStatementPage::~MineStatementPage() = default;

RouteDialog* MineStatementPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new MineStatementPage(parent);
}

void MineStatementPage::refresh(const QString&)
{
    const MineStatementState& s = m_host.state();
    // The start date alone decides between prompt and range, and the text and focus colours follow
    // the same choice.
    const bool empty = s.startDate.isEmpty();
    m_dateBox->setText(empty ? Translator::tr(QStringLiteral("请选择日期")) : s.startDate + QStringLiteral(" - ") + s.endDate);
    ThemeRole::setText(m_dateBox, empty ? mine_statement_view::kPlaceholder : mine_statement_view::kText);
    ThemeRole::setFocus(m_dateBox, empty ? mine_statement_view::kPlaceholder : mine_statement_view::kText);
    // Rows have to keep the order of modelList, because sendModel looks a clicked row's index up
    // there.
    m_list->showStatements(s.modelList);
}

void MineStatementPage::restyle()
{
    m_note->setText(Translator::tr(QStringLiteral("注：结单查看密码为证件号码后4位")));
    // The fixed height depends on the language, so it is set again together with the text: 30 for
    // Chinese, 50 for others, where the note may wrap onto more lines.
    m_note->setFixedHeight(Translator::isChinese() ? 30 : 50);
    m_dateLabel->setText(Translator::tr(QStringLiteral("日期范围")));
    // The date box's prompt is translated inside refresh, so without this call it would stay in
    // the former language.
    refresh(QString());
    update();
}

void MineStatementPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Resolved anew at each paint, so the update() in restyle is enough to show a changed
    // background colour.
    painter.fillRect(rect(), mine_statement_view::kBackground.resolve());
}
