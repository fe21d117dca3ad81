#pragma once

#include <QRegularExpression>

#include "common/text_editing_value.h"

// The input rule that keeps or refuses a whole edit by one pattern: an edit whose resulting text
// does not match is refused, so the field keeps its text, caret and selection. The pattern is read
// with the meaning of a browser's regular expressions, not Perl's: "\s" is the wider white-space
// class of those (the ideographic space U+3000 and the byte-order mark U+FEFF included) and "$"
// matches at the very end only, never before a final line feed.
class RegexFormatter final {
public:
    explicit RegexFormatter(const QString& pattern);

    // The formatter of every login and password field: no white space anywhere.
    static RegexFormatter noWhiteSpace();

    // The value to keep: the empty value for an empty text, the new value when its text matches,
    // else the old value.
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
    bool accepts(const QString& text) const;

private:
    QRegularExpression m_pattern;
};
