#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "common/countdown_ticker.h"


// What the e-mail code buttons do when pressed: refuse a malformed address with a toast, else
// block themselves for 60 seconds with a visible count ("60s" down to "1s", then "重新获取") and let
// the host send the request. The count runs whatever becomes of the request. It belongs to the
// button that owns it: when the button goes, so does the ticker, and no tick reaches a control
// that has been destroyed.
class EmailCodeCountdown final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailCodeCountdown)
public:
    static constexpr int kSeconds = 60;

    enum class Press {
        // A count runs: nothing happens, no toast.
        Ignored,
        // The address is malformed: the toast was shown, nothing else.
        BadAddress,
        // The count started; the host sends its request now.
        Started,
    };

    // `ticker` defaults to the event loop's timer.
    explicit EmailCodeCountdown(std::unique_ptr<CountdownTicker> ticker = {}, QObject* parent = nullptr);
    ~EmailCodeCountdown() override;

    // A press with the address the button reads at that moment.
    Press press(const QString& address);

    bool isEnabled() const { return m_enabled; }
    bool isCounting() const { return !m_enabled; }
    int seconds() const { return m_seconds; }
    // The caption in the current language: "获取验证码" before the first count, the seconds left
    // and "s" while counting, "重新获取" after a count.
    QString caption() const;
    bool isTickerActive() const;

Q_SIGNALS:
    void captionChanged();

private:
    void startTimer();
    void tick();

    std::unique_ptr<CountdownTicker> m_ticker;
    bool m_enabled = true;
    bool m_counted = false;
    int m_seconds = 0;
};
