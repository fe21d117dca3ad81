#pragma once

#include <optional>

// Keeping the selected row of a list of fixed-height rows in sight.
class ListScroll final {
public:
    // The offset that brings row `index` fully into a window of `height` that starts at `offset`:
    // the bottom row aligns to the window's foot, a row above aligns to its top; nothing when the
    // row is already wholly shown.
    static std::optional<double> offsetToShowRow(int index, double rowHeight, double offset, double height);
};
