#pragma once

#include <QString>

struct StockInfo;

// The texts of one index in the bottom bar: its name, the last price, the change and the change
// ratio, each with 2 decimals. A rise carries "+" on both changes and shows in the rise colour;
// an unchanged or falling index shows the number's own sign in the fall colour.
struct IndexBarText {
    QString name;
    QString lastPrice;
    QString change;
    QString ratio;
    bool rising = false;

    static IndexBarText of(const StockInfo& index);

    bool operator==(const IndexBarText&) const = default;
};
