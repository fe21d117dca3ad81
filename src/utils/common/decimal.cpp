#include "utils/common/decimal.h"

#include <cmath>
#include <limits>

#include <QLocale>

namespace Decimal {

QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return noValue();
    // Qt's 'f' conversion works on the exact binary value and rounds an exact half away from
    // zero; printf-style formatting would round it to even.
    return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

double roundFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return fixedText(value, decimals).toDouble();
}

QString shortestText(double value)
{
    if (!std::isfinite(value))
        return noValue();
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (s.contains(QLatin1Char('e'))) {
        // Large and tiny values: write them out in positional form.
        s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    }
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}

QString noValue()
{
    return QStringLiteral("--");
}

std::optional<double> readNumber(const QString& text)
{
    const QString plain = text.trimmed();
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // An overflow answers infinity with ok false: it is a number, only too large.
    if (ok || std::isinf(value))
        return value;
    // Qt reads "inf" but not the spelt-out word that some servers write.
    const QString word = plain.startsWith(QLatin1Char('+')) || plain.startsWith(QLatin1Char('-')) ? plain.mid(1) : plain;
    if (word.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0)
        return plain.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                  : std::numeric_limits<double>::infinity();
    return std::nullopt;
}

}  // namespace Decimal
