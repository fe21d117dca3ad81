#include "common/ob_utils.h"

#include <cmath>

#include <QCryptographicHash>
#include <QRegularExpression>

#include "common/app_tool.h"
#include "utils/common/decimal.h"

namespace {
namespace ob_utils {

QString bigNumber(double value, int smallDecimals)
{
    // Infinity is above every unit; it has no digits to show in any of them.
    if (!std::isfinite(value))
        return Decimal::noValue();
    if (value > 100000000.0)
        return Decimal::fixedText(value / 100000000.0, 2) + QStringLiteral("亿");
    if (value > 100000.0)
        return Decimal::fixedText(value / 10000.0, 2) + QStringLiteral("万");
    return AppTool::formatMoney(value, smallDecimals);
}

}  // namespace ob_utils
}  // namespace

QString OBUtils::stringMD5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString OBUtils::bigNumChange(double value)
{
    return ob_utils::bigNumber(value, 2);
}

QString OBUtils::bigNumChangeNoZero(double value)
{
    return ob_utils::bigNumber(value, 0);
}

QString OBUtils::stringByValueString(const QString& text)
{
    const std::optional<double> value = Decimal::readNumber(text);
    return value ? Decimal::fixedText(*value, 2) : QString();
}

QString OBUtils::stringByValueDouble(std::optional<double> value)
{
    return value ? Decimal::fixedText(*value, 2) : QString();
}

bool OBUtils::isEmail(const QString& text)
{
    // \w without Unicode properties is an ASCII letter, digit or "_"; anchoredPattern matches the
    // whole text (a "$" alone would also accept a trailing line break).
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\w+([-+.]\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*")));
    return pattern.match(text).hasMatch();
}
