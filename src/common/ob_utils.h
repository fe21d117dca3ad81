#pragma once

#include <QString>

// Small stateless text tools shared by the screens.
class OBUtils final {
public:
    // The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits; passwords
    // travel in this form.
    static QString stringMD5(const QString& text);
};
