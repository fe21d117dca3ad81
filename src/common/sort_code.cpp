/*
 * Steps a list's sort code through a cycle of three and picks the matching header icon: for odd
 * code 3 the taps give 3, 4, 0, and another column's code 1 goes to 3.
 */
#include "common/sort_code.h"

namespace SortCode {

int next(int current, int odd)
{
    if (current == odd)
        return odd + 1;
    if (current == odd + 1)
        return 0;
    return odd;
}

QString iconOf(int current, int odd)
{
    if (current == odd)
        return QStringLiteral("assets/images/trade_icon_sort_down.png");
    if (current == odd + 1)
        return QStringLiteral("assets/images/trade_icon_sort_up.png");
    return QStringLiteral("assets/images/trade_icon_sort_default.png");
}

}  // namespace SortCode
