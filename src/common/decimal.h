#pragma once

#include <QString>

// The one rounding helper of the program. "Fixed text" is the decimal text of a double with
// exactly n digits after the point, rounded to nearest from the exact binary value, an exact
// half away from zero (so 2.5 gives "3" but 1.005, stored just below the half, gives "1.00").
namespace Decimal {
QString fixedText(double value, int decimals);
// The value rounded to n decimals through its fixed text.
double roundFixed(double value, int decimals);
// The shortest decimal text that reads back as the same double; a whole value keeps ".0".
QString shortestText(double value);
}  // namespace Decimal
