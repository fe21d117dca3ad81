#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QRect>
#include <QWidget>

#include "common/stock_universe.h"
#include "pages/main/index_bar_text.h"

// The index quotes of the bottom bar, drawn in one widget: per index its name, last price, change
// and change ratio, 20 pixels before the first and 50 before every other. It repaints only when a
// text changed, so a burst of index quotes costs at most one paint per frame. A click on an index
// reports it. Where the bar is too narrow for all of them (a laptop's window), it shows whole
// indexes only, with a mark at the side where more are; the wheel, a drag or a click on the mark
// moves it by one index.
class IndexBarView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndexBarView)
public:
    struct Item {
        IndexBarText text;
        // Where the item is drawn, and where each of its parts starts; `shown` is false for an
        // index the bar has moved past or has no room for.
        QRect rect;
        bool shown = true;
        int nameX = 0;
        int priceX = 0;
        int changeX = 0;
        int ratioX = 0;
        StockRef stock;
    };

    explicit IndexBarView(std::function<void(const StockInfo&)> onClick, QWidget* parent = nullptr);
    ~IndexBarView() override;

    // Takes the indexes as they are now; returns whether anything shown changed.
    bool setIndexes(const QList<StockRef>& indexes);
    const std::vector<Item>& items() const { return m_items; }
    // How often the bar was painted (a burst of quotes should cost one).
    int paints() const { return m_paints; }
    // Whether indexes lie before the first one shown, or after the last.
    bool moreBefore() const { return m_first > 0; }
    bool moreAfter() const;
    // The places of the two marks that move the bar.
    QRect beforeMark() const;
    QRect afterMark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutItems();
    // Moves the first index shown by `by`, within what the bar can show.
    void step(int by);

    std::function<void(const StockInfo&)> m_onClick;
    std::vector<Item> m_items;
    int m_paints = 0;
    int m_first = 0;     // the first index shown
    int m_dragX = 0;     // where the press or the last step of a drag was
    bool m_pressed = false;
    bool m_dragged = false;
    int m_wheel = 0;     // the wheel's turn not yet spent on a step
};
