/*
 * Turns the stored theme choice into a mode and its data, remembers the mode last applied and
 * signals both to the application. changeTheme applies the choice at once, while the view rebuild
 * and EventNight follow later from a timer. Apart from reads of the stored choice, the state lives
 * in the object passed to install, which must come first.
 */
#include "common/color/theme_utils.h"

#include <QTimer>

#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/sp_util.h"

namespace {
namespace theme_utils {

constexpr int kRebuildDelayMs = 250;
ThemeUtils* g_instance = nullptr;

}  // namespace theme_utils
}  // namespace

ThemeUtils::ThemeUtils(QObject* parent) : QObject(parent) {}

ThemeUtils::~ThemeUtils()
{
    // Another object may have been installed since, and its pointer must survive this destructor.
    if (theme_utils::g_instance == this)
        theme_utils::g_instance = nullptr;
}

ThemeUtils& ThemeUtils::instance()
{
    Q_ASSERT_X(theme_utils::g_instance, "ThemeUtils", "used before the app's services created it");
    return *theme_utils::g_instance;
}

void ThemeUtils::install(ThemeUtils* utils)
{
    theme_utils::g_instance = utils;
}

bool ThemeUtils::isDark()
{
    // A stored 0 settles the answer before instance() is touched, so no applied mode is needed.
    if (SPUtil::instance().get() == 0)
        return true;
    const std::optional<ThemeMode>& applied = instance().m_appliedMode;
    return applied && *applied == ThemeMode::Dark;
}

ThemeMode ThemeUtils::getLocalProfileAboutThemeModel()
{
    return SPUtil::instance().get() == 1 ? ThemeMode::Light : ThemeMode::Dark;
}

ThemeData ThemeUtils::getLocalProfileAboutThemeData()
{
    return SPUtil::instance().get() == 1 ? lightThemeData() : darkThemeData();
}

ThemeData ThemeUtils::lightThemeData()
{
    ThemeData data;
    data.dark = false;
    return data;
}

ThemeData ThemeUtils::darkThemeData()
{
    return ThemeData{};
}

void ThemeUtils::applyTheme(ThemeMode mode, const ThemeData& data)
{
    // The mode is recorded before the signal so that a directly connected slot finds it already in
    // place.
    instance().m_appliedMode = mode;
    Q_EMIT instance().themeApplied(mode, data);
}

void ThemeUtils::changeTheme()
{
    applyTheme(getLocalProfileAboutThemeModel(), getLocalProfileAboutThemeData());
    updateTheme();
}

void ThemeUtils::updateTheme()
{
    // With instance() as context, the pending call is dropped if that object is destroyed first.
    // Calls are not merged: two switches within 250 ms cause two rebuilds.
    QTimer::singleShot(theme_utils::kRebuildDelayMs, &instance(), [] {
        Q_EMIT instance().rebuildRequested();
        publish(EventNight{});
    });
}

void ThemeUtils::resetForTest()
{
    instance().m_appliedMode.reset();
}
