/*
 * Builds a modal message box whose width is fixed and whose height follows its text. The
 * constructor stacks title bar, message and button in one column, then lets retranslate() label
 * the button and fitHeight() settle the height. Both ways out go through QDialog's results: the
 * title bar's callback rejects, the button accepts. Title and message stay as they were passed in;
 * only the button's text is looked up again later.
 */
#include "widgets/tip_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "common/controls/tip_dialog_route.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace tip_dialog {

constexpr int kWidth = 350;
constexpr int kInset = 20;
constexpr int kBottomSpace = 20;
constexpr QSize kButtonSize(120, 34);

}  // namespace tip_dialog
}  // namespace

TipDialog::TipDialog(const QString& title, const QString& message, QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("tip_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedWidth(tip_dialog::kWidth);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, title, this);
    m_message = new QLabel(message, this);
    m_message->setObjectName(QStringLiteral("tip_message"));
    // The message is often a server's: shown as written.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_message, ControlColors::tipMessage());
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("tip_confirm"));
    m_confirm->setFixedSize(tip_dialog::kButtonSize);
    m_confirm->setDefault(true);
    ControlPaint::dialogButton(m_confirm, ControlColors::tipButtonBackground(), ControlColors::tipButtonText(),
                               ControlPaint::kTextSize);
    connect(m_confirm, &QPushButton::clicked, this, [this] { accept(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, tip_dialog::kBottomSpace);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addSpacing(tip_dialog::kInset);
    // The side insets sit on this inner row, not on the column, so the title bar keeps the full
    // 350 pixels while the message wraps at 350 - 20 - 20 = 310.
    auto* text = new QHBoxLayout;
    text->setContentsMargins(tip_dialog::kInset, 0, tip_dialog::kInset, 0);
    text->addWidget(m_message);
    column->addLayout(text);
    column->addSpacing(tip_dialog::kInset);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);

    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
    fitHeight();
}

// Needs the layout installed, since layout() is used unchecked. The width passed is the whole
// dialog's; the layout takes off the insets itself. The result is the title bar plus 20 + wrapped
// message + 20 + 34 + 20.
void TipDialog::fitHeight()
{
    // As high as its content at the fixed width: long messages wrap and make it taller.
    setFixedHeight(layout()->hasHeightForWidth() ? layout()->heightForWidth(tip_dialog::kWidth) : layout()->sizeHint().height());
}

TipDialog::~TipDialog() = default;

RouteDialog* TipDialog::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new TipDialog(TipDialogRoute::title(argument), TipDialogRoute::message(argument), parent);
}

void TipDialog::retranslate()
{
    m_confirm->setText(Translator::tr(QStringLiteral("确定")));
    // A new text can change what the layout needs, so the height is fitted again, but only once a
    // layout exists.
    if (layout())
        fitHeight();
}

void TipDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

// Centring relies on the height already fixed in the constructor. Focus goes to the button at each
// show, so the keyboard can answer at once.
void TipDialog::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
    m_confirm->setFocus();
}
