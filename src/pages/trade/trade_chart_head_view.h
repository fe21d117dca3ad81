#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// The chart panel's head: the accent bar, the code and the name, then the last price, the change
// and the change rate. All on one row where the panel is wide enough for them; on a narrower
// panel (beside the order panel on a narrow window) the three figures move to a second row under
// the code. Its labels ask the panel for none of their width, so the panel gives way and the head
// chooses its rows by the width it gets.
class TradeChartHeadView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeChartHeadView)
public:
    static constexpr int kRowHeight = 36;
    static constexpr int kTwoRowsHeight = 58;

    // Takes `accent`, the bar drawn before the code.
    TradeChartHeadView(QWidget* accent, QWidget* parent);
    ~TradeChartHeadView() override;

    QLabel* code() const { return m_code; }
    QLabel* name() const { return m_name; }
    QLabel* price() const { return m_price; }
    QLabel* change() const { return m_change; }
    QLabel* percent() const { return m_percent; }
    bool twoRows() const { return m_twoRows; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width the whole head needs on one row, from what its labels show now.
    int oneRowWidth() const;
    // One row or two, by the width the head has; a new text may need the other.
    void arrange();

    QWidget* m_accent = nullptr;
    QHBoxLayout* m_first = nullptr;
    QHBoxLayout* m_second = nullptr;
    QWidget* m_figures = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_change = nullptr;
    QLabel* m_percent = nullptr;
    bool m_twoRows = false;
};
