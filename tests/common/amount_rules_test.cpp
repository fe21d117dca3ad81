// The money-entry rule of the deposit and withdrawal amounts, and exact comparison of amounts.
#include <gtest/gtest.h>

#include "common/amount_text.h"
#include "common/app_tool.h"
#include "common/input_format.h"

namespace {
namespace amount_rules_test {

TEST(InputFormat, KeepsDigitsAndOnePointWithTwoDecimals)
{
    struct Case {
        QString oldText;
        QString newText;
        QString kept;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("."), QStringLiteral("0.")},
        {QStringLiteral("5"), QStringLiteral(".5"), QStringLiteral("0.")},
        {QStringLiteral("12"), QStringLiteral("12."), QStringLiteral("12.")},
        {QStringLiteral("12."), QStringLiteral("12.."), QStringLiteral("12.")},
        {QStringLiteral("1.2"), QStringLiteral("1..2"), QStringLiteral("1.")},
        {QStringLiteral("12.34"), QStringLiteral("12.345"), QStringLiteral("12.34")},
        {QStringLiteral("1,234.5"), QStringLiteral("1,234.56"), QStringLiteral("1234.56")},
        {QString(), QStringLiteral("a1b2"), QStringLiteral("12")},
        {QStringLiteral("123456"), QStringLiteral("1234567"), QStringLiteral("1234567")},
        // Refused edits keep the old text as it stood, separators and all.
        {QStringLiteral("1,234.56"), QStringLiteral("1,234.567"), QStringLiteral("1,234.56")},
        {QStringLiteral("1.5"), QStringLiteral("1.5.55"), QStringLiteral("1.5")},
        // Signs, blanks, full-width digits and letters all go; deleting everything leaves nothing.
        {QString(), QStringLiteral("-12 3"), QStringLiteral("123")},
        {QString(), QStringLiteral("１２3"), QStringLiteral("3")},
        {QStringLiteral("7"), QString(), QString()},
        {QStringLiteral("1.23"), QStringLiteral("1.2.3"), QStringLiteral("1.23")},
        {QString(), QStringLiteral("0.10"), QStringLiteral("0.10")},
        // No length limit of its own.
        {QString(), QStringLiteral("123456789012345678901234567890"), QStringLiteral("123456789012345678901234567890")},
    };
    for (const Case& c : cases) {
        const TextEditingValue before = TextEditingValue::withCaret(c.oldText, 0);
        const TextEditingValue proposed = TextEditingValue::withCaret(c.newText, 1);
        const TextEditingValue kept = InputFormat::formatEditUpdate(before, proposed);
        EXPECT_EQ(kept.text, c.kept) << c.oldText.toStdString() << " -> " << c.newText.toStdString();
        EXPECT_EQ(kept.selectionBase, c.kept.size()) << c.newText.toStdString();
        EXPECT_EQ(kept.selectionExtent, c.kept.size()) << c.newText.toStdString();
    }
}

TEST(InputFormat, ShownWithSeparatorsAfterEveryEdit)
{
    // The field shows what the change handler makes of the kept text; the next edit drops the
    // separators again.
    QString shown;
    for (const QChar ch : QStringLiteral("1234567.8")) {
        const TextEditingValue kept =
            InputFormat::formatEditUpdate(TextEditingValue::withCaret(shown, int(shown.size())),
                                          TextEditingValue::withCaret(shown + ch, int(shown.size()) + 1));
        shown = AppTool::formatMoney(kept.text);
    }
    EXPECT_EQ(shown, QStringLiteral("1,234,567.8"));
    EXPECT_EQ(AppTool::formatMoney(QStringLiteral("1234567")), QStringLiteral("1,234,567"));
}

TEST(AmountText, ComparesExactlyAtAnyLength)
{
    struct Case {
        QString a;
        QString b;
        std::optional<int> order;
    };
    const Case cases[] = {
        {QStringLiteral("12345.6"), QStringLiteral("12,345.60"), 0},
        {QStringLiteral("12345.61"), QStringLiteral("12,345.60"), 1},
        {QStringLiteral("12345.59"), QStringLiteral("12,345.60"), -1},
        {QStringLiteral("0.1"), QStringLiteral("0.10"), 0},
        // Both sides differ by one cent in the last place where a double has no cents left.
        {QStringLiteral("90071992547409.93"), QStringLiteral("90071992547409.92"), 1},
        {QStringLiteral("12345678901234567890.01"), QStringLiteral("12345678901234567890"), 1},
        {QStringLiteral("007"), QStringLiteral("7."), 0},
        {QStringLiteral("-0.00"), QStringLiteral("0"), 0},
        {QStringLiteral("-1,000.00"), QStringLiteral("-999.99"), -1},
        {QStringLiteral("-0.01"), QStringLiteral("0"), -1},
        {QStringLiteral("1"), QStringLiteral("-1"), 1},
        {QStringLiteral(".5"), QStringLiteral("0.5"), 0},
        {QStringLiteral("."), QStringLiteral("0"), std::nullopt},
        {QStringLiteral("--"), QStringLiteral("0"), std::nullopt},
        {QStringLiteral("1e3"), QStringLiteral("0"), std::nullopt},
        {QString(), QStringLiteral("0"), std::nullopt},
        {QStringLiteral("1.2.3"), QStringLiteral("0"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmountText::compare(c.a, c.b), c.order) << c.a.toStdString() << " vs " << c.b.toStdString();
        if (c.order) {
            EXPECT_EQ(AmountText::compare(c.b, c.a), -*c.order) << c.b.toStdString() << " vs " << c.a.toStdString();
        }
    }
    EXPECT_EQ(AmountText::sign(QStringLiteral("-3.50")), -1);
    EXPECT_EQ(AmountText::sign(QStringLiteral("0.00")), 0);
    EXPECT_EQ(AmountText::sign(QStringLiteral("0.01")), 1);
}

TEST(AmountText, PlainDropsSeparatorsThenTrims)
{
    // What the fields check is what they send: white space that stood before a separator is
    // trimmed with the rest, and white space inside an amount leaves no amount.
    struct Case {
        QString typed;
        QString plain;
        std::optional<int> sign;
    };
    const Case cases[] = {
        {QStringLiteral(" 1,234.50 "), QStringLiteral("1234.50"), 1},
        {QStringLiteral("1\r,"), QStringLiteral("1"), 1},
        {QStringLiteral("1 ,"), QStringLiteral("1"), 1},
        {QStringLiteral(",\t2,000"), QStringLiteral("2000"), 1},
        {QStringLiteral("1\n,\n"), QStringLiteral("1"), 1},
        {QStringLiteral("1 ,000"), QStringLiteral("1 000"), std::nullopt},
        {QStringLiteral("1\r,5"), QStringLiteral("1\r5"), std::nullopt},
        {QStringLiteral(" , "), QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmountText::plain(c.typed), c.plain) << c.typed.toStdString();
        EXPECT_EQ(AmountText::sign(c.typed), c.sign) << c.typed.toStdString();
    }
}

}  // namespace amount_rules_test
}  // namespace
