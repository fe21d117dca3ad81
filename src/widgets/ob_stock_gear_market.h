#pragma once

#include <array>

#include <QList>
#include <QWidget>

class QLabel;

// The five-level order book: ask levels 5 to 1 above a divider, bid levels 1 to 5 under it, the
// book standing in the middle of its 320 × 270 box. A level the quote lacks, or whose price or
// quantity is 0, shows "--". It keeps nothing: the owner hands it the levels of the moment.
class OBStockGearMarket final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBStockGearMarket)
public:
    static constexpr int kLevels = 5;

    explicit OBStockGearMarket(QWidget* parent = nullptr);

    void setLevels(const QList<double>& bidQtys, const QList<double>& bidPrices, double preClosePrice, int decimals,
                   const QList<double>& askQtys, const QList<double>& askPrices);

private:
    struct Line {
        QLabel* label = nullptr;
        QLabel* price = nullptr;
        QLabel* quantity = nullptr;
    };
    Line addLine(QWidget* parent, bool ask, int level);

    std::array<Line, kLevels> m_asks;
    std::array<Line, kLevels> m_bids;
    QWidget* m_topLine = nullptr;
    QWidget* m_middleLine = nullptr;
};
