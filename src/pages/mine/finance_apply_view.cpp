/*
 * Shows one grid of seven labelled boxes in two ways: as a form to fill in, or as the read-only
 * terms of an existing application. The constructor builds the widgets once; refresh then chooses
 * the way from the state's applyId and fills the boxes. Period and ratio are picked from a popup
 * list whose choice leaves as an event, and the page learns of it only when the state's picks
 * count moves. Translated texts and label widths are set in restyle, and the vertical gaps in
 * fitGaps, so neither needs the widgets built again.
 */
#include "pages/mine/finance_apply_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/color_ref.h"
#include "dialog/finance/finance_option_pop_view.h"
#include "dialog/finance/finance_picker_box.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/low_window.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"

namespace {
namespace finance_apply_view {

constexpr int kLabelWidth = 100;
// The English labels are longer than the Chinese ones the panel was laid out for.
constexpr int kEnglishLabelWidth = 120;
constexpr QSize kBoxSize(240, 26);
constexpr int kListWidth = 270;
constexpr int kMaxRows = 8;

ColorRef labelColor() { return ColorRef::key("#COLOR_C5CDD8_555555"); }
ColorRef panelColor() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }

}  // namespace finance_apply_view
}  // namespace

FinanceApplyPage::FinanceApplyPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanceApplyPage"));
    setAttribute(Qt::WA_StyledBackground, false);

    // Made without a parent; the scroll area takes ownership in setWidget below.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("finance_apply_content"));
    auto* column = new QVBoxLayout(content);
    m_column = column;
    // This margin and the other `full` gaps below are only starting values, which fitGaps replaces
    // to suit the window's density.
    column->setContentsMargins(0, 0, 0, LowWindow::kFinanceFoot.full);
    column->setSpacing(0);

    auto* strip = new QWidget(content);
    strip->setFixedHeight(32);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(16, 0, 16, 0);
    stripRow->setSpacing(8);
    auto* marker = new QWidget(strip);
    marker->setObjectName(QStringLiteral("finance_apply_marker"));
    marker->setFixedSize(3, 14);
    ThemeRole::setBackground(marker, ColorRef::fixed(0xFFF4B019));
    m_title = new QLabel(strip);
    m_title->setObjectName(QStringLiteral("finance_apply_title"));
    m_title->setFont(ControlPaint::font(this, 15, true));
    ThemeRole::setText(m_title, ColorRef::key("COLOR_EEEEEE_222222"));
    stripRow->addWidget(marker);
    stripRow->addWidget(m_title, 1);
    column->addWidget(strip);
    column->addSpacing(8);

    FinanceApplyLogic* logic = &m_host.logic();
    // Boxes made without a handler get an empty function and only show a value. Period and ratio
    // are the two that open a list.
    const auto box = [this, content](const char* name, std::function<void()> onTap = {}) {
        auto* b = new FinancePickerBox(std::move(onTap), content);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(finance_apply_view::kBoxSize);
        return b;
    };
    m_account = box("finance_apply_account");
    m_currency = box("finance_apply_currency");
    m_period = box("finance_apply_period", [this] { showList(true); });
    m_ratio = box("finance_apply_ratio", [this] { showList(false); });
    m_rate = box("finance_apply_rate");
    m_warn = box("finance_apply_warn_line");
    m_close = box("finance_apply_close_line");
    auto* grid = new QGridLayout;
    m_grid = grid;
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(LowWindow::kFinanceRowGap.full);
    // The order here is the order of the rows on screen. The first member is a translation key,
    // not the text shown.
    const std::pair<const char*, FinancePickerBox*> rows[] = {
        {"账户", m_account}, {"交易账户币种", m_currency}, {"有效周期", m_period}, {"融资比例", m_ratio},
        {"年化利率", m_rate}, {"预警线", m_warn}, {"平仓线", m_close}};
    int row = 0;
    for (const auto& [key, value] : rows) {
        auto* label = new QLabel(content);
        label->setFont(ControlPaint::font(this, 13));
        ThemeRole::setText(label, finance_apply_view::labelColor());
        // The key is kept beside its label so that restyle can translate it again when the
        // language changes.
        m_labels.append({label, QString::fromUtf8(key)});
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1, Qt::AlignLeft);
        ++row;
    }
    // The empty third column takes the spare width, which keeps labels and boxes together at the
    // left.
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    // Kept as a member because fitGaps resizes it later; the layout owns it once it is added.
    m_noteGap = new QSpacerItem(0, LowWindow::kFinanceNoteGap.full, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_noteGap);

    m_note = new QLabel(content);
    m_note->setObjectName(QStringLiteral("finance_apply_note"));
    m_note->setWordWrap(true);
    // The fixed width settles where the note wraps, so its height does not change with the width
    // of the panel.
    m_note->setFixedWidth(340);
    m_note->setFont(ControlPaint::font(this, 12));
    ThemeRole::setText(m_note, ColorRef::key("#COLOR_67737D_A5ADB5"));
    column->addWidget(m_note, 0, Qt::AlignHCenter);
    m_buttonGap = new QSpacerItem(0, LowWindow::kFinanceButtonGap.full, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_buttonGap);
    m_apply = new QPushButton(content);
    m_apply->setObjectName(QStringLiteral("finance_apply_button"));
    m_apply->setFixedSize(160, 32);
    m_apply->setFont(ControlPaint::font(this, 14));
    ThemeRole::set(m_apply, ThemeRole::filled);
    ThemeRole::setText(m_apply, ColorRef::fixed(0xFF222222));
    connect(m_apply, &QPushButton::clicked, this, [logic] { logic->replyFinance(); });
    column->addWidget(m_apply, 0, Qt::AlignHCenter);
    // Spare height goes below the button, so the rows stay at the top of a tall panel.
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    ListDragScroll::enable(scroll);
    scroll->setObjectName(QStringLiteral("finance_apply_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // Neither the viewport nor the content fills itself, so the colour painted in paintEvent shows
    // through. The content's switch has to come after setWidget, which turns the filling on.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    // The bottom margin of 1 keeps the scroll area off the separator that paintEvent draws in the
    // last pixel row.
    outer->setContentsMargins(0, 0, 0, 1);
    outer->addWidget(scroll);

    // Both followers call back into members such as m_grid, the spacers and the boxes, so they are
    // made only when all of these exist.
    new DensityFollower(this, [this](Density density) { fitGaps(density); });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

FinanceApplyPage::~FinanceApplyPage()
{
    if (m_popShown)
        PopToastManager::instance().dissmiss();
}

// Opens the period list or the ratio list under its own box, or does nothing while the controller
// does not allow picking. The choice is not written into the box here: it goes out as an event,
// and the box changes when refresh reads the new state.
void FinanceApplyPage::showList(bool periods)
{
    FinanceApplyLogic& logic = m_host.logic();
    if (!logic.canPick())
        return;
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
    const QList<ConfigurationItem>& options = periods ? m_host.state().effectMonthList : m_host.state().levelRateList;
    // Captures only the flag, by value, so the callback holds no pointer to this page. The flag
    // decides which of the two events carries the item's text and id.
    auto* pop = new FinanceOptionPopPage(options, [periods](const ConfigurationItem& item) {
        if (periods)
            publish(EventPopPeriodResult{item.content, item.id});
        else
            publish(EventPopRatioResult{item.content, item.id});
    });
    pop->setObjectName(periods ? QStringLiteral("finance_period_pop") : QStringLiteral("finance_ratio_pop"));
    m_popShown = true;
    (periods ? m_period : m_ratio)->popUnder(pop, finance_apply_view::kListWidth, FinanceApplyLogic::listHeight(options.size(), finance_apply_view::kMaxRows));
}

void FinanceApplyPage::refresh(const QString&)
{
    const FinanceApplyState& s = m_host.state();
    const FinanceApplyLogic& logic = m_host.logic();
    // A choice was taken: the list that offered it closes.
    if (s.picks != m_picksSeen && m_popShown)
        PopToastManager::instance().dissmiss();
    // The flag drops on any new pick, so a later pick does not dismiss a popup that is no longer
    // this page's.
    if (s.picks != m_picksSeen)
        m_popShown = false;
    // Remembering the count, not the chosen text, lets a repeated choice of the same option close
    // the list as well, provided that the controller counts it.
    m_picksSeen = s.picks;
    // An applyId of 1 or more means an application exists; 0 or a negative value shows the form.
    const bool form = s.applyId < 1;
    m_account->show(Translator::tr(QStringLiteral("证券")) + QStringLiteral("  ") + logic.accountNo(), false);
    m_currency->show(QStringLiteral("HKD"), false);
    // The second argument of show is true for period and ratio in the form and false everywhere
    // else, which matches the two boxes that have a tap handler.
    if (form) {
        m_period->show(s.periodStr, true);
        m_ratio->show(s.ratioStr, true);
        m_rate->show(Translator::tr(QStringLiteral("以实际审批额度为准")), false);
        m_warn->show(AppTool::orDash(s.warnLineStr), false);
        m_close->show(AppTool::orDash(s.closeLineStr), false);
    } else {
        // The terms come from the first record. An applyId may be set while the list is still
        // empty; first is then null and each box falls back to what orDash gives for an empty
        // string.
        const RespFinanceRecord* first = s.modelList.isEmpty() ? nullptr : &s.modelList.first();
        m_period->show(AppTool::orDash(first ? first->effectMonth : QString()), false);
        m_ratio->show(AppTool::orDash(first ? first->leverRate : QString()), false);
        m_rate->show(AppTool::orDash(first ? first->yearRate : QString()), false);
        m_warn->show(AppTool::orDash(first ? first->warnLine : QString()), false);
        m_close->show(AppTool::orDash(first ? first->closeLine : QString()), false);
    }
    // The note and the button belong to the form, so an existing application leaves no way to
    // apply from this panel.
    m_note->setVisible(form);
    m_apply->setVisible(form);
    const bool active = logic.applyEnabled();
    m_apply->setEnabled(active);
    m_apply->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The fill is chosen by hand along with the cursor, so both must follow the same `active`
    // value as setEnabled.
    ThemeRole::setBackground(m_apply, ColorRef::fixed(active ? 0xFFF4B019 : 0xFF7D6837));
}

void FinanceApplyPage::restyle()
{
    m_title->setText(Translator::tr(QStringLiteral("融资申请")));
    const bool chinese = Translator::isChinese();
    for (const auto& [label, key] : std::as_const(m_labels)) {
        // The width is set on every label, so the boxes in the next column stay lined up: they
        // start at 16 + 100 = 116 in Chinese and at 16 + 120 = 136 otherwise.
        label->setFixedWidth(chinese ? finance_apply_view::kLabelWidth : finance_apply_view::kEnglishLabelWidth);
        label->setText(Translator::tr(key));
    }
    m_note->setText(Translator::tr(QStringLiteral("罚息说明")));
    m_apply->setText(Translator::tr(QStringLiteral("申请")));
    // The account prefix and the rate text are translated inside refresh, so a language change has
    // to run it too.
    refresh(QString());
    update();
}

void FinanceApplyPage::fitGaps(Density density)
{
    // A low window stands the rows as close as they allow, so that the button stays in sight
    // beside the account panel.
    const int rowGap = LowWindow::kFinanceRowGap.at(density);
    const int noteGap = LowWindow::kFinanceNoteGap.at(density);
    const int buttonGap = LowWindow::kFinanceButtonGap.at(density);
    const int foot = LowWindow::kFinanceFoot.at(density);
    // When all four gaps already have the wanted values nothing is touched, which spares a new
    // layout pass. If even one differs, all four are written.
    if (m_grid->verticalSpacing() == rowGap && m_noteGap->sizeHint().height() == noteGap
        && m_buttonGap->sizeHint().height() == buttonGap && m_column->contentsMargins().bottom() == foot)
        return;
    m_grid->setVerticalSpacing(rowGap);
    m_noteGap->changeSize(0, noteGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_buttonGap->changeSize(0, buttonGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_column->setContentsMargins(0, 0, 0, foot);
    // A spacer changed by changeSize does not tell its layout, so without this the column could
    // keep the old gaps.
    m_column->invalidate();
}

void FinanceApplyPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), finance_apply_view::panelColor().resolve());
    // The separator lies in the last pixel row, the one that the outer layout's bottom margin
    // leaves free.
    painter.fillRect(QRect(0, height() - 1, width(), 1), ColorRef::key("COLOR_111111_EEF1F3").resolve());
}
