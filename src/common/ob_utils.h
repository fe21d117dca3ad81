#pragma once

#include <optional>

#include <QString>

// Small stateless text tools shared by the screens.
class OBUtils final {
public:
    // The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits; passwords
    // travel in this form.
    static QString stringMD5(const QString& text);

    // Above 100,000,000 in units of "亿", above 100,000 in units of "万" (2 decimals), else the
    // money text with 2 decimals. The units are written so in every language. NaN and infinity
    // show "--", here and in the two stringByValue texts.
    static QString bigNumChange(double value);
    // As bigNumChange, but small values get no decimals.
    static QString bigNumChangeNoZero(double value);
    // The text as a number with 2 decimals; "" when it is no number.
    static QString stringByValueString(const QString& text);
    // "" when there is no value.
    static QString stringByValueDouble(std::optional<double> value);
    static bool isEmail(const QString& text);
};
