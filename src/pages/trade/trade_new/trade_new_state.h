#pragma once

#include <QString>
#include <QStringList>

// What the order panel of the trade screen shows: its two tabs and which one is showing.
struct TradeNewState {
    QStringList buttonList{QStringLiteral("买入"), QStringLiteral("卖出")};
    int index = 0;  // 0 buy, 1 sell
};
