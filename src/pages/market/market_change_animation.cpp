#include "pages/market/market_change_animation.h"

namespace {
namespace market_change_animation {

// A row before its first quote shows these; its first quote is no change worth a sweep.
bool isBlank(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0.00") || text == QLatin1String("0.00%");
}

}  // namespace market_change_animation
}  // namespace

void TextChangeAnimation::show(const QString& text, qint64 nowMs)
{
    const bool changed = m_shown && text != m_text && !market_change_animation::isBlank(m_text);
    m_shown = true;
    m_text = text;
    if (changed && !isRunning(nowMs))
        m_start = nowMs;
}

double TextChangeAnimation::value(qint64 nowMs) const
{
    if (!isRunning(nowMs))
        return 0;
    return double(nowMs - m_start) / double(kDurationMs);
}

bool TextChangeAnimation::isRunning(qint64 nowMs) const
{
    return m_start >= 0 && nowMs >= m_start && nowMs - m_start < kDurationMs;
}
