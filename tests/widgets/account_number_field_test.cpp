// The account-number box shared by the card forms: digits only, leading zeros kept, no point,
// at most twenty digits, whether typed or pasted; and nothing of the number on the console.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "common/controls/control_colors.h"
#include "common/text_editing_controller.h"
#include "controls_fixture.h"
#include "support/test_support.h"
#include "widgets/account_number_field.h"

namespace {
namespace account_number_field_test {

using AccountNumberFieldTest = ControlsTest;

// Typed text goes in first and the pasted text follows at the caret, so a row can mix both. The
// limit cuts a paste short instead of refusing it: after nineteen digits, "0123" adds only its
// "0".
TEST_F(AccountNumberFieldTest, KeepsDigitsOnlyWhetherTypedOrPasted)
{
    struct Case {
        const char* typed;
        const char* pasted;
        const char* kept;
    };
    const Case cases[] = {
        {"0012345", "", "0012345"},
        {"0", "", "0"},
        {"00.5", "", "005"},
        {".", "", ""},
        {"12ab-34 56", "", "123456"},
        {"", "0123-4567 8901", "012345678901"},
        {"99", "x.0y", "990"},
        {"123456789012345678901234", "", "12345678901234567890"},
        {"1234567890123456789", "0123", "12345678901234567890"},
        {"", "１２３", ""},  // full-width digits are not ASCII digits
    };
    for (const Case& c : cases) {
        // Declared before the box, so it is destroyed after it and the controller outlives the
        // field that uses it.
        QObject owner;
        auto* controller = new TextEditingController(&owner);
        AccountNumberField box(ControlColors::detailsBorder(), controller, ControlColors::detailsText(),
                               ControlColors::detailsHint(), QStringLiteral("请输入银行账号"), QStringLiteral("银行账号"));
        box.show();
        box.field()->setFocus();
        ConsoleCapture console;
        type(box.field(), QString::fromLatin1(c.typed));
        if (*c.pasted)
            box.field()->insert(QString::fromUtf8(c.pasted));
        const QString kept = QString::fromLatin1(c.kept);
        EXPECT_EQ(box.field()->text(), kept) << c.typed << " + " << c.pasted;
        EXPECT_EQ(controller->text(), kept) << c.typed << " + " << c.pasted;
        // Every string contains the empty string, so a row that keeps nothing would fail this
        // check wrongly.
        if (!kept.isEmpty()) {
            EXPECT_FALSE(console.all().contains(kept)) << c.typed;
        }
    }
}

TEST_F(AccountNumberFieldTest, AFilledBoxTakesNoMoreAndTheCaretStaysWithItsDigit)
{
    QObject owner;
    auto* controller = new TextEditingController(&owner);
    AccountNumberField box(ControlColors::detailsBorder(), controller, ControlColors::detailsText(),
                           ControlColors::detailsHint(), QString(), QStringLiteral("银行账号"));
    box.show();
    box.field()->setFocus();
    type(box.field(), QStringLiteral("0123"));
    box.field()->setCursorPosition(1);
    // From caret position 1 the "a" is dropped without moving the caret, then "9" lands after the
    // "0" and the caret steps to 2.
    type(box.field(), QStringLiteral("a9"));
    EXPECT_EQ(controller->text(), QStringLiteral("09123"));
    EXPECT_EQ(box.field()->cursorPosition(), 2);
    // Five digits plus these fifteen zeros make exactly twenty.
    type(box.field(), QStringLiteral("000000000000000"));
    EXPECT_EQ(controller->text().size(), AccountNumberField::kMaxLength);
    type(box.field(), QStringLiteral("7"));
    EXPECT_EQ(controller->text().size(), AccountNumberField::kMaxLength);
    // No earlier input had a 7, so its absence shows that the extra digit did not push out another
    // one.
    EXPECT_FALSE(controller->text().contains(QLatin1Char('7')));
}

}  // namespace account_number_field_test
}  // namespace
