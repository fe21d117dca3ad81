#pragma once

#include <functional>

#include <QObject>

class QTimer;

// Runs a costly step at most once per frame however often it is asked for: the first request
// starts a one-frame timer, later ones before it fires join it. A quote burst on the feed then
// costs one recompute of the totals and one redraw per frame, not one per quote.
class FrameCoalescer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameCoalescer)
public:
    static constexpr int kFrameMs = 16;

    FrameCoalescer(std::function<void()> step, QObject* parent = nullptr, int frameMs = kFrameMs);

    void request();
    // Runs a pending step now (a load that must show its figures at once); nothing when none.
    void flush();
    // Drops a pending step (the screen is closing).
    void cancel();
    bool isPending() const;
    // How often the step ran.
    int runs() const { return m_runs; }

private:
    void run();

    std::function<void()> m_step;
    QTimer* m_timer = nullptr;
    int m_runs = 0;
};
