// A figure put into a number field at once: every way a user pastes meets the same rule (taken as
// it reads, or refused with a toast and the field as it was), and typing stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "common/controls/control_colors.h"
#include "common/controls/field_input_rule.h"
#include "common/controls/figure_carriage.h"
#include "common/text_editing_controller.h"
#include "controls_fixture.h"
#include "support/recording_overlay.h"
#include "support/test_support.h"
#include "widgets/my_alert_field_page.h"

namespace {
namespace figure_paste_test {

const ColorRef kQuantityOutline = ColorRef::key("#COLOR_4F535A_B9B9B9");
const ColorRef kQuantityInput = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kQuantityHint = ColorRef::key("#COLOR_67737D_A5ADB5");

class FigurePaste : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Overlay::install(&overlay);
    }
    void TearDown() override
    {
        Overlay::install(nullptr);
        QGuiApplication::clipboard()->clear();
        ControlsTest::TearDown();
    }

    // A number field (by default a quantity: whole numbers, sent as a number), shown and
    // focused, reporting its changes.
    std::unique_ptr<MyAlertFieldPage> quantityField(FigureCarriage carriage = FigureCarriage::Number, int decimals = 0,
                                                    int maxTextCount = 20)
    {
        MyAlertFieldOptions options;
        options.isNumber = true;
        options.isDecimal = decimals > 0;
        options.digitInt = decimals > 0 ? decimals : 2;
        options.maxTextCount = maxTextCount;
        options.carriage = carriage;
        options.onValueChanged = [this](const QString& text) { changes.append(text); };
        auto row = std::make_unique<MyAlertFieldPage>(kQuantityOutline, new TextEditingController(&owner), kQuantityInput, kQuantityHint,
                                                      QStringLiteral("请输入"), QStringLiteral("数量"), options);
        row->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(row.get()));
        row->field()->setFocus();
        return row;
    }

    QObject owner;
    RecordingOverlay overlay;
    QStringList changes;
};

// The entry of the field's own context menu that pastes: the one that shows the paste keys.
QAction* pasteEntry(QMenu* menu)
{
    const QString keys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(keys))
            return action;
    }
    return nullptr;
}

TEST_F(FigurePaste, EveryWayOfPastingMeetsTheSameRule)
{
    using Paste = std::function<void(QLineEdit*, const QString&)>;
    struct Way {
        const char* name;
        Paste paste;
    };
    const Way ways[] = {
        {"Ctrl+V",
         [](QLineEdit* field, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [](QLineEdit* field, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the menu's Paste",
         [](QLineEdit* field, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             const QPoint at = field->rect().center();
             QContextMenuEvent open(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
             QApplication::sendEvent(field, &open);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             QAction* paste = pasteEntry(menu);
             ASSERT_NE(paste, nullptr);
             ASSERT_TRUE(paste->isEnabled());
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
         }},
        {"a drop",
         [](QLineEdit* field, const QString& text) {
             QMimeData data;
             data.setText(text);
             const QPointF at = QRectF(field->rect()).center();
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(field, &enter);
             QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(field, &move);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(field, &drop);
         }},
        // X11's selection, pasted by the middle button where the platform has one.
        {"the middle button",
         [](QLineEdit* field, const QString& text) {
             QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
             QTest::mouseClick(field, Qt::MiddleButton, {}, field->rect().center());
         }},
    };
    const QString refusal = FieldInputRule::refusalText(FieldInputRule::Refusal::Malformed, 0);
    for (const Way& way : ways) {
        if (QLatin1String(way.name) == QLatin1String("the middle button")
            && !QGuiApplication::clipboard()->supportsSelection())
            continue;
        // "500.5" is no quantity: nothing changes, and the user is told.
        auto row = quantityField();
        QLineEdit* field = row->field();
        changes.clear();
        overlay.toasts.clear();
        ConsoleCapture quiet;
        way.paste(field, QStringLiteral("500.5"));
        drainEvents();
        EXPECT_EQ(field->text(), QString()) << way.name;
        EXPECT_TRUE(changes.isEmpty()) << way.name << ": " << changes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(overlay.toasts, QStringList{refusal}) << way.name;

        // "1,000" is one: taken without its separator, and heard once.
        way.paste(field, QStringLiteral("1,000"));
        drainEvents();
        EXPECT_EQ(field->text(), QStringLiteral("1000")) << way.name;
        EXPECT_EQ(changes, QStringList{QStringLiteral("1000")}) << way.name;
        EXPECT_EQ(overlay.toasts.size(), 1) << way.name;
    }
}

TEST_F(FigurePaste, APasteMeetsTheTextAroundItAndTypingStaysAsItWas)
{
    auto row = quantityField();
    QLineEdit* field = row->field();
    ConsoleCapture quiet;
    // Put in at the caret, between what stands there: "1" + "2,500" + "0".
    type(field, QStringLiteral("10"));
    field->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("2,500"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("125000"));
    EXPECT_EQ(field->cursorPosition(), 5);

    // Over a selection, which it replaces: the selection comes back with a refused one.
    field->setSelection(1, 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("-7"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("125000"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("2500"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" 77\n"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("1770"));

    // A well-formed figure that the field's rules would mend where it lands is refused as well:
    // "0" + "500" would become "0", not 500.
    field->selectAll();
    type(field, QStringLiteral("0"));
    overlay.toasts.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("500"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("0"));
    EXPECT_EQ(overlay.toasts.size(), 1);

    // Keys keep the field's typing rules, a point or a letter dropped without a word.
    field->selectAll();
    overlay.toasts.clear();
    type(field, QStringLiteral("5a.0"));
    EXPECT_EQ(field->text(), QStringLiteral("50"));
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

// A field of at most five digits: a paste past them is refused with the toast that says so, a key
// past them the same way (here one before the others, which would push the last out), and a
// longer figure the screen put in itself can still be shortened by the user.
TEST_F(FigurePaste, WhatTheScreenCannotHoldIsNeverTaken)
{
    auto row = quantityField(FigureCarriage::Number, 0, 5);
    QLineEdit* field = row->field();
    const QStringList tooLarge{FieldInputRule::refusalText(FieldInputRule::Refusal::TooLarge, 0)};
    ConsoleCapture quiet;
    QGuiApplication::clipboard()->setText(QStringLiteral("123,456"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(overlay.toasts, tooLarge);
    EXPECT_TRUE(changes.isEmpty());

    overlay.toasts.clear();
    type(field, QStringLiteral("12345"));
    changes.clear();
    field->setCursorPosition(0);
    type(field, QStringLiteral("9"));
    EXPECT_EQ(field->text(), QStringLiteral("12345"));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(overlay.toasts, tooLarge);

    field->setText(QStringLiteral("1234567"));
    field->setCursorPosition(7);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("123456"));
    EXPECT_EQ(changes, QStringList{QStringLiteral("123456")});
}

// A field whose request carries it as a number takes only what a number of its kind carries: a
// quantity within 64 bits, an amount a double reads back as it is; typed or pasted, past that is
// refused. One carried as text takes any figure within its length. Nor does the field's own
// length limit cut a paste before it is judged.
TEST_F(FigurePaste, AFieldHoldsWhatItsRequestCarries)
{
    using R = FieldInputRule::Refusal;
    constexpr FigureCarriage kNumber = FigureCarriage::Number;
    constexpr FigureCarriage kText = FigureCarriage::Text;
    struct Case {
        FigureCarriage carriage;
        int decimals;
        int maxTextCount;
        QString typed;    // key by key
        QString pasted;   // then pasted at the caret
        QString shown;    // what the field shows then
        std::optional<R> refusal;
    };
    // The field would cut this at 32,767 characters to a "5" with blanks, which reads as 5.
    const QString cutToAFigure = QStringLiteral("5") + QString(32766, QLatin1Char(' ')) + QStringLiteral("-");
    const Case cases[] = {
        {kNumber, 0, 20, {}, QStringLiteral("9223372036854775807"), QStringLiteral("9223372036854775807"), {}},
        {kNumber, 0, 20, {}, QStringLiteral("9,223,372,036,854,775,808"), {}, R::TooLarge},
        {kNumber, 0, 20, QStringLiteral("922337203685477580"), QStringLiteral("8"), QStringLiteral("922337203685477580"), R::TooLarge},
        {kNumber, 2, 20, {}, QStringLiteral("999999999999999.99"), {}, R::TooLarge},  // a double reads 1000000000000000
        {kNumber, 2, 20, QString(15, QLatin1Char('9')), QStringLiteral("9"), QString(15, QLatin1Char('9')), R::TooLarge},
        {kNumber, 2, 20, {}, QStringLiteral("1234567890123.45"), QStringLiteral("1234567890123.45"), {}},
        {kNumber, 2, -1, {}, cutToAFigure, {}, R::Malformed},
        {kText, 0, 20, {}, QStringLiteral("9,223,372,036,854,775,808"), QStringLiteral("9223372036854775808"), {}},
        {kText, 2, 20, {}, QStringLiteral("999999999999999.99"), QStringLiteral("999999999999999.99"), {}},
        {kText, 2, 20, QString(15, QLatin1Char('9')), QStringLiteral("9"), QString(16, QLatin1Char('9')), {}},
        {kText, 2, 20, {}, QString(21, QLatin1Char('1')), {}, R::TooLarge},
    };
    for (const Case& c : cases) {
        const std::string what = c.typed.toStdString() + " <- " + c.pasted.left(30).toStdString();
        auto row = quantityField(c.carriage, c.decimals, c.maxTextCount);
        QLineEdit* field = row->field();
        ConsoleCapture quiet;
        type(field, c.typed);
        overlay.toasts.clear();
        // One character is a key; more are pasted.
        if (c.pasted.size() == 1) {
            type(field, c.pasted);
        } else {
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        drainEvents();
        EXPECT_EQ(field->text(), c.shown) << what;
        const QStringList toasts = c.refusal ? QStringList{FieldInputRule::refusalText(*c.refusal, c.decimals)} : QStringList{};
        EXPECT_EQ(overlay.toasts, toasts) << what;
    }
}

TEST_F(FigurePaste, EachRefusalReadsInBothLanguages)
{
    using R = FieldInputRule::Refusal;
    EXPECT_EQ(FieldInputRule::refusalText(R::Malformed, 0), QStringLiteral("粘贴的内容未填入：请粘贴不带正负号和小数的整数"));
    EXPECT_EQ(FieldInputRule::refusalText(R::Malformed, 3), QStringLiteral("粘贴的内容未填入：请粘贴不带正负号、最多3位小数的数字"));
    EXPECT_EQ(FieldInputRule::refusalText(R::TooLarge, 2), QStringLiteral("数字超出此栏可填入的范围，未填入"));
    switchTo(false, true);
    EXPECT_EQ(FieldInputRule::refusalText(R::Malformed, 0),
              QStringLiteral("The pasted text was not entered: paste a whole number, without a sign or decimals."));
    EXPECT_EQ(FieldInputRule::refusalText(R::Malformed, 2),
              QStringLiteral("The pasted text was not entered: paste a number without a sign, with at most 2 decimals."));
    EXPECT_EQ(FieldInputRule::refusalText(R::TooLarge, 0), QStringLiteral("The number is too large for this field and was not entered."));
}

}  // namespace figure_paste_test
}  // namespace
