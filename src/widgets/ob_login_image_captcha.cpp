/*
 * Keeps a box of one fixed size, paints its rounded ground, and lets a child widget draw the code
 * on top. The host's callback fetches nothing by itself here: a click only runs it, and the host
 * later hands over the new code through setCode.
 */
#include "widgets/ob_login_image_captcha.h"

#include <QPainter>

#include "common/controls/login_colors.h"
#include "widgets/tz_check_code.h"

namespace {
namespace ob_login_image_captcha {

constexpr qreal kRadius = 2;

}  // namespace ob_login_image_captcha
}  // namespace

OBLoginImageCaptcha::OBLoginImageCaptcha(std::function<void()> onTap, const QString& code, QWidget* parent)
    : QAbstractButton(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("login_image_captcha"));
    setCursor(Qt::PointingHandCursor);
    // The fields are reached by Tab; a new code is a click away.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    m_checkCode = new TZCheckCode(code, 5, kWidth, kHeight, this);
    // The box holds the drawing to its own size, however wide the text would measure.
    m_checkCode->setFixedSize(kWidth, kHeight);
    m_checkCode->setVisible(!code.isEmpty());
    // The callback may be empty, and calling an empty std::function would throw, so it is tested
    // at the click.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

OBLoginImageCaptcha::~OBLoginImageCaptcha() = default;

void OBLoginImageCaptcha::setCode(const QString& code)
{
    // The same code again leaves the present drawing as it is.
    if (code == m_checkCode->code())
        return;
    m_checkCode->setCode(code);
    m_checkCode->setFixedSize(kWidth, kHeight);
    m_checkCode->setVisible(!code.isEmpty());
}

QString OBLoginImageCaptcha::code() const
{
    return m_checkCode->code();
}

TZCheckCode* OBLoginImageCaptcha::checkCode() const
{
    // The child exists from construction on; an empty code alone makes this null, so callers must
    // test the result.
    return m_checkCode->code().isEmpty() ? nullptr : m_checkCode;
}

QSize OBLoginImageCaptcha::sizeHint() const
{
    return QSize(kWidth, kHeight);
}

void OBLoginImageCaptcha::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LoginColors::captchaBox().resolve());
    painter.drawRoundedRect(QRectF(rect()), ob_login_image_captcha::kRadius, ob_login_image_captcha::kRadius);
}
