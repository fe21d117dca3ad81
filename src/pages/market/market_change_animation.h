#pragma once

#include <QString>
#include <QtGlobal>

// The timing of one text cell of the quote lists: when the list shows a new text in the cell, a
// highlight sweeps from the left edge to the right edge behind it for one second. Times are
// handed in (milliseconds of any steady clock), so the rules run without a display or a timer;
// the view paints value() as the gradient's stop and repaints the cell while isRunning().
class TextChangeAnimation final {
public:
    static constexpr qint64 kDurationMs = 1000;

    // The list shows `text` in the cell at `nowMs`. A change from a text other than the empty
    // text, "0.00" or "0.00%" (a row before its first quote) starts a sweep unless one is running.
    void show(const QString& text, qint64 nowMs);
    // The sweep's progress from 0 to 1; 0 while idle and once a sweep has completed.
    double value(qint64 nowMs) const;
    bool isRunning(qint64 nowMs) const;
    const QString& text() const { return m_text; }

private:
    QString m_text;
    bool m_shown = false;
    qint64 m_start = -1;
};
