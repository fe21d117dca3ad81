/*
 * Checks two rules for typed text: a formatter that lets a number through, puts the previous value
 * back or builds a corrected one, and a watcher that reports after a text change whether all its
 * fields are filled. The formatter runs on a table of edits that share one previous value. The
 * watcher follows live controllers through a sequence of changes, so its reports are compared in
 * order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/ob_text_field_change.h"
#include "common/precision_limit_formatter.h"
#include "common/text_editing_controller.h"
#include "support/test_support.h"

namespace {
namespace input_rules_test {

TEST(PrecisionLimitFormatter, KeepsNumbersWithinTheirDecimals)
{
    const TextEditingValue previous = TextEditingValue::withCaret(QStringLiteral("1"), 1);
    enum class Outcome {
        Accepted,
        Previous,
        Replaced,
    };
    struct Case {
        int decimals;
        QString proposed;
        Outcome outcome;
        // Text and caret count only for Replaced; the other two outcomes are compared with a whole
        // value.
        QString text = QString();
        int caret = -1;
    };
    const Case cases[] = {
        {2, QStringLiteral("."), Outcome::Replaced, QStringLiteral("0."), 2},
        {2, QStringLiteral(".5"), Outcome::Replaced, QStringLiteral("0."), 2},
        {2, QString(), Outcome::Replaced, QString(), -1},
        {2, QStringLiteral("01"), Outcome::Replaced, QStringLiteral("0"), 1},
        {2, QStringLiteral("00"), Outcome::Replaced, QStringLiteral("0"), 1},
        {2, QStringLiteral("0.123"), Outcome::Previous},
        {2, QStringLiteral("1.2.3"), Outcome::Previous},
        {2, QStringLiteral("12.34"), Outcome::Accepted},
        {2, QStringLiteral("0.1"), Outcome::Accepted},
        {2, QStringLiteral("12."), Outcome::Accepted},
        {2, QStringLiteral("abc"), Outcome::Previous},
        {0, QStringLiteral("0."), Outcome::Replaced, QStringLiteral("0"), 1},
        {0, QStringLiteral("0"), Outcome::Replaced, QStringLiteral("0"), 1},
        {0, QStringLiteral("12."), Outcome::Accepted},
        {0, QStringLiteral("12.3"), Outcome::Previous},
        {0, QStringLiteral("120"), Outcome::Accepted},
    };
    for (const Case& c : cases) {
        // The point passes although the pattern names digits only: 12.34 is accepted with 2
        // decimals.
        const PrecisionLimitFormatter formatter(c.decimals, QStringLiteral("[0-9]"));
        const TextEditingValue proposed = TextEditingValue::withCaret(c.proposed, static_cast<int>(c.proposed.size()));
        // Capturing starts before the call, because formatting prints both values, whatever the
        // outcome.
        ConsoleCapture console;
        const TextEditingValue result = formatter.formatEditUpdate(previous, proposed);
        const std::string label = std::to_string(c.decimals) + " " + c.proposed.toStdString();
        switch (c.outcome) {
        case Outcome::Accepted:
            EXPECT_EQ(result, proposed) << label;
            break;
        case Outcome::Previous:
            EXPECT_EQ(result, previous) << label;
            break;
        case Outcome::Replaced:
            EXPECT_EQ(result.text, c.text) << label;
            EXPECT_EQ(result.selectionBase, c.caret) << label;
            EXPECT_EQ(result.selectionExtent, c.caret) << label;
            EXPECT_EQ(result.composingStart, -1) << label;
            break;
        }
        EXPECT_EQ(console.lines(), (QStringList{QStringLiteral("oldValue:1"), QStringLiteral("newValue:") + c.proposed}));
    }
}

TEST(OBTextFieldChange, ReportsWhetherEveryFieldIsFilled)
{
    QObject owner;
    auto* account = new TextEditingController(&owner);
    auto* password = new TextEditingController(&owner);
    auto* code = new TextEditingController(&owner);
    QList<bool> reports;
    const OBTextFieldChange watcher({account, password, code}, [&](bool complete) { reports.append(complete); });

    account->setText(QStringLiteral("user"));
    password->setText(QStringLiteral("secret"));
    code->setText(QStringLiteral("   "));
    code->setText(QStringLiteral(" 1234 "));
    password->setText(QString());
    password->setText(QStringLiteral("x"));
    // One report for each setText: three spaces count as empty, so the third is false; " 1234 "
    // makes the fourth true; clearing the password and filling it again gives the last two.
    EXPECT_EQ(reports, (QList<bool>{false, false, false, true, false, true}));

    // Deleting a child takes it off its parent, so `owner` does not delete it again. The watcher
    // then counts the deleted field as not filled: the last report was true, and the next change
    // gives false though account and password have text.
    delete code;
    account->setText(QStringLiteral("user2"));
    EXPECT_EQ(reports.last(), false);
}

}  // namespace input_rules_test
}  // namespace
