#pragma once

#include <QString>
#include <QStringList>

// The frame of the quick-order dialog: its segments and the stock it was opened with.
struct QuickNewTradeState {
    QStringList buttonList{QStringLiteral("买入"), QStringLiteral("卖出")};
    int index = 0;  // 0 buy, 1 sell
    // innerCode of the opener's stock; empty when opened without one.
    QString stockCode;
};
