/*
 * Turns text changes met while painting into short background sweeps. paint() hands each text to
 * its cell's animation and lists the cell in m_running when that starts a sweep. tick() then asks
 * the viewport to repaint the listed cells and drops the finished ones. One clock times every
 * cell.
 */
#include "widgets/text_sweeps.h"

#include <utility>

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "common/frame_coalescer.h"

TextSweeps::TextSweeps(QAbstractItemView* view, QObject* parent, int remembered)
    : QObject(parent), m_view(view), m_remembered(remembered), m_frame(new QTimer(this))
{
    m_clock.start();
    m_frame->setInterval(FrameCoalescer::kFrameMs);
    connect(m_frame, &QTimer::timeout, this, &TextSweeps::tick);
}

void TextSweeps::useFrames(std::function<void()> request)
{
    m_requestFrame = std::move(request);
    m_frame->stop();
}

void TextSweeps::requestFrame()
{
    // An active timer is left alone: starting it again would restart its interval and put off the
    // tick.
    if (m_requestFrame)
        m_requestFrame();
    else if (!m_frame->isActive())
        m_frame->start();
}

void TextSweeps::forget()
{
    m_cells.clear();
    m_running.clear();
    m_frame->stop();
}

int TextSweeps::running() const
{
    const qint64 now = m_clock.elapsed();
    int running = 0;
    // A finished sweep stays listed until the next tick, so each cell's animation is asked again.
    for (const Key& key : m_running)
        running += m_cells.value(key).animation.isRunning(now) ? 1 : 0;
    return running;
}

QSet<QString> TextSweeps::sweepingCodes() const
{
    const qint64 now = m_clock.elapsed();
    QSet<QString> codes;
    for (const Key& key : m_running)
        if (m_cells.value(key).animation.isRunning(now))
            codes.insert(key.first);
    return codes;
}

void TextSweeps::paint(QPainter* painter, const QString& innerCode, int part, const QString& text, const QRect& rect,
                       const QRect& area, const QColor& color, bool tinted)
{
    const qint64 now = m_clock.elapsed();
    const Key key{innerCode, part};
    // Only a new cell triggers the clearing: with a limit of 100 and 100 held, the next one leaves
    // just those in m_running, so many sweeps at once can exceed the limit.
    if (m_cells.size() >= m_remembered && !m_cells.contains(key)) {
        QHash<Key, Sweep> running;
        for (const Key& k : std::as_const(m_running))
            running.insert(k, m_cells.value(k));
        m_cells = std::move(running);
    }
    // Taken after the swap above, which would leave an earlier reference dangling.
    Sweep& cell = m_cells[key];
    // Read before show(), to tell a sweep this text starts from one already under way.
    const bool wasRunning = cell.animation.isRunning(now);
    cell.animation.show(text, now);
    cell.rect = rect;
    const double v = cell.animation.value(now);
    if (v > 0 && tinted) {
        // The ramp from the left edge to the progress, clear after it. Its stops stay the same
        // from frame to frame (only its end moves), so the painter's gradient table for the
        // colour is made once rather than at every frame of every cell.
        const qreal end = rect.left() + v * rect.width();
        QLinearGradient gradient(QPointF(rect.left(), rect.top()), QPointF(end, rect.top()));
        gradient.setColorAt(0, Qt::transparent);
        gradient.setColorAt(1, color);
        // With left 100, width 80 and progress 0.25 the fill stops at x 120, within the area's
        // full height.
        painter->fillRect(QRectF(area).intersected(QRectF(QPointF(area.left(), area.top()),
                                                          QPointF(end, area.top() + area.height()))),
                          gradient);
    }
    if (!wasRunning && cell.animation.isRunning(now)) {
        m_running.append(key);
        requestFrame();
    }
}

void TextSweeps::tick()
{
    const qint64 now = m_clock.elapsed();
    QList<Key> still;
    for (const Key& key : std::as_const(m_running)) {
        const auto it = m_cells.constFind(key);
        if (it == m_cells.constEnd())
            continue;
        // One more paint after the end clears the highlight.
        m_view->viewport()->update(it->rect);
        if (it->animation.isRunning(now))
            still.append(key);
    }
    m_running = std::move(still);
    // The timer repeats by itself, while the view must be asked for each further frame.
    if (m_running.isEmpty())
        m_frame->stop();
    else if (m_requestFrame)
        m_requestFrame();
}
