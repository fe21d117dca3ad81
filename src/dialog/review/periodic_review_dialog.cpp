/*
 * Shows the periodic review prompt in one of two forms and turns its buttons into an answer. The
 * kind passed to the constructor decides which buttons exist, and the widgets are built without
 * texts. retranslate() then fills them in from the state that the logic in m_host holds. Putting
 * the matter off rejects the dialog, the site button closes it before calling the logic, and the
 * one-click button only starts the update: refresh() closes the dialog when the state says it went
 * through. The width is fixed, so the height is worked out again from the wrapped message whenever
 * texts or layout change.
 */
#include "dialog/review/periodic_review_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "dialog/dialog_frame.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace periodic_review_dialog {

// The message is left 350 - 2 * 20 = 310 pixels. fitHeight() measures the wrapping at that same
// width, so the side margins in the constructor and the sum there must change together.
constexpr int kWidth = 350;
constexpr int kInset = 20;
constexpr int kDueGap = 16;
constexpr int kRefusedGap = 30;
constexpr QSize kButtonSize(80, 26);
constexpr QSize kViewButtonSize(100, 28);

}  // namespace periodic_review_dialog
}  // namespace

PeriodicReviewDialog::PeriodicReviewDialog(PeriodicReviewState::Kind kind, const QString& reason, QWidget* parent)
    : RouteDialog(parent),
      m_host(this, &PeriodicReviewDialog::refresh, std::make_unique<PeriodicReviewLogic>(kind, reason))
{
    const bool due = kind == PeriodicReviewState::Kind::Due;
    setObjectName(due ? QStringLiteral("periodic_review_dialog") : QStringLiteral("periodic_review_notice_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedWidth(periodic_review_dialog::kWidth);

    m_titleBar = new BaseDialogTitleBar([this] { reject(); }, QString(), this);
    // The title bar is made with an empty title and its label is fetched by object name, so that
    // retranslate() can write to it. The name must match the one the title bar gives its label, as
    // retranslate() uses the pointer without a check.
    m_title = m_titleBar->findChild<QLabel*>(QStringLiteral("dialog_title"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("periodic_review_message"));
    m_message->setWordWrap(true);
    m_message->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_message, DialogColors::promptMessage());

    m_later = new DialogButton(periodic_review_dialog::kButtonSize, DialogColors::greyButton(), DialogColors::greyButtonText(), this);
    m_later->setObjectName(QStringLiteral("periodic_review_later"));
    connect(m_later, &QPushButton::clicked, this, [this] { reject(); });
    // The gold button is the main choice of each form. With three buttons that is the one-click
    // update, and the site button is grey and wider; in the refusal the site button itself is gold
    // and m_oneClick stays null, which the later code tests for.
    if (due) {
        m_site = new DialogButton(periodic_review_dialog::kViewButtonSize, DialogColors::greyButton(), DialogColors::greyButtonText(), this);
        m_oneClick =
            new DialogButton(periodic_review_dialog::kButtonSize, DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
        m_oneClick->setObjectName(QStringLiteral("periodic_review_one_click"));
        // The click does not close the dialog. It stays up while the update runs, and refresh()
        // gives the answer.
        connect(m_oneClick, &QPushButton::clicked, this, [this] { m_host.logic().oneClickUpdate(); });
    } else {
        m_site = new DialogButton(periodic_review_dialog::kButtonSize, DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
    }
    m_site->setObjectName(QStringLiteral("periodic_review_site"));
    connect(m_site, &QPushButton::clicked, this, [this] { closeThenOpenSite(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(due ? periodic_review_dialog::kDueGap : periodic_review_dialog::kRefusedGap);
    // Equal stretches before and after the buttons keep the group centred, whether it holds two or
    // three.
    buttons->addStretch(1);
    buttons->addWidget(m_later, 0, Qt::AlignVCenter);
    buttons->addWidget(m_site, 0, Qt::AlignVCenter);
    if (m_oneClick)
        buttons->addWidget(m_oneClick, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, periodic_review_dialog::kInset);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    column->addSpacing(periodic_review_dialog::kInset);
    auto* text = new QHBoxLayout;
    text->setContentsMargins(periodic_review_dialog::kInset, 0, periodic_review_dialog::kInset, 0);
    text->addWidget(m_message);
    column->addLayout(text);
    column->addSpacing(periodic_review_dialog::kInset);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { retranslate(); });
    // No message, title or button label has been set so far, and no height either, so this first
    // call has to come after all widgets exist.
    retranslate();
}

PeriodicReviewDialog::~PeriodicReviewDialog() = default;

RouteDialog* PeriodicReviewDialog::dueFromRoute(const QVariant&, QWidget* parent)
{
    // One prompt at a time: a second one would take over the controller of the one on screen.
    if (ControllerRegistry::instance().find<PeriodicReviewLogic>())
        return nullptr;
    return new PeriodicReviewDialog(PeriodicReviewState::Kind::Due, QString(), parent);
}

RouteDialog* PeriodicReviewDialog::refusedFromRoute(const QVariant& argument, QWidget* parent)
{
    // Both forms use the same logic type, so this check also finds a due prompt that is on screen,
    // just as dueFromRoute() finds a refusal.
    if (ControllerRegistry::instance().find<PeriodicReviewLogic>())
        return nullptr;
    // A missing or null remark reads as an empty reason.
    return new PeriodicReviewDialog(PeriodicReviewState::Kind::Refused,
                                    argument.toMap().value(QStringLiteral("annualMark")).toString(), parent);
}

// Sets all texts anew from the kind in the state, then measures. fitHeight() has to come last
// because it depends on the message just set. Only the lead-in of the refusal goes through the
// translator; the reason is appended as it was received.
void PeriodicReviewDialog::retranslate()
{
    const PeriodicReviewState& state = m_host.state();
    const bool due = state.kind == PeriodicReviewState::Kind::Due;
    m_title->setText(Translator::tr(QStringLiteral("提示")));
    m_message->setText(due ? Translator::tr(QStringLiteral("根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!"))
                           : Translator::tr(QStringLiteral("您更新的资料未通过审核，原因：")) + state.reason);
    m_later->setLabel(Translator::tr(QStringLiteral("稍后处理")));
    m_site->setLabel(Translator::tr(due ? QStringLiteral("查看更新") : QStringLiteral("重新更新")));
    if (m_oneClick)
        m_oneClick->setLabel(Translator::tr(QStringLiteral("一键更新")));
    // As high as its content at the fixed width.
    fitHeight();
}

void PeriodicReviewDialog::closeThenOpenSite()
{
    // The prompt is gone before the browser comes up; the logic outlives the close until the
    // dialog is deleted on the next turn of the loop.
    done(QDialog::Rejected);
    m_host.logic().openDataUpdateSite();
}

// Adds up the column by hand: title bar, 20, message, 20, button row, 20. The row counts as 28,
// the height of the larger button, so everything but the title bar and the message comes to 88
// pixels. The refusal has only buttons of 26 and gets 2 pixels to spare. A spacing changed in the
// constructor's layout must be changed here too.
void PeriodicReviewDialog::fitHeight()
{
    // At the fixed width the message wraps; the box grows with it rather than cut it.
    const int content = m_titleBar->minimumHeight() + periodic_review_dialog::kInset + m_message->heightForWidth(periodic_review_dialog::kWidth - 2 * periodic_review_dialog::kInset) +
                        periodic_review_dialog::kInset + periodic_review_dialog::kViewButtonSize.height() + periodic_review_dialog::kInset;
    // Setting a height that is already in force changes nothing in Qt, so the call made from
    // event() settles instead of asking for another layout each time.
    setFixedHeight(content);
}

// A layout request can come before the constructor has made the message, hence the null test. The
// title bar is created earlier than the message, so the one test covers both widgets that
// fitHeight() reads.
bool PeriodicReviewDialog::event(QEvent* event)
{
    // A style or font that reaches the message later changes its wrapping.
    if (event->type() == QEvent::LayoutRequest && m_message)
        fitHeight();
    // The event is passed on in every case, since the base class still has to carry out the
    // layout.
    return RouteDialog::event(event);
}

// The name of the changed part is ignored and the flag is read afresh. A change that leaves it
// false, such as one during the update, keeps the prompt open.
void PeriodicReviewDialog::refresh(const QString&)
{
    if (m_host.state().updated)
        answer(true);
}

void PeriodicReviewDialog::paintEvent(QPaintEvent*)
{
    // The colour is resolved at each paint rather than stored, so a repaint picks up the one in
    // force.
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::promptBackground().resolve());
}

void PeriodicReviewDialog::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    DialogFrame::centre(this);
}
