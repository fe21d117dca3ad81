// The rules of the shared controls that do not need a widget: the icon button's images, the
// form fields' input rules, the pop-up placement, the radio tap rule and the switch items.
#include <gtest/gtest.h>

#include <QStringList>

#include "common/color/theme_utils.h"
#include "common/controls/btn_info.h"
#include "common/controls/button_switch_options.h"
#include "common/controls/color_ref.h"
#include "common/controls/field_input_rule.h"
#include "common/controls/icon_button_state.h"
#include "common/controls/pop_placement.h"
#include "common/controls/radio_tap_rule.h"
#include "common/controls/switch_item_style.h"
#include "support/test_support.h"
#include "utils/shared_prefs/sp_util.h"

namespace {
namespace controls_rules_test {

// Gives each of the four image slots its own file name, so a check can tell from the name alone
// which slot was picked. The default title is a null QString, which the tooltip test uses as its
// case of no title.
BtnInfo refreshInfo(bool selected, const QString& title = QString())
{
    BtnInfo info;
    info.title = title;
    info.image = QStringLiteral("n.png");
    info.hoverImage = QStringLiteral("h.png");
    info.selectedImage = QStringLiteral("s.png");
    info.selectedHoverImage = QStringLiteral("sh.png");
    info.selected = selected;
    return info;
}

// The image follows from two things: the selection, read from the info passed with each call, and
// whether an enter was the last call. One state object goes through all four pairings, so each
// expectation depends on the events before it.
TEST(IconButtonState, ShowsTheImageOfSelectionAndPointer)
{
    BtnInfo info = refreshInfo(false);
    IconButtonState state(info);
    EXPECT_EQ(state.shownImage(), QStringLiteral("n.png"));
    state.enter(info);
    EXPECT_EQ(state.shownImage(), QStringLiteral("h.png"));

    // The owner flips `selected` on a tap and rebuilds while the pointer is still over the button:
    // the outside image of the new state shows until the pointer enters again.
    info.selected = true;
    state.rebuild(info);
    EXPECT_EQ(state.shownImage(), QStringLiteral("s.png"));
    state.leave(info);
    EXPECT_EQ(state.shownImage(), QStringLiteral("s.png"));
    state.enter(info);
    EXPECT_EQ(state.shownImage(), QStringLiteral("sh.png"));

    // `selected` is read at each event, not at the last rebuild.
    info.selected = false;
    state.leave(info);
    EXPECT_EQ(state.shownImage(), QStringLiteral("n.png"));
}

TEST(IconButtonState, FallsBackWhenAnImageIsMissingAndTooltipsOnlyATitle)
{
    BtnInfo bare;
    bare.image = QStringLiteral("n.png");
    bare.selected = true;
    IconButtonState state(bare);
    EXPECT_EQ(state.shownImage(), QStringLiteral("n.png"));
    state.enter(bare);
    EXPECT_EQ(state.shownImage(), QStringLiteral("n.png"));

    BtnInfo noSelectedHover = refreshInfo(true);
    // The fallback keeps to the selection: without sh.png the selected button shows s.png under
    // the pointer, not h.png, although that one is set.
    noSelectedHover.selectedHoverImage.clear();
    // The state was built from `bare`, yet the images come from the info given here.
    state.enter(noSelectedHover);
    EXPECT_EQ(state.shownImage(), QStringLiteral("s.png"));

    EXPECT_TRUE(IconButtonState::tooltip(refreshInfo(false)).isEmpty());
    // QString("") is empty but not null, so this is a different case from the null title above;
    // neither gives a tooltip.
    EXPECT_TRUE(IconButtonState::tooltip(refreshInfo(false, QString(""))).isEmpty());
    EXPECT_EQ(IconButtonState::tooltip(refreshInfo(false, QStringLiteral("刷新"))), QStringLiteral("刷新"));
}

TEST(FieldInputRule, AppliesLengthCharacterAndPrecisionRulesInOrder)
{
    struct Case {
        const char* what;
        // With isNumber false the isDecimal flag has no effect: the plain text row sets it and
        // still keeps "ab.-x中".
        bool isNumber;
        bool isDecimal;
        int maxTextCount;
        // Digits allowed after the point: 2 refuses the step from 1.23 to 1.234, and 0 refuses
        // 1.5.
        int digitInt;
        QString old;
        QString proposed;
        QString kept;
    };
    // Exactly as long as the limit of 20 in the rows below, so one more typed character is
    // refused, while a paste of 23 into an empty field is cut to its first 20.
    const QString twenty(20, QLatin1Char('a'));
    // The emoji row separates characters from code units: "ab😀" is four UTF-16 units in a QString
    // but three characters, so it passes a limit of 3.
    const Case cases[] = {
        {"whole numbers drop a point", true, false, 20, 2, "12", "12.", "12"},
        {"whole numbers drop letters", true, false, 20, 2, "12", "12a", "12"},
        {"letters inside are removed", true, false, 20, 2, "", "1a2b3", "123"},
        {"decimals keep digits and a point", true, true, 20, 2, "12", "12.", "12."},
        {"decimals drop letters", true, true, 20, 2, "12.", "12.x", "12."},
        {"precision refuses a third decimal", true, true, 20, 2, "1.23", "1.234", "1.23"},
        {"precision refuses a second point", true, true, 20, 2, "1.2", "1.2.", "1.2"},
        {"a leading point becomes 0.", true, true, 20, 2, "", ".", "0."},
        {"a leading zero is not doubled", true, true, 20, 2, "0", "05", "0"},
        {"no decimals allowed", true, true, 20, 0, "1", "1.5", "1"},
        {"only letters keep the old number", true, true, 20, 2, "7", "7x", "7"},
        {"plain text takes any character", false, true, 20, 2, "ab", "ab.-x中", "ab.-x中"},
        {"the 21st character is refused", false, true, 20, 2, twenty, twenty + "b", twenty},
        {"a paste over the limit is cut", false, true, 20, 2, "", twenty + "bcd", twenty},
        {"numbers obey the length first", true, true, 4, 2, "12.3", "12.34", "12.3"},
        {"an emoji counts as one character", false, true, 3, 2, "ab", "ab😀", "ab😀"},
    };
    for (const Case& c : cases) {
        FieldInputRule rule;
        rule.isNumber = c.isNumber;
        rule.isDecimal = c.isDecimal;
        rule.maxTextCount = c.maxTextCount;
        rule.digitInt = c.digitInt;
        const TextEditingValue old = TextEditingValue::withCaret(c.old, int(c.old.size()));
        const TextEditingValue proposed = TextEditingValue::withCaret(c.proposed, int(c.proposed.size()));
        ConsoleCapture console;  // the precision rule prints each edit
        EXPECT_EQ(rule.apply(old, proposed).text, c.kept) << c.what;
    }
}

TEST(FieldInputRule, TheCaretMovesWithTheTextThatStays)
{
    // "1a|2" with the caret after the "a": the letter goes, the caret stays after the "1".
    TextEditingValue typed = TextEditingValue::withCaret(QStringLiteral("1a2"), 2);
    const TextEditingValue filtered = FieldInputRule::keepOnly(typed, QStringLiteral("[0-9]"));
    EXPECT_EQ(filtered.text, QStringLiteral("12"));
    // One character before the caret was removed, so 2 becomes 1. Base and extent must agree, or
    // the caret would turn into a selection.
    EXPECT_EQ(filtered.selectionBase, 1);
    EXPECT_EQ(filtered.selectionExtent, 1);

    // A paste that is cut keeps the caret inside the text.
    const TextEditingValue pasted = TextEditingValue::withCaret(QString(310, QLatin1Char('x')), 310);
    // The old value is empty and so has room for 300 characters: the paste is shortened, not
    // refused, and its caret is pulled from 310 back to 300.
    const TextEditingValue cut = FieldInputRule::limitLength(TextEditingValue{}, pasted, 300);
    EXPECT_EQ(cut.text.size(), 300);
    EXPECT_EQ(cut.selectionExtent, 300);
    // At the limit already, more typing keeps the old value.
    const TextEditingValue full = TextEditingValue::withCaret(QString(300, QLatin1Char('x')), 300);
    const TextEditingValue more = TextEditingValue::withCaret(full.text + QLatin1Char('y'), 301);
    EXPECT_EQ(FieldInputRule::limitLength(full, more, 300), full);
}

TEST(PopPlacement, PutsThePanelAtThePositionPlusItsOffsets)
{
    PopPlacement placement;
    placement.x = 100;
    placement.leftOffset = 20;
    placement.y = 80;
    placement.topOffset = 0;
    placement.width = 150;
    placement.height = 200;
    EXPECT_EQ(placement.panelRect(), QRectF(120, 80, 150, 200));

    placement.topOffset = 4.5;
    // 80 + 4.5 stays 84.5: the position is not rounded to whole pixels.
    EXPECT_EQ(placement.panelRect().topLeft(), QPointF(120, 84.5));

    // Under a field at (96, 40) of 220 by 26: the panel starts at its lower left corner.
    const PopPlacement below = PopPlacement::below(QRectF(96, 40, 220, 26), 220, 120);
    // Left stays 96 and top is the field's 40 plus its height of 26; the panel's own 220 by 120
    // comes from the last two arguments.
    EXPECT_EQ(below.panelRect(), QRectF(96, 66, 220, 120));

    // Negative sizes from a caller's arithmetic give an empty panel, not a flipped one.
    placement.width = -5;
    EXPECT_TRUE(placement.panelRect().isEmpty());
}

TEST(RadioTapRule, OnlyARowNotChosenReports)
{
    using Target = RadioTapRule::Target;
    // A tap reports when the two numbers differ; whether it lands on the radio or the row makes no
    // difference in these four cases.
    EXPECT_TRUE(RadioTapRule::reports(1, 0, Target::Radio));
    EXPECT_TRUE(RadioTapRule::reports(1, 0, Target::Row));
    EXPECT_FALSE(RadioTapRule::reports(0, 0, Target::Radio));
    EXPECT_FALSE(RadioTapRule::reports(0, 0, Target::Row));
}

TEST(SwitchItemStyle, MarksTheSelectedItemAndItsOutline)
{
    ButtonSwitchOptions options;
    options.background = ColorRef::key("COLOR_1E1F22_FFFFFF");
    options.labelColor = ColorRef::key("#COLOR_C5CDD8_222222");
    options.selectedBackground = ColorRef::key("COLOR_2A2E34_F1F6FB");
    options.selectedLabelColor = ColorRef::key("COLOR_FFFFFF_2222222");
    options.itemWidth = 185;
    options.selectedIndex = 1;
    options.labels = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    options.textSelectedSize = 15;

    const SwitchItemStyle plain = SwitchItemStyle::of(options, 0);
    const SwitchItemStyle chosen = SwitchItemStyle::of(options, 1);
    EXPECT_FALSE(plain.selected);
    EXPECT_TRUE(chosen.selected);
    EXPECT_EQ(plain.background, options.background);
    EXPECT_EQ(chosen.background, options.selectedBackground);
    EXPECT_EQ(plain.label, options.labelColor);
    EXPECT_EQ(chosen.label, options.selectedLabelColor);
    // No size for plain items is set above, so 14 is the size an item has by default; 15 is the
    // selected size given.
    EXPECT_EQ(plain.fontSize, 14);
    EXPECT_FALSE(plain.bold);
    EXPECT_EQ(chosen.fontSize, 15);
    EXPECT_TRUE(chosen.bold);
    // Without a selected outline colour the selected item takes the common one.
    EXPECT_EQ(chosen.border, ColorRef::fixed(0xFF111111));
    options.selectedBorderColor = ColorRef::fixed(0xFFF4B019);
    EXPECT_EQ(SwitchItemStyle::of(options, 1).border, ColorRef::fixed(0xFFF4B019));
    EXPECT_EQ(SwitchItemStyle::of(options, 0).border, ColorRef::fixed(0xFF111111));
    options.borderWidth = 0;
    EXPECT_EQ(SwitchItemStyle::of(options, 1).borderWidth, 0);
    // An index outside the list selects nothing.
    options.selectedIndex = 7;
    EXPECT_FALSE(SwitchItemStyle::of(options, 0).selected);
}

TEST(ColorRef, AKeyFollowsTheThemeAndAFixedColourDoesNot)
{
    resetLocalState();
    // The key names two colours, the dark theme's first and the light theme's second. The
    // reference is made before either theme is applied, so the results below show that it is
    // resolved at each call.
    const ColorRef key = ColorRef::key("COLOR_2A2E34_F7F9FB");
    const ColorRef fixed = ColorRef::fixed(0xFFC29B46);
    ThemeUtils::applyTheme(ThemeMode::Dark, ThemeUtils::darkThemeData());
    // The stored number is changed along with the theme: 2 goes with dark and 1 with light.
    SPUtil::instance().setInt(2);
    EXPECT_EQ(key.resolve().rgba(), 0xFF2A2E34u);
    SPUtil::instance().setInt(1);
    ThemeUtils::applyTheme(ThemeMode::Light, ThemeUtils::lightThemeData());
    EXPECT_EQ(key.resolve().rgba(), 0xFFF7F9FBu);
    EXPECT_EQ(fixed.resolve().rgba(), 0xFFC29B46u);
    // Theme and stored number are shared by the whole process, so they are put back for the tests
    // that follow. A failed EXPECT does not leave the function, so this part runs even then.
    drainEvents();
    ThemeUtils::resetForTest();
    resetLocalState();
}

}  // namespace controls_rules_test
}  // namespace
