#pragma once

#include <functional>
#include <limits>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QSet>

#include "pages/market/market_change_animation.h"

class QAbstractItemView;
class QColor;
class QPainter;
class QTimer;

// The one-second sweeps behind the changing texts of a quote list, per cell (a stock's innerCode
// and a part of its row): the last text each cell showed, the sweeps running now, and a frame
// timer that repaints their cells alone while any runs (or the view's own frames, useFrames).
// The list's delegate owns one (as its parent) and hands it every text it draws.
class TextSweeps final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextSweeps)
public:
    // At most `remembered` cells keep their last text; beyond it the cells not sweeping are
    // forgotten, as rows scrolled far away would be (their next change shows no sweep).
    TextSweeps(QAbstractItemView* view, QObject* parent, int remembered = std::numeric_limits<int>::max());

    // Hands the pacing to the view, which repaints at most once a frame: `request` asks it for
    // the next frame, at which it calls tick(). Without it the sweeps keep a timer of their own.
    void useFrames(std::function<void()> request);
    // Repaints the cells of the running sweeps (one more paint after a sweep's end clears it) and
    // asks for another frame while any runs.
    void tick();
    // Forgets every cell's last text (the rows were replaced).
    void forget();
    // Cells sweeping now, and the stocks they belong to.
    int running() const;
    QSet<QString> sweepingCodes() const;

    // The cell (innerCode, part) at `rect` shows `text`. While its sweep runs and `tinted` (a rise
    // or fall colour) `area` is filled with the sweep: transparent at the left edge, `color` at the
    // progress, clear after it. A text of another colour keeps its timing but shows nothing.
    void paint(QPainter* painter, const QString& innerCode, int part, const QString& text, const QRect& rect,
               const QRect& area, const QColor& color, bool tinted);

private:
    using Key = QPair<QString, int>;
    struct Sweep {
        TextChangeAnimation animation;
        QRect rect;
    };
    void requestFrame();

    QAbstractItemView* m_view = nullptr;
    int m_remembered;
    QElapsedTimer m_clock;
    QTimer* m_frame = nullptr;
    std::function<void()> m_requestFrame;
    QHash<Key, Sweep> m_cells;
    QList<Key> m_running;
};
