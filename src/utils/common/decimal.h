#pragma once

#include <optional>

#include <QString>

// The one rounding helper of the program. "Fixed text" is the decimal text of a double with
// exactly n digits after the point, rounded to nearest from the exact binary value, an exact
// half away from zero (so 2.5 gives "3" but 1.005, stored just below the half, gives "1.00").
// A value that is not finite (NaN, infinity) has no digits to show: every text of it is "--".
namespace Decimal {
QString fixedText(double value, int decimals);
// The value rounded to n decimals through its fixed text; NaN and infinity stay as they are, so
// a later text shows "--" rather than a made-up 0.
double roundFixed(double value, int decimals);
// The shortest decimal text that reads back as the same double; a whole value keeps ".0".
QString shortestText(double value);
// The text shown for an amount without a value.
QString noValue();
// The number in a text, read without the locale: "nan", "inf" and "Infinity" (any case and
// sign) and values too large for a double ("1e400") read as NaN or infinity; none when the text
// is no number at all.
std::optional<double> readNumber(const QString& text);
}  // namespace Decimal
