/*
 * Shows a contract's expiry date in a sentence and lets the user dismiss it or ask not to be
 * reminded again. The second choice goes to the logic's financeExpireRemind(), and refresh()
 * accepts the dialog once the state is finished; the other button and the close icon reject it.
 * The message is put together in retranslate(), which then calls fitHeight(), as does event() when
 * the layout changes.
 */
#include "dialog/finance/finance_remind_dialog_view.h"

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
namespace finance_remind_dialog_view {

constexpr int kWidth = 350;
// The least height; fitHeight() goes beyond it when the message needs more lines.
constexpr int kHeight = 186;
// Serves as the side and bottom margin and as the space above and below the message. fitHeight()
// adds up the same distances by hand, so a change to the column in the constructor must be
// repeated there.
constexpr int kInset = 20;
constexpr int kButtonGap = 16;
constexpr QSize kButtonSize(80, 26);

}  // namespace finance_remind_dialog_view
}  // namespace

FinanceRemindDialogPage::FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* parent)
    : RouteDialog(parent),
      m_host(this, &FinanceRemindDialogPage::refresh, std::make_unique<FinanceRemindDialogLogic>(expireDate, applyId))
{
    setObjectName(QStringLiteral("finance_remind_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedWidth(finance_remind_dialog_view::kWidth);

    m_titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("提示")), this);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("finance_remind_message"));
    m_message->setWordWrap(true);
    m_message->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_message, DialogColors::promptMessage());
    m_noRemind = new DialogButton(finance_remind_dialog_view::kButtonSize, DialogColors::greyButton(), DialogColors::greyButtonText(), this);
    m_noRemind->setObjectName(QStringLiteral("finance_remind_no_remind"));
    m_gotIt = new DialogButton(finance_remind_dialog_view::kButtonSize, DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
    m_gotIt->setObjectName(QStringLiteral("finance_remind_got_it"));
    // Does not close the dialog: that waits for the finished state in refresh(), so it stays on
    // screen until then.
    connect(m_noRemind, &QPushButton::clicked, this, [this] { m_host.logic().financeExpireRemind(); });
    connect(m_gotIt, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(finance_remind_dialog_view::kButtonGap);
    buttons->addStretch(1);
    buttons->addWidget(m_noRemind);
    buttons->addWidget(m_gotIt);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    // No side margins here, so the title bar spans the full width; the message gets its insets
    // from a layout of its own.
    column->setContentsMargins(0, 0, 0, finance_remind_dialog_view::kInset);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    column->addSpacing(finance_remind_dialog_view::kInset);
    auto* text = new QHBoxLayout;
    text->setContentsMargins(finance_remind_dialog_view::kInset, 0, finance_remind_dialog_view::kInset, 0);
    text->addWidget(m_message);
    column->addLayout(text);
    // Takes up the spare height when the content needs less than the minimum, keeping the buttons
    // at the bottom.
    column->addStretch(1);
    column->addSpacing(finance_remind_dialog_view::kInset);
    column->addLayout(buttons);

    // The title already got its text when the bar was created, so the first pass below needs only
    // retranslate(); a later switch has to renew both.
    new ControlWatch(this, [this] {
        auto* title = m_titleBar->findChild<QLabel*>(QStringLiteral("dialog_title"));
        title->setText(Translator::tr(QStringLiteral("提示")));
        retranslate();
    });
    retranslate();
}

FinanceRemindDialogPage::~FinanceRemindDialogPage() = default;

RouteDialog* FinanceRemindDialogPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    // One at a time: a second one would take over the controller of the one on screen.
    if (ControllerRegistry::instance().find<FinanceRemindDialogLogic>())
        return nullptr;
    // Absent keys give an empty date and an applyId of 0.
    const QVariantMap map = argument.toMap();
    return new FinanceRemindDialogPage(map.value(QStringLiteral("expireDate")).toString(),
                                       map.value(QStringLiteral("applyId")).toLongLong(), parent);
}

void FinanceRemindDialogPage::retranslate()
{
    // The date is shown as stored, between the two halves of the sentence: run into the Chinese
    // one, set apart by spaces in a language that writes them between words.
    const QString before = Translator::tr(QStringLiteral("融资合同到期1"));
    const QString after = Translator::tr(QStringLiteral("融资合同到期2"));
    const QString date = m_host.state().expireDate;
    const bool spaced = !Translator::isChinese();
    // Adds one space only where both sides have text and neither brings a space: a half ending in
    // "on" gets one before the date, a half ending in "on " gets none. The empty checks come first
    // because back() and front() must not be called on an empty string. With an empty date both
    // gaps vanish and the two halves meet directly.
    const auto gap = [spaced](const QString& left, const QString& right) {
        return spaced && !left.isEmpty() && !right.isEmpty() && !left.back().isSpace() && !right.front().isSpace()
                   ? QStringLiteral(" ")
                   : QString();
    };
    m_message->setText(before + gap(before, date) + date + gap(date, after) + after);
    m_noRemind->setLabel(Translator::tr(QStringLiteral("不再提醒")));
    m_gotIt->setLabel(Translator::tr(QStringLiteral("知道了")));
    // 186 high as designed; the longer English sentence makes it taller rather than cut.
    fitHeight();
}

// Sums the column built in the constructor: title bar, inset, message, inset, button, inset. The
// message is measured at 350 - 2 * 20 = 310, the width its layout leaves it. The bar counts with
// its minimum height, so it must have one set.
void FinanceRemindDialogPage::fitHeight()
{
    // At the fixed width the message wraps; the box grows with it rather than cut it.
    const int content = m_titleBar->minimumHeight() + finance_remind_dialog_view::kInset + m_message->heightForWidth(finance_remind_dialog_view::kWidth - 2 * finance_remind_dialog_view::kInset) +
                        finance_remind_dialog_view::kInset + finance_remind_dialog_view::kButtonSize.height() + finance_remind_dialog_view::kInset;
    // Inset, inset, button and inset make 20 + 20 + 26 + 20 = 86. If the title bar took 40, a
    // message of 40 would need 166 and the box would stay at 186, while one of 80 would raise it
    // to 206.
    setFixedHeight(std::max(finance_remind_dialog_view::kHeight, content));
}

bool FinanceRemindDialogPage::event(QEvent* event)
{
    // A style or font that reaches the message later changes its wrapping.
    if (event->type() == QEvent::LayoutRequest && m_message)
        fitHeight();
    return RouteDialog::event(event);
}

void FinanceRemindDialogPage::refresh(const QString&)
{
    // Other state changes are ignored; only the finished state closes the dialog, with accept()
    // where the remaining ways out use reject().
    if (m_host.state().finished)
        accept();
}

void FinanceRemindDialogPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is resolved at each paint, so a repaint after a theme switch picks up the new
    // one.
    painter.fillRect(rect(), DialogColors::promptBackground().resolve());
}

void FinanceRemindDialogPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    // Repeated on every show, after the base class has handled the event.
    DialogFrame::centre(this);
}
