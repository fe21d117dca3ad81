#pragma once

#include <functional>

#include <QAbstractScrollArea>
#include <QList>

#include "common/stock_universe.h"

// The card of suggestions under the search field: rows of 30 pixels (code, name, market label)
// drawn by the card itself, only those in view, so a query that matches thousands of stocks costs
// no more than one that matches ten. With no suggestion it shows "未能找到结果". The current row
// follows the arrow keys the field hands over; a click chooses a row.
class StockSuggestionBoxView final : public QAbstractScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockSuggestionBoxView)
public:
    static constexpr int kHeight = 278;
    static constexpr int kRowHeight = 30;

    explicit StockSuggestionBoxView(std::function<void(const StockInfo&)> onChoose, QWidget* parent = nullptr);
    ~StockSuggestionBoxView() override;

    void setSuggestions(QList<StockRef> suggestions);
    const QList<StockRef>& suggestions() const { return m_suggestions; }
    int currentRow() const { return m_current; }
    // Moves the current row by `step`, within the list, and scrolls it into view.
    void moveCurrent(int step);
    // Chooses the current row (the first when none is current); false when there is nothing.
    bool chooseCurrent();
    // The scroll bar in the colours of the theme in effect.
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollRange();
    int rowAt(int y) const;

    std::function<void(const StockInfo&)> m_onChoose;
    QList<StockRef> m_suggestions;
    int m_current = -1;
};
