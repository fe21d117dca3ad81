/*
 * A text-only button whose caption comes from a countdown object. Mouse clicks and the Enter keys
 * both end in the clicked signal, which leads to pressed(); that hands the e-mail text to the
 * countdown and runs the callback only when the countdown reports that it started. Caption changes
 * come back through captionChanged, which renews the text, the size hint and the picture.
 */
#include "widgets/login_email_captcha_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "common/controls/login_colors.h"
#include "common/countdown_ticker.h"
#include "common/text_editing_controller.h"
#include "pages/login/email_code_countdown.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {
namespace login_email_captcha_button {


}  // namespace login_email_captcha_button
}  // namespace

LoginEmailCaptchaButton::LoginEmailCaptchaButton(TextEditingController* email, std::function<void()> onTap,
                                                 QWidget* parent, std::unique_ptr<CountdownTicker> ticker)
    : QAbstractButton(parent),
      m_email(email),
      m_onTap(std::move(onTap)),
      m_countdown(new EmailCodeCountdown(std::move(ticker), this))
{
    setObjectName(QStringLiteral("login_email_captcha"));
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by a click, so pressing the link with the mouse leaves the focus
    // where it was.
    setFocusPolicy(Qt::TabFocus);
    setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    setText(m_countdown->caption());
    connect(this, &QAbstractButton::clicked, this, [this] { pressed(); });
    connect(m_countdown, &EmailCodeCountdown::captionChanged, this, [this] {
        setText(m_countdown->caption());
        // The size hint is measured from the caption, so the layout must ask again when the text
        // changes length.
        updateGeometry();
        update();
    });
    new ControlWatch(this, [this] {
        setText(m_countdown->caption());
        updateGeometry();
    });
}

LoginEmailCaptchaButton::~LoginEmailCaptchaButton() = default;

void LoginEmailCaptchaButton::pressed()
{
    const QString address = m_email ? m_email->text() : QString();
    if (m_countdown->press(address) == EmailCodeCountdown::Press::Started && m_onTap)
        m_onTap();
}

QSize LoginEmailCaptchaButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 2, metrics.height() + 4);
}

void LoginEmailCaptchaButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(LoginColors::codeLink().resolve());
    painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, text());
    ControlPaint::focusFrame(painter, this);
}

void LoginEmailCaptchaButton::keyPressEvent(QKeyEvent* event)
{
    // Enter on the focused link presses it rather than submitting the form around it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, so the key takes the same path as the mouse; returning without
        // the base call keeps the event accepted and away from the parent.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
