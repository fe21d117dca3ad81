// The form rows of the pop-up forms: typing rules, the disabled state, the pick field, the
// read-only row and the details box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "common/controls/control_colors.h"
#include "common/text_editing_controller.h"
#include "controls_fixture.h"
#include "support/test_support.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_bank_other_page.h"

namespace {
namespace form_fields_test {

// The outline checks further down expect 0xFF4F535A for a row at rest, the first of the two
// colours written in this key, so they depend on that one being in force when a test starts.
const ColorRef kOutline = ColorRef::key("#COLOR_4F535A_B9B9B9");
const ColorRef kInput = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kHint = ColorRef::key("#COLOR_67737D_A5ADB5");

using FormFields = ControlsTest;

// Types `keys` one by one into a fresh field with `options`; returns what the controller holds.
QString typeInto(MyAlertFieldOptions options, const QString& keys, QStringList* changes = nullptr)
{
    // Declared before the row, so it is destroyed after it: the controller, a child of this
    // object, outlives the field that uses it. The returned text is copied out before either goes.
    QObject owner;
    auto* controller = new TextEditingController(&owner);
    // With no list given, a callback the caller put in the options stays. Options are taken by
    // value, so the caller's own copy does not get this one.
    if (changes)
        options.onValueChanged = [changes](const QString& text) { changes->append(text); };
    MyAlertFieldPage row(kOutline, controller, kInput, kHint, QStringLiteral("请输入金额"), QStringLiteral("金额"),
                         options);
    row.show();
    row.field()->setFocus();
    ConsoleCapture quiet;
    ControlsTest::type(row.field(), keys);
    // Field and controller must agree after the last key, so a caller that checks the returned
    // text has checked what is shown as well.
    EXPECT_EQ(row.field()->text(), controller->text()) << keys.toStdString();
    return controller->text();
}

TEST_F(FormFields, TextFieldKeepsOnlyWhatItsRulesAllow)
{
    struct Case {
        const char* what;
        bool isNumber;
        bool isDecimal;
        int digitInt;
        QString keys;
        QString kept;
    };
    // Keys are judged one at a time against what is already held. For "12.5.6" the second point is
    // dropped and the 6 lands as the second decimal, giving "12.56". For "007" the first 0 stays
    // and both later keys are refused. The plain text case sets a decimal rule too, which must
    // have no effect while isNumber is false.
    const Case cases[] = {
        {"whole number drops points and letters", true, false, 2, "12.5ab3", "1253"},
        {"decimal keeps digits and one point", true, true, 2, "12.5.6", "12.56"},
        {"decimal stops at its places", true, true, 2, "3.14159", "3.14"},
        {"a leading point becomes 0.", true, true, 2, ".5", "0.5"},
        {"no double leading zero", true, true, 2, "007", "0"},
        {"plain text takes anything", false, true, 2, "Room 8/F, 中环", "Room 8/F, 中环"},
        {"the 21st character is refused", false, true, 2, "abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},
    };
    for (const Case& c : cases) {
        // The length limit is left at its default, which the last case relies on: "t" is the 20th
        // letter and is kept, "u" is the 21st and is not.
        MyAlertFieldOptions options;
        options.isNumber = c.isNumber;
        options.isDecimal = c.isDecimal;
        options.digitInt = c.digitInt;
        EXPECT_EQ(typeInto(options, c.keys), c.kept) << c.what;
    }
}

TEST_F(FormFields, TextFieldReportsEachChangeAndFollowsItsController)
{
    QStringList changes;
    MyAlertFieldOptions options;
    options.isNumber = true;
    typeInto(options, QStringLiteral("1x2"), &changes);
    // The refused "x" is no change.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("1"), QStringLiteral("12")}));

    QObject owner;
    auto* controller = new TextEditingController(&owner);
    MyAlertFieldOptions unit;
    unit.isSuffer = true;
    MyAlertFieldPage row(kOutline, controller, kInput, kHint, QStringLiteral("请输入"), QStringLiteral("金额"), unit);
    row.show();
    // Text set from the program must reach the field; typeInto covers the other direction, from
    // keys to controller.
    controller->setText(QStringLiteral("88.00"));
    EXPECT_EQ(row.field()->text(), QStringLiteral("88.00"));
    auto* label = row.findChild<QLabel*>(QStringLiteral("field_unit"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("HKD"));
    EXPECT_EQ(label->width(), 40);
}

TEST_F(FormFields, DisabledTextFieldTakesNoTypingNoTapAndShowsItsOutline)
{
    QObject owner;
    auto* controller = new TextEditingController(&owner);
    int taps = 0;
    MyAlertFieldOptions options;
    options.isCanEdit = false;
    options.onTapBlock = [&] { ++taps; };
    MyAlertFieldPage row(kOutline, controller, kInput, kHint, QStringLiteral("请输入"), QStringLiteral("金额"), options);
    row.show();
    // The keys are sent straight to the field, whether it has the focus or not, so it is the
    // disabled state that has to turn them away.
    QTest::keyClicks(row.field(), QStringLiteral("12"));
    click(row.field());
    EXPECT_TRUE(controller->text().isEmpty());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(row.outlineColor().rgba(), 0xFF323436u);

    MyAlertFieldOptions editable;
    // Both rows count into the same variable. It is still 0 after the disabled row, so the 1
    // expected below can only come from this one.
    editable.onTapBlock = [&] { ++taps; };
    MyAlertFieldPage open(kOutline, controller, kInput, kHint, QStringLiteral("请输入"), QStringLiteral("金额"), editable);
    open.show();
    EXPECT_EQ(open.outlineColor().rgba(), 0xFF4F535Au);
    click(open.field());
    EXPECT_EQ(taps, 1);
    // A widget has the keyboard focus only while its window is active. Without this wait, setFocus
    // could come too early and the outline would keep its resting colour.
    open.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&open));
    open.field()->setFocus();
    EXPECT_EQ(open.outlineColor().rgba(), 0xFFC29B46u);
    // The row is as high as the field, the label box 76 wide after a margin of 20.
    EXPECT_EQ(open.height(), 28);
    EXPECT_EQ(open.fieldRect(), QRect(96, 0, 220, 28));
}

TEST_F(FormFields, PickFieldShowsItsPlaceholderArrowAndTakesTapsOnlyWhenItCan)
{
    int taps = 0;
    const ColorRef border = ColorRef::key("#COLOR_4F535A_B9B9B9");
    const ColorRef placeholder = ColorRef::key("#COLOR_67737D_A5ADB5");
    MyAlertButtonPage pick([&] { ++taps; }, border, kInput, placeholder, QString(), ControlColors::fieldLabel(),
                           QStringLiteral("币种"));
    pick.show();
    EXPECT_EQ(pick.shownText(), QStringLiteral("请选择"));
    EXPECT_TRUE(pick.showsArrow());
    EXPECT_EQ(pick.fieldBox()->cursor().shape(), Qt::PointingHandCursor);
    click(pick.fieldBox());
    pick.setFocus();
    QTest::keyClick(&pick, Qt::Key_Down);
    // One tap from the click and one from the Down key, so the field can be opened from the
    // keyboard as well.
    EXPECT_EQ(taps, 2);
    // The pick list goes right under the field.
    EXPECT_EQ(pick.fieldRectInWindow(), QRectF(96, 0, 220, 26));

    switchTo(false, true);
    // The placeholder follows the language on a field that already exists; it is not fixed when
    // the field is built.
    EXPECT_EQ(pick.shownText(), QStringLiteral("Please select"));

    MyAlertButtonOptions fixed;
    fixed.canClick = false;
    MyAlertButtonPage locked([&] { ++taps; }, border, kInput, placeholder, QStringLiteral("HKD"),
                             ControlColors::fieldLabel(), QString(), fixed);
    locked.show();
    EXPECT_FALSE(locked.showsArrow());
    EXPECT_EQ(locked.shownText(), QStringLiteral("HKD"));
    click(locked.fieldBox());
    // Still the two taps of the first field: the locked one shares the counter and adds nothing.
    EXPECT_EQ(taps, 2);
    // Without a label the field starts right after the margin.
    EXPECT_EQ(locked.fieldBox()->x(), 20);
    // An empty label makes no label widget at all, not a hidden one.
    EXPECT_FALSE(locked.findChild<QLabel*>(QStringLiteral("field_label")));
}

TEST_F(FormFields, ReadOnlyRowShowsItsValueWithOrWithoutOutline)
{
    FieldDisablePage row(kInput, QStringLiteral("CHAN TAI MAN"), ControlColors::fieldLabel(), QStringLiteral("户名"));
    row.resize(400, 28);
    row.show();
    EXPECT_EQ(row.fieldRect(), QRect(100, 0, 220, 28));
    const QImage framed = row.grab().toImage();
    // The field spans x 100 to 319, so x = 200 on its top row is on the outline and well away from
    // the corners. The image is read in device pixels, so this position assumes a scale of 1.
    EXPECT_EQ(framed.pixel(200, 0), 0xFF292D32u);

    FieldDisableOptions bare;
    bare.isBorder = false;
    FieldDisablePage plain(kInput, QStringLiteral("x"), ControlColors::fieldLabel(), QStringLiteral("户名"), bare);
    plain.resize(400, 28);
    plain.show();
    // Same size and same pixel as above, so the outline is what makes the difference.
    EXPECT_NE(plain.grab().toImage().pixel(200, 0), 0xFF292D32u);
}

TEST_F(FormFields, DetailsBoxRefusesThe301stCharacterAndGrowsToAtMostEightLines)
{
    QObject owner;
    auto* controller = new TextEditingController(&owner);
    QStringList changes;
    int labelTaps = 0;
    int boxTaps = 0;
    MyBankOtherPage details(controller, [&] { ++labelTaps; }, false, [&] { ++boxTaps; },
                            [&](const QString& text) { changes.append(text); });
    details.show();
    drainEvents();
    EXPECT_EQ(details.height(), 150);
    // Measured while the box is empty and its layout has settled, as the base for the growth check
    // after the long text.
    const int oneLine = details.editor()->height();

    details.editor()->setFocus();
    QTest::keyClicks(details.editor(), QString(299, QLatin1Char('a')));
    EXPECT_EQ(controller->text().size(), 299);
    // Of these two keys "b" is the 300th character and "c" the 301st, so the text must end in
    // "ab".
    QTest::keyClicks(details.editor(), QStringLiteral("bc"));
    EXPECT_EQ(controller->text().size(), 300);
    EXPECT_TRUE(controller->text().endsWith(QStringLiteral("ab")));
    EXPECT_EQ(details.editor()->toPlainText(), controller->text());
    EXPECT_EQ(changes.last().size(), 300);
    // Kept to show that a refused key is not reported as a change either.
    const qsizetype reports = changes.size();
    QTest::keyClick(details.editor(), Qt::Key_Return);  // a new line would be the 301st character
    EXPECT_EQ(controller->text().size(), 300);
    EXPECT_EQ(changes.size(), reports);

    // A long text: taller than one line, never more than eight lines shown at a time.
    drainEvents();
    EXPECT_GT(details.editor()->height(), oneLine);
    EXPECT_LE(details.visibleLines(), MyBankOtherPage::maxVisibleLines);

    click(details.findChild<QWidget*>(QStringLiteral("details_label_box")));
    // A text edit gets its mouse events on its viewport, so the click goes there and not to the
    // editor itself.
    click(details.editor()->viewport());
    EXPECT_EQ(labelTaps, 1);
    EXPECT_EQ(boxTaps, 1);
    EXPECT_EQ(details.outlineColor().rgba(), 0xFF4F535Au);
    // Here the highlight is switched on by the caller. The box has already been clicked and still
    // shows its resting outline, unlike the text field, which changes colour with the focus.
    details.setHighlight(true);
    EXPECT_EQ(details.outlineColor().rgba(), 0xFFC29B46u);

    // Enter starts a new line; Tab moves on.
    controller->setText(QStringLiteral("a"));
    // The cursor has to stand after the "a": from the start, Return would give a new line followed
    // by "a".
    details.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(details.editor(), Qt::Key_Return);
    EXPECT_EQ(controller->text(), QStringLiteral("a\n"));
    EXPECT_TRUE(details.editor()->tabChangesFocus());
}

}  // namespace form_fields_test
}  // namespace
