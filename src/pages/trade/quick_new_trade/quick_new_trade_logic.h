#pragma once

#include <QString>

#include "common/base_logic.h"
#include "pages/trade/quick_new_trade/quick_new_trade_state.h"

// The frame of the quick-order dialog: which form shows and the stock it was opened with. The
// two form controllers live as long as their views, which the dialog owns, so every way of
// closing it (the close button, F6, Escape) lets all three go and the next opening starts fresh.
class QuickNewTradeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewTradeLogic)
public:
    // `stockCode`: innerCode of the opener's stock, or empty.
    explicit QuickNewTradeLogic(QString stockCode = QString(), QObject* parent = nullptr);

    const QuickNewTradeState& state() const { return m_state; }

    void switchSeg(int index);

private:
    QuickNewTradeState m_state;
};
