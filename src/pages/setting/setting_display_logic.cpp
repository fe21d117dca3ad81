/*
 * Applies and stores the language and skin choices. readChoices() must come before the two
 * setters, because they compare a new value with m_state and not with the stored one. The skin has
 * two numberings, the index of the state and the stored value, and checkTheme() and getThemeSet()
 * convert between them.
 */
#include "pages/setting/setting_display_logic.h"

#include <QLocale>

#include "common/color/theme_utils.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"

namespace {
namespace setting_display_logic {
// "topicColor" values.
constexpr int kStoredLight = 1;
// Stored 2 is index 0 (kDark), while light is 1 in both, so an index must not be stored as it is.
constexpr int kStoredDark = 2;
}  // namespace setting_display_logic
}  // namespace

SettingDisplayLogic::SettingDisplayLogic(QObject* parent) : BaseLogic(parent) {}

SettingDisplayLogic::~SettingDisplayLogic() = default;

int SettingDisplayLogic::checkLanguage()
{
    return PrefKeys::language.get();
}

int SettingDisplayLogic::checkTheme()
{
    // Any stored value other than 1 counts as dark.
    return SPUtil::instance().get() == setting_display_logic::kStoredLight ? kLight : kDark;
}

void SettingDisplayLogic::readChoices()
{
    m_state.languageIndex = checkLanguage();
    m_state.themeIndex = checkTheme();
    m_state.darkMode = m_state.themeIndex == kDark;
    update();
}

void SettingDisplayLogic::getLanguageButton(int value)
{
    if (value == m_state.languageIndex)
        return;
    m_state.languageIndex = value;
    Translator::setLocale(value == kChinese ? QLocale(QLocale::Chinese, QLocale::China)
                                            : QLocale(QLocale::English, QLocale::UnitedStates));
    // Locale and preference are both set before the event goes out, so its listeners already find
    // the new language.
    PrefKeys::language.set(value);
    publish(EventLanguage{});
    update();
}

void SettingDisplayLogic::getThemeSet(int value)
{
    if (value == m_state.themeIndex)
        return;
    m_state.themeIndex = value;
    m_state.darkMode = value == kDark;
    // Stored first, because changeTheme() is given no value.
    SPUtil::instance().setInt(m_state.darkMode ? setting_display_logic::kStoredDark : setting_display_logic::kStoredLight);
    ThemeUtils::changeTheme();
    update();
}
