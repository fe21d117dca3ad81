#pragma once

#include <functional>

#include <QList>
#include <QWidget>

class QLabel;
class QSpacerItem;
struct StockInfo;

// The five-level order book beside an order form: five asks over five bids and the price limits.
// Lower than its own height, its gaps, its limit line and then its levels grow lower, down to what
// their text needs; every level stays. A tap on a
// level with a price hands that price text to the form. It keeps nothing: the form shows it again
// after every change of its stock.
class TradeSharesView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeSharesView)
public:
    // `name` prefixes the object names of the levels ("<name>_ask_1" ... "<name>_bid_5").
    TradeSharesView(const QString& name, int width, std::function<void(const QString&)> onTap, QWidget* parent = nullptr);
    ~TradeSharesView() override;

    // The stock's levels at `digitInt` decimals; null shows every level and limit as "--".
    void showStock(const StockInfo* stock, int digitInt);

    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QWidget* box = nullptr;
        QLabel* label = nullptr;
        QLabel* price = nullptr;
        QLabel* qty = nullptr;
        bool tappable = false;
    };
    Row makeRow(const QString& name);
    void showLimits();

    std::function<void(const QString&)> m_onTap;
    QList<Row> m_asks;  // level 1 first
    QList<Row> m_bids;
    // The gaps of the column, top to bottom: above the asks, above and below the first divider,
    // above the second.
    QList<QSpacerItem*> m_gaps;
    QWidget* m_limits = nullptr;
    QLabel* m_upLimit = nullptr;
    QLabel* m_downLimit = nullptr;
    const StockInfo* m_stock = nullptr;
    int m_digitInt = 2;
};
