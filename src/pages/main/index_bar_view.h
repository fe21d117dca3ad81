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
// reports it.
class IndexBarView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndexBarView)
public:
    struct Item {
        IndexBarText text;
        // Where the item is drawn, and where each of its parts starts.
        QRect rect;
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutItems();

    std::function<void(const StockInfo&)> m_onClick;
    std::vector<Item> m_items;
    int m_paints = 0;
};
