/*
 * Draws an outlined button whose caption is a countdown's text. A click goes to pressed(), which
 * hands the address to EmailCodeCountdown, and the owner's callback runs only when that reports a
 * started count. Caption changes come back by signal into setText(), and painting reads text(), so
 * the countdown alone decides what is shown.
 */
#include "widgets/reset_email_captcha_button.h"

#include <QPainter>

#include "common/controls/login_colors.h"
#include "common/countdown_ticker.h"
#include "common/text_editing_controller.h"
#include "pages/login/email_code_countdown.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {
namespace reset_email_captcha_button {

constexpr int kWidth = 80;
constexpr int kHeight = 26;
constexpr qreal kRadius = 2;

}  // namespace reset_email_captcha_button
}  // namespace

ResetEmailCaptchaButton::ResetEmailCaptchaButton(std::function<void()> onTap, TextEditingController* controller,
                                                 QWidget* parent, std::unique_ptr<CountdownTicker> ticker)
    : ResetEmailCaptchaButton(std::move(onTap), controller, QString(), parent, std::move(ticker))
{
}

ResetEmailCaptchaButton::ResetEmailCaptchaButton(std::function<void()> onTap, const QString& email, QWidget* parent,
                                                 std::unique_ptr<CountdownTicker> ticker)
    : ResetEmailCaptchaButton(std::move(onTap), nullptr, email, parent, std::move(ticker))
{
}

// Both public constructors end here. A null controller means the fixed address in m_email;
// otherwise the controller is read at each press. It is held as a plain pointer, so it has to live
// as long as the button can be pressed.
ResetEmailCaptchaButton::ResetEmailCaptchaButton(std::function<void()> onTap, TextEditingController* controller,
                                                 const QString& email, QWidget* parent,
                                                 std::unique_ptr<CountdownTicker> ticker)
    : QAbstractButton(parent),
      m_onTap(std::move(onTap)),
      m_controller(controller),
      m_email(email),
      m_countdown(new EmailCodeCountdown(std::move(ticker), this))
{
    setObjectName(QStringLiteral("reset_email_captcha"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    // The size does not follow the caption, so every caption of the count has to fit in 80 by 26.
    setFixedSize(reset_email_captcha_button::kWidth, reset_email_captcha_button::kHeight);
    setText(m_countdown->caption());
    connect(this, &QAbstractButton::clicked, this, [this] { pressed(); });
    connect(m_countdown, &EmailCodeCountdown::captionChanged, this, [this] { setText(m_countdown->caption()); });
    new ControlWatch(this, [this] { setText(m_countdown->caption()); });
}

ResetEmailCaptchaButton::~ResetEmailCaptchaButton() = default;

void ResetEmailCaptchaButton::pressed()
{
    const QString address = m_controller ? m_controller->text() : m_email;
    // press() runs before the callback is looked at, so the count starts even when no callback was
    // given, and a press that does not start one never reaches the owner.
    if (m_countdown->press(address) == EmailCodeCountdown::Press::Started && m_onTap)
        m_onTap();
}

QSize ResetEmailCaptchaButton::sizeHint() const
{
    return QSize(reset_email_captcha_button::kWidth, reset_email_captcha_button::kHeight);
}

void ResetEmailCaptchaButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is resolved at each paint, and the one pen draws both the outline and the
    // caption.
    const QColor blue = LoginColors::resetCodeButton().resolve();
    painter.setPen(QPen(blue, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen is centred on its path. Moved in by half a pixel, the outline runs from 0.5
    // to 79.5 across and covers whole pixels instead of being smeared over two or cut at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), reset_email_captcha_button::kRadius, reset_email_captcha_button::kRadius);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    ControlPaint::focusFrame(painter, this);
}
