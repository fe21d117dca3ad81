// The display tab's controller: the stored choices it reads, and what a switch writes and fires.
#include <gtest/gtest.h>

#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "pages/setting/setting_controllers.h"
#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_headline_logic.h"
#include "support/test_support.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"

namespace {
namespace setting_display_logic_test {

// Checks how the display tab's controller turns stored preferences into its state, and how a
// switch travels back to the preferences, the translator and the event bus. Controllers are
// obtained through SettingControllers, which hands out one shared instance per type until release.
// The last test covers that lifetime with the headline controller as well.
class SettingDisplayLogicTest : public DevServerTest {
protected:
    void TearDown() override
    {
        SettingControllers::release();
        // The locale and the theme are process-wide and the switches change them, so they are put
        // back for the tests that follow.
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        ThemeUtils::resetForTest();
        DevServerTest::TearDown();
    }
};

TEST_F(SettingDisplayLogicTest, TheStoredChoicesAreReadAsTheTabShowsThem)
{
    SettingDisplayLogic* logic = SettingControllers::adopt<SettingDisplayLogic>();
    logic->readChoices();
    EXPECT_EQ(logic->state().languageIndex, 0);
    EXPECT_EQ(logic->state().themeIndex, 0);
    EXPECT_TRUE(logic->state().darkMode);

    struct Case {
        int topicColor;
        int themeIndex;
    };
    // Only the stored value 1 selects the second theme, the light one. 0, 2 and the unknown 7 all
    // read as index 0, which is dark.
    for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{1, 1}, Case{7, 0}}) {
        SCOPED_TRACE(c.topicColor);
        SPUtil::instance().setInt(c.topicColor);
        // The store was changed behind the controller's back, so it has to read again before its
        // state is compared.
        logic->readChoices();
        EXPECT_EQ(logic->state().themeIndex, c.themeIndex);
        EXPECT_EQ(logic->state().darkMode, c.themeIndex == 0);
    }
    PrefKeys::language.set(1);
    logic->readChoices();
    EXPECT_EQ(logic->state().languageIndex, 1);
}

TEST_F(SettingDisplayLogicTest, SwitchesWriteThePreferencesAndFireTheirEventsOnce)
{
    int languageEvents = 0;
    int nightEvents = 0;
    QObject context;
    EventSubscription language = subscribe<EventLanguage>(&context, [&](const EventLanguage&) { ++languageEvents; });
    EventSubscription night = subscribe<EventNight>(&context, [&](const EventNight&) { ++nightEvents; });
    SettingDisplayLogic* logic = SettingControllers::adopt<SettingDisplayLogic>();
    logic->readChoices();

    // Chinese and dark are already active, so choosing them again must neither write nor fire.
    logic->getLanguageButton(SettingDisplayLogic::kChinese);
    logic->getThemeSet(SettingDisplayLogic::kDark);
    drainEvents();
    EXPECT_EQ(languageEvents, 0);
    // Still the initial 0. A real switch to dark writes 2, as the end of this test shows, so this
    // proves that nothing was written.
    EXPECT_EQ(SPUtil::instance().get(), 0);

    logic->getLanguageButton(SettingDisplayLogic::kEnglish);
    // The preference and the locale are checked with no wait: both have changed by the time the
    // call returns.
    EXPECT_EQ(PrefKeys::language.get(), 1);
    EXPECT_EQ(Translator::localeName(), QStringLiteral("en_US"));
    EXPECT_EQ(Translator::tr(QStringLiteral("显示设置")), QStringLiteral("Display"));
    logic->getThemeSet(SettingDisplayLogic::kLight);
    EXPECT_EQ(SPUtil::instance().get(), 1);
    EXPECT_FALSE(logic->state().darkMode);
    // The event comes later than the state change, so it is waited for; by then the language event
    // has been delivered too.
    ASSERT_TRUE(waitUntil([&] { return nightEvents == 1; }, 2000));
    EXPECT_EQ(languageEvents, 1);

    logic->getLanguageButton(SettingDisplayLogic::kChinese);
    logic->getThemeSet(SettingDisplayLogic::kDark);
    EXPECT_EQ(PrefKeys::language.get(), 0);
    EXPECT_EQ(Translator::localeName(), QStringLiteral("zh_CN"));
    // Going back to dark stores 2, not the 0 the test began with; readChoices maps both to the
    // dark theme.
    EXPECT_EQ(SPUtil::instance().get(), 2);
    ASSERT_TRUE(waitUntil([&] { return nightEvents == 2; }, 2000));
    EXPECT_EQ(languageEvents, 2);
}

TEST_F(SettingDisplayLogicTest, TheDialogsControllersAreAdoptedOnceAndReleasedTogether)
{
    SettingHeadlineLogic* headline = SettingControllers::adopt<SettingHeadlineLogic>();
    // A value other than the starting 0 makes it visible below whether the same controller or a
    // new one is answering.
    headline->changeIndex(2);
    EXPECT_EQ(SettingControllers::adopt<SettingHeadlineLogic>(), headline);
    EXPECT_EQ(headline->state().segSelectIndex, 2);
    // Indexes outside the four tabs change nothing.
    headline->changeIndex(4);
    headline->changeIndex(-1);
    EXPECT_EQ(headline->state().segSelectIndex, 2);
    // A second type is adopted so that release is seen to clear more than one controller.
    SettingControllers::adopt<SettingDisplayLogic>();

    SettingControllers::release();
    // Looked up by type, because the headline pointer must not be followed after the release.
    EXPECT_EQ(ControllerRegistry::instance().find<SettingHeadlineLogic>(), nullptr);
    EXPECT_EQ(ControllerRegistry::instance().find<SettingDisplayLogic>(), nullptr);
    // A newly adopted controller starts at tab 0; the 2 chosen before the release is not carried
    // over.
    EXPECT_EQ(SettingControllers::adopt<SettingHeadlineLogic>()->state().segSelectIndex, 0);
}

}  // namespace setting_display_logic_test
}  // namespace
