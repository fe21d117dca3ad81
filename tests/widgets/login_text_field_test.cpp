// The underlined text field of the login forms, offscreen: it refuses white space as a whole edit
// and shows the values its host gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "common/controls/login_colors.h"
#include "common/text_editing_controller.h"
#include "support/recording_overlay.h"
#include "support/screenshot.h"
#include "support/test_support.h"
#include "utils/translation/translator.h"
#include "widgets/ob_login_text_field.h"

namespace {
namespace login_text_field_test {

class LoginTextField : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        Overlay::install(&overlay);
    }
    void TearDown() override
    {
        Overlay::install(nullptr);
        drainEvents();
    }

    // Types text as keys; characters beyond ASCII arrive as an input method commits them.
    static void type(QWidget* widget, const QString& text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80 && ch.isPrint())
                QTest::keyClick(widget, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    RecordingOverlay overlay;
};


TEST_F(LoginTextField, TypedAndPastedWhiteSpaceLeavesTheFieldAsItWas)
{
    QWidget host;
    auto* controller = new TextEditingController(&host);
    auto* field = new OBLoginTextField(controller, QStringLiteral("请输入电子邮箱"), false, {}, &host);
    host.show();
    field->field()->setFocus();
    QLineEdit* edit = field->field();

    type(edit, QStringLiteral("demo"));
    ASSERT_EQ(controller->text(), QStringLiteral("demo"));
    edit->setCursorPosition(2);
    const char16_t refused[] = {u' ', u'\u00A0', u'\u2003', u'\u3000', u'\uFEFF', u'\u2028'};
    for (const char16_t space : refused) {
        type(edit, QString(QChar{space}));
        EXPECT_EQ(edit->text(), QStringLiteral("demo")) << int(space);
        EXPECT_EQ(edit->cursorPosition(), 2) << int(space);
        EXPECT_EQ(controller->text(), QStringLiteral("demo"));
    }
    QTest::keyClick(edit, Qt::Key_Tab);  // a tab key never types into the field
    EXPECT_EQ(edit->text(), QStringLiteral("demo"));

    // A paste with one space inside inserts nothing and keeps the selection.
    edit->setFocus();
    edit->setSelection(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("x y"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("demo"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("em"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    // A paste without white space replaces the selection.
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("dxyo"));
    EXPECT_EQ(controller->text(), QStringLiteral("dxyo"));
    EXPECT_EQ(controller->value().selectionExtent, 3);

    // Deleting every character leaves the empty value.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(controller->value(), TextEditingValue{});
}

TEST_F(LoginTextField, AHostTextWithASpaceStaysUntilAnEditRemovesIt)
{
    QWidget host;
    auto* controller = new TextEditingController(&host);
    auto* field = new OBLoginTextField(controller, QString(), false, {}, &host);
    host.show();
    controller->setText(QStringLiteral("a b"));
    QLineEdit* edit = field->field();
    EXPECT_EQ(edit->text(), QStringLiteral("a b"));
    edit->setFocus();
    edit->end(false);
    type(edit, QStringLiteral("c"));
    EXPECT_EQ(edit->text(), QStringLiteral("a b"));
    EXPECT_EQ(controller->text(), QStringLiteral("a b"));
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(controller->text(), QStringLiteral("ab"));
}

TEST_F(LoginTextField, TheFieldShowsItsValues)
{
    QWidget host;
    auto* controller = new TextEditingController(&host);
    int seeTaps = 0;
    int submits = 0;
    OBLoginTextFieldOptions options;
    options.isError = true;
    options.isPasswordSee = true;
    options.onPasswordSee = [&] { ++seeTaps; };
    options.onSubmit = [&] { ++submits; };
    auto* password = new OBLoginTextField(controller, QStringLiteral("请输入登录密码"), true, options, &host);
    OBLoginTextFieldOptions clearable;
    clearable.needDeleteIcon = true;
    auto* email = new OBLoginTextField(new TextEditingController(&host), QString(), false, clearable, &host);
    auto* plain = new OBLoginTextField(new TextEditingController(&host), QString(), false, {}, &host);
    email->move(0, 60);
    plain->move(0, 120);
    host.resize(240, 180);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(password->width(), 220);

    // Hidden text: dots and the closed eye; the error underline only while the focus is elsewhere.
    controller->setText(QStringLiteral("Demo#2026"));
    EXPECT_EQ(password->field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->suffixIcon(), OBLoginTextField::SuffixIcon::EyeClosed);
    plain->field()->setFocus();
    EXPECT_EQ(password->underlineColor(), LoginColors::underlineError().resolve());
    password->field()->setFocus();
    EXPECT_EQ(password->underlineColor(), LoginColors::underlineFocus().resolve());
    // The eye reports the tap; only the host flips the value.
    QTest::mouseClick(password->findChild<QWidget*>(QStringLiteral("login_field_eye_closed")), Qt::LeftButton);
    EXPECT_EQ(seeTaps, 1);
    EXPECT_EQ(password->suffixIcon(), OBLoginTextField::SuffixIcon::EyeClosed);
    password->setPasswordSee(false);
    EXPECT_EQ(password->field()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(password->suffixIcon(), OBLoginTextField::SuffixIcon::EyeOpen);
    QTest::keyClick(password->field(), Qt::Key_Return);
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(password->hasFocus() || password->field()->hasFocus());

    // The clear icon shows while its field has the focus, and empties the field.
    EXPECT_EQ(email->suffixIcon(), OBLoginTextField::SuffixIcon::None);
    email->field()->setFocus();
    type(email->field(), QStringLiteral("x@y.io"));
    EXPECT_EQ(email->suffixIcon(), OBLoginTextField::SuffixIcon::Clear);
    QTest::mouseClick(email->findChild<QWidget*>(QStringLiteral("login_field_clear")), Qt::LeftButton);
    EXPECT_TRUE(email->controller()->text().isEmpty());
    EXPECT_TRUE(email->field()->text().isEmpty());
    // Enter without a submit callback does nothing; a plain field has no icon and a grey line.
    QTest::keyClick(email->field(), Qt::Key_Return);
    EXPECT_EQ(plain->suffixIcon(), OBLoginTextField::SuffixIcon::None);
    EXPECT_EQ(plain->underlineColor(), LoginColors::underline().resolve());

    // A disabled field takes no keys; the host still sets its text.
    plain->setEnable(false);
    type(plain->field(), QStringLiteral("123"));
    EXPECT_TRUE(plain->field()->text().isEmpty());
    plain->controller()->setText(QStringLiteral("80012345"));
    EXPECT_EQ(plain->field()->text(), QStringLiteral("80012345"));
    saveScreenshot(&host, QStringLiteral("login_text_fields"));
}

}  // namespace login_text_field_test
}  // namespace
