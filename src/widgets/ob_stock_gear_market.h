#pragma once

#include <array>

#include <QList>
#include <QWidget>

class QLabel;

// The five-level order book: ask levels 5 to 1 above a divider, bid levels 1 to 5 under it, the
// book standing in the middle of its 320 × 270 box. The owner may give it less height (a low
// window): it then shows fewer levels, the farthest of both sides going first, level 1 of each
// staying beside the divider. A level the quote lacks, or whose price or quantity is 0, shows
// "--". It keeps nothing: the owner hands it the levels of the moment.
class OBStockGearMarket final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBStockGearMarket)
public:
    static constexpr int kLevels = 5;
    static constexpr int kHeight = 270;

    explicit OBStockGearMarket(QWidget* parent = nullptr);

    // The height that shows `levels` levels of each side whole.
    int heightFor(int levels) const;

    void setLevels(const QList<double>& bidQtys, const QList<double>& bidPrices, double preClosePrice, int decimals,
                   const QList<double>& askQtys, const QList<double>& askPrices);

protected:
    void resizeEvent(QResizeEvent* event) override;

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
