#pragma once

#include <vector>

#include <QWidget>

class QLabel;
class QLayout;
struct StockInfo;

// The quote fields of a stock in two columns of titled values (last, average, previous close,
// high, low, turnover and the ratios); every value "--" without a stock. It keeps nothing: the
// owner hands it the stock of the moment.
class OBStockHandicapView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBStockHandicapView)
public:
    explicit OBStockHandicapView(QWidget* parent = nullptr);

    // `stock` may be nullptr.
    void setQuote(const StockInfo* stock, int decimals);
    // The value label of the field titled `title` (untranslated); nullptr for another title.
    QLabel* valueLabel(const QString& title) const;
    // Dense lines take what their text needs and 1 px under it, for a low window; else 2.5 px
    // above and below.
    void setDense(bool dense);
    // The pixels dense lines save.
    int denseSaving() const;

private:
    struct Line {
        QString title;
        QLabel* titleLabel = nullptr;
        QLabel* value = nullptr;
        QLayout* line = nullptr;
    };
    void addColumn(QWidget* column, std::vector<Line>& into, const std::vector<QString>& titles, bool bottomGap);

    std::vector<Line> m_left;
    std::vector<Line> m_right;
    bool m_dense = false;
};
