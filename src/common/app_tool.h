#pragma once

#include <optional>

#include <QColor>
#include <QString>

#include "common/text_editing_value.h"
#include "utils/common/param_map.h"

// A text style of the shared controls.
struct TextStyle {
    double fontSize = 14;
    QColor color;
};

// Money and quantity texts, caret placement and browser pages shared by the screens. Fixed
// decimals always come from Decimal (exact binary value, an exact half away from zero).
class AppTool final {
public:
    // "," before every group of three integer digits; with `toFixed`, the value is first written
    // with exactly that many decimals (an empty text counts as 0). Without it a double keeps its
    // shortest text ("1234.0" stays "1,234.0"). A text that is no number comes back unchanged;
    // an amount that is not finite (NaN, infinity) shows "--", as in every text below.
    static QString formatMoney(double value, std::optional<int> toFixed = std::nullopt);
    static QString formatMoney(int value, std::optional<int> toFixed = std::nullopt);
    static QString formatMoney(qint64 value, std::optional<int> toFixed = std::nullopt);
    static QString formatMoney(const QString& value, std::optional<int> toFixed = std::nullopt);

    // "--" for an empty, zero or not finite amount, else the money text followed directly by `currency`.
    static QString getOptionStr(const QString& text, const QString& currency = QString(), int toFixed = 2);
    // "--" for an empty, zero or not finite amount, else the money text, a blank and `cny`.
    static QString getEndResultStr(const QString& text, const QString& cny = QStringLiteral("HKD"), int toFixed = 2);
    // The number without its "," separators, rounded to n decimals; 0 when it is no number, NaN
    // and infinity as they are.
    static double stringToDouble(const QString& text, int n);
    static double doubleToDouble(double x, int n);
    static QString twoDecimalPoint(double x);
    // The text, or "--" when it is empty.
    static QString orDash(const QString& text);
    // The quantity rounded down to whole trading units, but never below one unit.
    static QString stockCount(qint64 quantity, qint64 tradingUnit);

    // A local part longer than two characters keeps its first and last character around "*****".
    static QString emailStar(const QString& email);
    static TextEditingValue cursorLeft(const QString& text);
    static TextEditingValue cursorRight(const QString& text);
    static TextStyle fontStyle2();

    // Opens `url` in the system browser; the error text "Could not launch <url>" when the platform
    // refuses it, nothing otherwise.
    static std::optional<QString> launchInWebViewOrVC(const QString& url);
    // Opens an export page of the REST server with `params` and the common parameters of the
    // signed-in user. The address carries the session token: it is never printed, and an error
    // text names the page without its query.
    static std::optional<QString> launchExportWeb(const QString& path, ParamMap params = ParamMap());
};
