// The no-white-space rule of the login and password fields, on editing values.
#include <gtest/gtest.h>

#include <QStringList>

#include "common/regex_formatter.h"

namespace {
namespace regex_formatter_test {

TEST(RegexFormatter, RefusesEveryWhiteSpaceCharacterAnywhere)
{
    const RegexFormatter formatter = RegexFormatter::noWhiteSpace();
    const char16_t spaces[] = {u' ',    u'\t',   u'\n',   u'\v',   u'\f',   u'\r',   u'\u00A0', u'\u1680',
                               u'\u2000', u'\u2001', u'\u2002', u'\u2003', u'\u2004', u'\u2005', u'\u2006',
                               u'\u2007', u'\u2008', u'\u2009', u'\u200A', u'\u2028', u'\u2029', u'\u202F',
                               u'\u205F', u'\u3000', u'\uFEFF'};
    for (const char16_t space : spaces) {
        const QString ch(QChar{space});
        const QStringList texts{ch, QStringLiteral("ab") + ch, ch + QStringLiteral("ab"),
                                QStringLiteral("a") + ch + QStringLiteral("b")};
        for (const QString& text : texts)
            EXPECT_FALSE(formatter.accepts(text)) << "U+" << QString::number(space, 16).toStdString() << " in \""
                                                  << text.toStdString() << '"';
    }
}

TEST(RegexFormatter, TakesEveryOtherText)
{
    const RegexFormatter formatter = RegexFormatter::noWhiteSpace();
    // The zero-width space and the Mongolian vowel separator are no white space to a browser's
    // expressions; a final line feed must not slip through the end anchor.
    const QString accepted[] = {QStringLiteral("demo@orbadesk.test"), QStringLiteral("Demo#2026"),
                                QStringLiteral("中文账号"), QStringLiteral("a\u200Bb"), QStringLiteral("a\u180Eb"),
                                QStringLiteral("\"quoted\"@x.io")};
    for (const QString& text : accepted)
        EXPECT_TRUE(formatter.accepts(text)) << text.toStdString();
    EXPECT_FALSE(formatter.accepts(QStringLiteral("abc\n")));
    EXPECT_FALSE(formatter.accepts(QStringLiteral("abc\r\n")));
}

TEST(RegexFormatter, KeepsTheOldValueWholeOrTheNewOneOrEmpties)
{
    const RegexFormatter formatter = RegexFormatter::noWhiteSpace();
    TextEditingValue old = TextEditingValue::withCaret(QStringLiteral("abcd"), 3);
    old.selectionBase = 1;
    old.composingStart = 0;
    old.composingEnd = 2;

    // A paste with one space inserts nothing: text, caret, selection and composing range stay.
    const TextEditingValue pasted = TextEditingValue::withCaret(QStringLiteral("ax yd"), 4);
    EXPECT_EQ(formatter.formatEditUpdate(old, pasted), old);

    const TextEditingValue typed = TextEditingValue::withCaret(QStringLiteral("abcde"), 5);
    EXPECT_EQ(formatter.formatEditUpdate(old, typed), typed);

    // Deleting the last character leaves the empty value: no selection, no composing range.
    TextEditingValue emptied = TextEditingValue::withCaret(QString(), 0);
    emptied.composingStart = 0;
    const TextEditingValue empty = formatter.formatEditUpdate(old, emptied);
    EXPECT_EQ(empty, TextEditingValue{});
    EXPECT_EQ(empty.selectionBase, -1);
    EXPECT_EQ(empty.selectionExtent, -1);

    // A text with a space set by code stays; the next edit passes only without white space.
    const TextEditingValue spaced = TextEditingValue::withCaret(QStringLiteral("a b"), 3);
    EXPECT_EQ(formatter.formatEditUpdate(spaced, TextEditingValue::withCaret(QStringLiteral("a bc"), 4)), spaced);
    const TextEditingValue joined = TextEditingValue::withCaret(QStringLiteral("ab"), 1);
    EXPECT_EQ(formatter.formatEditUpdate(spaced, joined), joined);
}

TEST(RegexFormatter, OtherPatternsKeepTheirMeaning)
{
    // "\s" outside a class, "\S", and "$" inside a class stay what they say.
    EXPECT_TRUE(RegexFormatter(QStringLiteral("^a\\sb$")).accepts(QStringLiteral("a\u3000b")));
    EXPECT_FALSE(RegexFormatter(QStringLiteral("^a\\sb$")).accepts(QStringLiteral("a_b")));
    EXPECT_TRUE(RegexFormatter(QStringLiteral("^\\S+$")).accepts(QStringLiteral("abc")));
    EXPECT_FALSE(RegexFormatter(QStringLiteral("^\\S+$")).accepts(QStringLiteral("a\uFEFF")));
    EXPECT_TRUE(RegexFormatter(QStringLiteral("^[$0-9]*$")).accepts(QStringLiteral("$12")));
    EXPECT_TRUE(RegexFormatter(QStringLiteral("^\\$\\d+$")).accepts(QStringLiteral("$12")));
}

}  // namespace regex_formatter_test
}  // namespace
