#pragma once

#include <QHash>

// Minute of day to slot index: every minute of the trading sessions numbered in session order.
using SessionMap = QHash<int, int>;

struct SessionTable {
    SessionMap map;
    // Minutes counted over all sessions; a minute that lies in two sessions counts twice.
    int total = 0;
};
