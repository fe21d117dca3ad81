/*
 * Implements the ticker over a QTimer whose single connection calls whatever callback the latest
 * start() stored.
 */
#include "common/countdown_ticker.h"

#include <QTimer>

namespace {
namespace countdown_ticker {

class TimerTicker final : public CountdownTicker {
public:
    void start(int intervalMs, std::function<void()> onTick) override
    {
        m_onTick = std::move(onTick);
        m_timer.setInterval(intervalMs);
        // Connected once: a second connection after a restart would call the callback twice per
        // tick.
        if (!m_connected) {
            QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
                if (m_onTick)
                    m_onTick();
            });
            m_connected = true;
        }
        // Starting a running QTimer stops and restarts it, so the next tick is a full interval
        // away again.
        m_timer.start();
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    // A member, so the timer and its connection end with the ticker.
    QTimer m_timer;
    std::function<void()> m_onTick;
    bool m_connected = false;
};

}  // namespace countdown_ticker
}  // namespace

std::unique_ptr<CountdownTicker> CountdownTicker::make()
{
    return std::make_unique<countdown_ticker::TimerTicker>();
}
