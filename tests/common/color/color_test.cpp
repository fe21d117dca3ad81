/*
 * Checks how the stored theme choice turns into a mode, colours, image paths and outlines, and how
 * a change of theme is announced. ThemeTest clears the stored choice and the ThemeUtils state
 * around each test, and choose() sets up one combination of stored and applied theme. The tests
 * then read the theme through ThemeUtils, OBThemeColor, OBThemeImage and OBColorConfig. The last
 * test follows changeTheme() over time: the mode switches within the call, while the rebuild and
 * the event come later.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QElapsedTimer>
#include <QRegularExpression>

#include "common/app_tool.h"
#include "common/color/ob_color_config.h"
#include "common/color/ob_colors.h"
#include "common/color/ob_theme_color.h"
#include "common/color/ob_theme_image.h"
#include "common/color/theme_utils.h"
#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/sp_util.h"

namespace {
namespace color_test {

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetLocalState();
        ThemeUtils::resetForTest();
    }
    void TearDown() override
    {
        // Events still waiting are dealt with before the reset, so that they do not run into the
        // next test.
        drainEvents();
        ThemeUtils::resetForTest();
    }

    // Stores the user's choice (absent when empty) and, when asked, applies it as the settings do.
    static void choose(std::optional<int> topicColor, bool apply)
    {
        // Clears both the stored value and the applied theme, because the tests call this in loops
        // and a case must not inherit the one before.
        resetLocalState();
        ThemeUtils::resetForTest();
        // An absent choice is not the same as a stored 0, so nothing is written when the option is
        // empty.
        if (topicColor)
            SPUtil::instance().setInt(*topicColor);
        if (apply)
            ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(),
                                   ThemeUtils::getLocalProfileAboutThemeData());
    }
};

// Resolves a key under the theme in force at the time of the call, as 0xAARRGGBB.
QRgb rgba(const QString& key)
{
    return OBThemeColor::instance().configColorOfText(key).rgba();
}

// Stored choice and applied mode are two inputs. Only 1 stands for light; an absent choice, 0, 2
// and 7 all give the dark mode.
TEST_F(ThemeTest, ThemeFollowsTopicColorAndTheAppliedMode)
{
    struct Case {
        std::optional<int> topicColor;
        bool applied;
        bool dark;
        ThemeMode mode;
    };
    // The last row is the one where the two answers part: with 2 stored but nothing applied,
    // isDark() says false while the mode read from the store is already Dark.
    const Case cases[] = {
        {std::nullopt, false, true, ThemeMode::Dark},
        {0, false, true, ThemeMode::Dark},
        {0, true, true, ThemeMode::Dark},
        {1, true, false, ThemeMode::Light},
        {2, true, true, ThemeMode::Dark},
        {7, true, true, ThemeMode::Dark},
        // Before the application has taken a theme, a nonzero choice resolves light.
        {1, false, false, ThemeMode::Light},
        {2, false, false, ThemeMode::Dark},
    };
    for (const Case& c : cases) {
        choose(c.topicColor, c.applied);
        const std::string label = (c.topicColor ? std::to_string(*c.topicColor) : std::string("absent")) +
                                  (c.applied ? " applied" : " not applied");
        EXPECT_EQ(ThemeUtils::isDark(), c.dark) << label;
        EXPECT_EQ(ThemeUtils::getLocalProfileAboutThemeModel(), c.mode) << label;
        // The theme data follow the stored mode, while the image and the colour below follow
        // isDark(). The expectations therefore use c.mode here and c.dark there.
        EXPECT_EQ(ThemeUtils::getLocalProfileAboutThemeData().dark, c.mode == ThemeMode::Dark) << label;
        EXPECT_EQ(OBThemeImage::instance().configImage(QStringLiteral("btn_close")),
                  c.dark ? QStringLiteral("assets/images/btn_close.png")
                         : QStringLiteral("assets/images/btn_close_light.png"))
            << label;
        EXPECT_EQ(rgba(QStringLiteral("COLOR_2A2E34_DDE1E6")), c.dark ? 0xFF2A2E34u : 0xFFDDE1E6u) << label;
    }
}

TEST_F(ThemeTest, ThemeDataOfBothVariants)
{
    // The two variants share their font and the colour of unselected widgets; the dark flag sets
    // them apart.
    for (const ThemeData& data : {ThemeUtils::lightThemeData(), ThemeUtils::darkThemeData()}) {
        EXPECT_EQ(data.fontFamily, QStringLiteral("Black"));
        EXPECT_EQ(data.unselectedWidgetColor.rgba(), 0xFF7F8D9Bu);
    }
    EXPECT_FALSE(ThemeUtils::lightThemeData().dark);
    EXPECT_TRUE(ThemeUtils::darkThemeData().dark);
}

TEST_F(ThemeTest, ColourKeysResolveExactlyAsWritten)
{
    struct Case {
        QString key;
        QRgb dark;
        QRgb light;
    };
    // The leading # is part of the key. The C5CDD8 pair is known only with it, the 2A2E34 pair is
    // listed without it, and a key that is not found gives opaque black in both themes rather than
    // an error.
    const Case cases[] = {
        {QStringLiteral("COLOR_2A2E34_DDE1E6"), 0xFF2A2E34, 0xFFDDE1E6},
        {QStringLiteral("COLOR_FFFFFF_2222222"), 0xFFFFFFFF, 0xFF222222},
        {QStringLiteral("#COLOR_C5CDD8_555555"), 0xFFC5CDD8, 0xFF555555},
        {QStringLiteral("COLOR_C5CDD8_555555"), 0xFF000000, 0xFF000000},
        {QStringLiteral("COLOR_FFB535_F4B019"), 0xFFFFB535, 0xFFF4B019},
        {QStringLiteral("#COLOR_393F48_FFF6E2"), 0xFF393F48, 0xFFFFF6E2},
        {QStringLiteral("COLOR_393F48_FFF6E2"), 0xFF000000, 0xFF000000},
        {QString(), 0xFF000000, 0xFF000000},
    };
    for (const bool dark : {true, false}) {
        // 2 selects the dark theme and 1 the light one; both are applied, so isDark() follows
        // them.
        choose(dark ? 2 : 1, true);
        for (const Case& c : cases)
            EXPECT_EQ(rgba(c.key), dark ? c.dark : c.light) << c.key.toStdString() << (dark ? " dark" : " light");
    }
}

// Each key spells out its own two colours, so the tables can be checked against their keys:
// COLOR_2A2E34_DDE1E6 must hold 2A2E34 in the dark table and DDE1E6 in the light one.
TEST(ThemeTables, EveryKeyNamesItsOwnColours)
{
    const auto& dark = OBThemeColor::darkColor();
    const auto& light = OBThemeColor::lightColor();
    // Equal sizes, together with the check that each dark key is also in the light table, prove
    // that both have the same keys.
    ASSERT_EQ(dark.size(), 50);
    ASSERT_EQ(light.size(), 50);
    int withHash = 0;
    static const QRegularExpression form(QStringLiteral("^#?COLOR_([0-9A-F]{6})_([0-9A-F]{6,7})$"));
    for (auto it = dark.cbegin(); it != dark.cend(); ++it) {
        const QString& key = it.key();
        withHash += key.startsWith(QLatin1Char('#')) ? 1 : 0;
        const QRegularExpressionMatch m = form.match(key);
        ASSERT_TRUE(m.hasMatch()) << key.toStdString();
        ASSERT_TRUE(light.contains(key)) << key.toStdString();
        // The key gives only red, green and blue; the OR adds full opacity, so 2A2E34 becomes
        // 0xFF2A2E34.
        EXPECT_EQ(it.value(), 0xFF000000u | m.captured(1).toUInt(nullptr, 16)) << key.toStdString();
        // The one key with seven digits in its light group names 222222.
        const QString lightDigits = key == QLatin1String("COLOR_FFFFFF_2222222") ? QStringLiteral("222222") : m.captured(2);
        EXPECT_EQ(light.value(key), 0xFF000000u | lightDigits.toUInt(nullptr, 16)) << key.toStdString();
    }
    // Counted because a # added or lost in both tables would pass the loop, yet lookups under the
    // old spelling would turn black.
    EXPECT_EQ(withHash, 18);
}

// An OBColorConfig reads its colours when it is built and keeps them, so a view has to build a new
// one after a change of theme.
TEST_F(ThemeTest, ColorConfigKeepsTheThemeOfItsConstruction)
{
    choose(2, true);
    const OBColorConfig darkColors;
    // The normal outline is built once; it keeps the colour of its first use.
    const QRgb outline = OBColors::inputNormalBorder().color.rgba();
    EXPECT_EQ(darkColors.COLOR_2A2E34_DDE1E6.rgba(), 0xFF2A2E34u);
    EXPECT_EQ(darkColors.COLOR_C5CDD8_555555.rgba(), 0xFFC5CDD8u);
    EXPECT_EQ(darkColors.COLOR_FFFFFF_2222222.rgba(), 0xFFFFFFFFu);
    // fontStyle2(), by contrast, is worked out on each call: C5CDD8 here, 555555 after the switch
    // below.
    EXPECT_EQ(AppTool::fontStyle2().color.rgba(), 0xFFC5CDD8u);
    EXPECT_EQ(AppTool::fontStyle2().fontSize, 14);

    choose(1, true);
    const OBColorConfig lightColors;
    EXPECT_EQ(lightColors.COLOR_2A2E34_DDE1E6.rgba(), 0xFFDDE1E6u);
    EXPECT_EQ(lightColors.COLOR_FFFFFF_2222222.rgba(), 0xFF222222u);
    EXPECT_EQ(lightColors.COLOR_34393F_AAADB3.rgba(), 0xFFAAADB3u);
    // The older object is read again after the switch and must still hold the dark value.
    EXPECT_EQ(darkColors.COLOR_2A2E34_DDE1E6.rgba(), 0xFF2A2E34u);
    EXPECT_EQ(AppTool::fontStyle2().color.rgba(), 0xFF555555u);
    EXPECT_EQ(OBColors::inputNormalBorder().color.rgba(), outline);
    EXPECT_EQ(outline, 0xFF4F535Au);

    EXPECT_EQ(OBColors::inputFocusedBorder().color.rgba(), 0xFFC29B46u);
    EXPECT_EQ(OBColors::inputDisableBorder().color.rgba(), 0xFF323436u);
    EXPECT_EQ(OBColors::inputDisableBorder().radius, 2);
    EXPECT_EQ(OBColors::inputDisableBorder().width, 1);
}

// Records what happens in a list of steps, so the order can be compared as well as the content.
TEST_F(ThemeTest, ChangeThemeAppliesAtOnceAndAnnouncesAfter250Ms)
{
    SPUtil::instance().setInt(2);
    ThemeUtils::applyTheme(ThemeMode::Dark, ThemeUtils::darkThemeData());
    QObject context;
    QStringList steps;
    std::optional<ThemeMode> appliedMode;
    // Tied to context, a local object, so the connection ends before the variables it captures
    // could be used after the test.
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, &context,
                     [&](ThemeMode mode, const ThemeData&) { appliedMode = mode; });
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested, &context, [&] {
        steps.append(QStringLiteral("rebuild"));
        // The views rebuild under the new theme.
        steps.append(OBThemeImage::instance().configImage(QStringLiteral("title_logo")));
    });
    QElapsedTimer clock;
    qint64 nightAt = -1;
    // The time is stored last, so nightAt turning nonnegative means that the step has been
    // recorded.
    EventSubscription night = subscribe<EventNight>(&context, [&](const EventNight&) {
        steps.append(QStringLiteral("EventNight"));
        nightAt = clock.elapsed();
    });

    // changeTheme() takes no argument and reads the new choice from the store, so the value must
    // be written first.
    SPUtil::instance().setInt(1);
    clock.start();
    ThemeUtils::changeTheme();
    // Set during the call itself, without the event loop having run; the rebuild and the event
    // must still be outstanding.
    EXPECT_EQ(appliedMode, ThemeMode::Light);
    EXPECT_FALSE(ThemeUtils::isDark());
    EXPECT_TRUE(steps.isEmpty());

    ASSERT_TRUE(waitUntil([&] { return nightAt >= 0; }, 3000));
    // 240 and not 250, because a timer may fire slightly early.
    EXPECT_GE(nightAt, 240);
    // The light logo in second place shows that the new theme was already in force when the views
    // were told to rebuild, and EventNight comes only after that.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("rebuild"), QStringLiteral("assets/images/title_logo_light.png"),
                                  QStringLiteral("EventNight")}));
}

}  // namespace color_test
}  // namespace
