/*
 * Runs the waiting time of a code button: press() checks the address and starts the ticker, tick()
 * counts down once a second and frees the button at zero. While m_enabled is false a press is
 * ignored, so a running count is not restarted.
 */
#include "pages/login/email_code_countdown.h"

#include "common/countdown_ticker.h"
#include "pages/login/login_logic.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

EmailCodeCountdown::EmailCodeCountdown(std::unique_ptr<CountdownTicker> ticker, QObject* parent)
    : QObject(parent), m_ticker(ticker ? std::move(ticker) : CountdownTicker::make())
{
}

EmailCodeCountdown::~EmailCodeCountdown()
{
    // The tick callback holds a bare `this`, so the ticker must not outlive the object.
    m_ticker->stop();
}

EmailCodeCountdown::Press EmailCodeCountdown::press(const QString& address)
{
    if (!m_enabled)
        return Press::Ignored;
    if (!LoginLogic::isMailAddress(address)) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请输入正确的邮箱格式")));
        return Press::BadAddress;
    }
    startTimer();
    return Press::Started;
}

QString EmailCodeCountdown::caption() const
{
    if (!m_enabled)
        return QString::number(m_seconds) + QLatin1Char('s');
    return Translator::tr(m_counted ? QStringLiteral("重新获取") : QStringLiteral("获取验证码"));
}

bool EmailCodeCountdown::isTickerActive() const
{
    return m_ticker->isActive();
}

void EmailCodeCountdown::startTimer()
{
    m_seconds = kSeconds;
    m_enabled = false;
    m_ticker->start(1000, [this] { tick(); });
    Q_EMIT captionChanged();
}

void EmailCodeCountdown::tick()
{
    --m_seconds;
    // Tick 59 leaves "1s" showing; tick 60 reaches 0, stops the ticker and changes the caption.
    if (m_seconds <= 0) {
        m_seconds = 0;
        m_enabled = true;
        m_counted = true;
        m_ticker->stop();
    }
    Q_EMIT captionChanged();
}
