/*
 * Turns numbers and texts into what the screens show, and opens browser pages. Money texts are
 * read by readNumber, which drops the separators, written with fixed digits by Decimal, and
 * grouped again by groupThousands. The texts with a currency first ask isNoAmount whether there is
 * anything to show. Both page openers end in launch, where an empty optional means success and a
 * text is the error to show.
 */
#include "common/app_tool.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include "common/color/ob_color_config.h"
#include "common/services_config.h"
#include "config/build_config.h"
#include "utils/common/console.h"
#include "utils/common/decimal.h"
#include "utils/common/json_reader.h"
#include "utils/common/platform.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace app_tool {

// The number in a money text; the "," separators a formatted amount may carry are ignored.
std::optional<double> readNumber(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return Decimal::readNumber(plain);
}

// An amount that shows "--": none given, or one without a finite value.
bool isNoAmount(const QString& text, int decimals)
{
    if (text.isEmpty())
        return true;
    const std::optional<double> number = readNumber(text);
    if (number && !std::isfinite(*number))
        return true;
    // The test comes after rounding, so an amount that would print as zero counts as none: "0.004"
    // with two decimals does. A text that is no number also lands here, since stringToDouble gives
    // 0 for it.
    return AppTool::stringToDouble(text, decimals) == 0;
}

QString groupThousands(const QString& text)
{
    // Matches each place inside a run of digits with a multiple of three digits after it:
    // "1234567" becomes "1,234,567". The \B keeps a separator from the front, so "-123456" gives
    // "-123,456", and leaves an already grouped "1,234" alone. Only the part before the point is
    // searched, so decimals stay ungrouped.
    static const QRegularExpression groups(QStringLiteral("\\B(?=(\\d{3})+(?!\\d))"));
    const QStringList pieces = text.split(QLatin1Char('.'));
    QString head = pieces.first();
    head.replace(groups, QStringLiteral(","));
    return pieces.size() >= 2 ? head + QLatin1Char('.') + pieces.at(1) : head;
}

// A value as text in the export address: a number without a needless ".0", null as "null".
QString exportValueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        if (const std::optional<qint64> whole = JsonReader::wholeNumber(value))
            return QString::number(*whole);
        return Decimal::shortestText(value.toDouble());
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    }
    // Every JSON type returns inside the switch; this serves only a value outside the enum.
    return QStringLiteral("null");
}

// A URI component: letters, digits and - _ . ! ~ * ' ( ) stay, everything else is escaped.
QString uriComponent(const QString& text)
{
    // toPercentEncoding already leaves letters, digits and - . _ ~ alone, so only the other five
    // are listed. An "&" in a value becomes "%26" and cannot split the query.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

// Opens `url`; `shownUrl` is what the error text names.
std::optional<QString> launch(const QString& url, const QString& shownUrl)
{
    // Read as already encoded, so the escapes made by uriComponent are kept and not escaped a
    // second time.
    const QUrl target = QUrl::fromEncoded(url.toUtf8(), QUrl::TolerantMode);
    Platform& platform = Platform::current();
    const QString error = QStringLiteral("Could not launch ") + shownUrl;
    if (!platform.canOpenUrl(target))
        return error;
    Console::print(QStringLiteral("可以吗"));
    if (!platform.openUrl(target))
        return error;
    return std::nullopt;
}

}  // namespace app_tool
}  // namespace

QString AppTool::formatMoney(double value, std::optional<int> toFixed)
{
    return app_tool::groupThousands(toFixed ? Decimal::fixedText(value, *toFixed) : Decimal::shortestText(value));
}

QString AppTool::formatMoney(int value, std::optional<int> toFixed)
{
    // The cast selects the qint64 overload; without it this function would call itself forever.
    return formatMoney(static_cast<qint64>(value), toFixed);
}

QString AppTool::formatMoney(qint64 value, std::optional<int> toFixed)
{
    // Without toFixed the digits come straight from the integer and stay exact at any size.
    return app_tool::groupThousands(toFixed ? Decimal::fixedText(static_cast<double>(value), *toFixed) : QString::number(value));
}

QString AppTool::formatMoney(const QString& value, std::optional<int> toFixed)
{
    if (value.isEmpty() && toFixed)
        return app_tool::groupThousands(Decimal::fixedText(0, *toFixed));
    const std::optional<double> number = app_tool::readNumber(value);
    if (number && !std::isfinite(*number))
        return Decimal::noValue();
    // Groups the text itself, not the number read from it, so its decimals stay as given:
    // "1234.50" becomes "1,234.50".
    if (!toFixed)
        return app_tool::groupThousands(value);
    return number ? app_tool::groupThousands(Decimal::fixedText(*number, *toFixed)) : value;
}

QString AppTool::getOptionStr(const QString& text, const QString& currency, int toFixed)
{
    if (app_tool::isNoAmount(text, toFixed))
        return Decimal::noValue();
    // "1234.5" with "HKD" gives "1,234.50HKD" here, and "1,234.50 HKD" in getEndResultStr.
    return formatMoney(text, toFixed) + currency;
}

QString AppTool::getEndResultStr(const QString& text, const QString& cny, int toFixed)
{
    if (app_tool::isNoAmount(text, toFixed))
        return Decimal::noValue();
    return formatMoney(text, toFixed) + QLatin1Char(' ') + cny;
}

double AppTool::stringToDouble(const QString& text, int n)
{
    const std::optional<double> number = app_tool::readNumber(text);
    // A caller cannot tell a text that is no number from a real 0 by this result.
    return number ? Decimal::roundFixed(*number, n) : 0.0;
}

double AppTool::doubleToDouble(double x, int n)
{
    return Decimal::roundFixed(x, n);
}

QString AppTool::twoDecimalPoint(double x)
{
    return Decimal::fixedText(x, 2);
}

QString AppTool::orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString AppTool::stockCount(qint64 quantity, qint64 tradingUnit)
{
    // Callers pass the stock's trading unit, which is at least 1; anything else leaves the quantity.
    if (tradingUnit < 1)
        return QString::number(quantity);
    // In C++ the remainder takes the sign of the quantity; adding the unit and dividing again
    // brings it into 0 to tradingUnit - 1. For -250 and 100 that is -50, then 50.
    const qint64 remainder = ((quantity % tradingUnit) + tradingUnit) % tradingUnit;
    Console::print(QStringLiteral("取余: ") + QString::number(remainder));
    // An exact multiple comes back as it is, 0 included; the minimum of one unit applies only past
    // this point.
    if (remainder == 0)
        return QString::number(quantity);
    const qint64 whole = quantity - remainder;
    // With a unit of 100, 250 gives 200, while 50 rounds down to 0 and is raised to 100.
    return QString::number(whole > tradingUnit ? whole : tradingUnit);
}

QString AppTool::emailStar(const QString& email)
{
    if (email.isEmpty())
        return QString();
    const qsizetype firstAt = email.indexOf(QLatin1Char('@'));
    QString local = firstAt < 0 ? email : email.left(firstAt);
    // The stars are five whatever the length, so they do not tell how long the name is: "abcd"
    // becomes "a*****d". One or two characters stay readable.
    if (local.size() > 2)
        local = local.left(1) + QStringLiteral("*****") + local.right(1);
    // Without an "@" the whole text is the local part; repeating it as a domain would show it.
    if (firstAt < 0)
        return local;
    // The local part ends at the first "@" and the domain starts after the last, so anything
    // between two of them is dropped.
    return local + QLatin1Char('@') + email.mid(email.lastIndexOf(QLatin1Char('@')) + 1);
}

TextEditingValue AppTool::cursorLeft(const QString& text)
{
    return TextEditingValue::withCaret(text, 0, TextEditingValue::Affinity::Upstream);
}

TextEditingValue AppTool::cursorRight(const QString& text)
{
    return TextEditingValue::withCaret(text, static_cast<int>(text.size()), TextEditingValue::Affinity::Downstream);
}

TextStyle AppTool::fontStyle2()
{
    // The colours are resolved anew on each call, so the style follows the theme in effect at that
    // moment.
    return TextStyle{14, OBColorConfig().COLOR_C5CDD8_555555};
}

std::optional<QString> AppTool::launchInWebViewOrVC(const QString& url)
{
    return app_tool::launch(url, url);
}

std::optional<QString> AppTool::launchExportWeb(const QString& path, ParamMap params)
{
    params.set(QStringLiteral("marketNo"), QString::fromLatin1(BuildConfig::kClientKind));
    params.set(QStringLiteral("versionNo"), QString::fromLatin1(BuildConfig::kBuildNumber));
    params.set(QStringLiteral("token"), PrefKeys::token.get());
    params.set(QStringLiteral("uid"), PrefKeys::userId.get());

    QString url = ServicesConfig::financeApiBaseUrl + path + QLatin1Char('?');
    // Only the values are escaped; parameter names go in as they are and must already suit a
    // query.
    for (const ParamMap::Entry& entry : params.entries())
        url += entry.first + QLatin1Char('=') + app_tool::uriComponent(app_tool::exportValueText(entry.second)) + QLatin1Char('&');
    // Removes the "&" after the last entry. The four common parameters are always set, so it never
    // takes the "?" instead.
    url.chop(1);
    // The query carries the session token: an error text names the page without it.
    return app_tool::launch(url, ServicesConfig::financeApiBaseUrl + path);
}
