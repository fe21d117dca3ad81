/*
 * Works out the scroll offset for a row by testing the window's foot before its top.
 */
#include "common/list_scroll.h"

std::optional<double> ListScroll::offsetToShowRow(int index, double rowHeight, double offset, double height)
{
    const double top = index * rowHeight;
    const double bottom = top + rowHeight;
    // Rows of 20, offset 0, height 50: row 2 ends at 60, so 10 is returned.
    if (bottom > offset + height)
        return bottom - height;
    if (top < offset)
        return top;
    return std::nullopt;
}
