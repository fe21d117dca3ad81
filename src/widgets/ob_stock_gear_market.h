#pragma once

#include <array>

#include <QList>
#include <QWidget>

class QLabel;

// The five-level order book: ask levels 5 to 1 above a divider, bid levels 1 to 5 under it, the
// book standing in the middle of its 320 × 270 box. The owner may give it less height (a low
// window), down to what its ten lines need: the flexible space around the book gives way, and
// dense lines close up to their text. Every level always shows. A level the quote lacks, or whose
// price or quantity is 0, shows "--". It keeps nothing: the owner hands it the levels of the moment.
class OBStockGearMarket final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBStockGearMarket)
public:
    static constexpr int kLevels = 5;
    static constexpr int kHeight = 270;

    explicit OBStockGearMarket(QWidget* parent = nullptr);

    // The height that shows the ten lines whole, the flexible space gone.
    int leastHeight() const;
    // Dense lines take what their text needs and 1 px under it; else 2.5 px above and below.
    void setDense(bool dense);
    // The pixels dense lines save.
    static int denseSaving();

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
    bool m_dense = false;
};
