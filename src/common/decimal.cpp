#include "common/decimal.h"

#include <cmath>

#include <QLocale>

namespace Decimal {

QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(0.0, 'f', decimals < 0 ? 0 : decimals);
    // Qt's 'f' conversion works on the exact binary value and rounds an exact half away from
    // zero; printf-style formatting would round it to even.
    return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

double roundFixed(double value, int decimals)
{
    return fixedText(value, decimals).toDouble();
}

QString shortestText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN") : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (s.contains(QLatin1Char('e'))) {
        // Large and tiny values: write them out in positional form.
        s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    }
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}

}  // namespace Decimal
