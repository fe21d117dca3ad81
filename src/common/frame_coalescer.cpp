/*
 * Merges repeated requests into one delayed step, with the single-shot timer itself serving as the
 * pending flag.
 */
#include "common/frame_coalescer.h"

#include <QTimer>

FrameCoalescer::FrameCoalescer(std::function<void()> step, QObject* parent, int frameMs)
    : QObject(parent), m_step(std::move(step)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(frameMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &FrameCoalescer::run);
}

void FrameCoalescer::request()
{
    // A running timer is left alone; restarting it would push the step back with every request.
    if (!m_timer->isActive())
        m_timer->start();
}

void FrameCoalescer::flush()
{
    if (!m_timer->isActive())
        return;
    // Stopped first, or the step would run again on the timeout.
    m_timer->stop();
    run();
}

void FrameCoalescer::cancel()
{
    m_timer->stop();
}

bool FrameCoalescer::isPending() const
{
    return m_timer->isActive();
}

void FrameCoalescer::run()
{
    ++m_runs;
    if (m_step)
        m_step();
}
