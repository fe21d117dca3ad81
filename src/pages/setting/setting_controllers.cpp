/*
 * Takes the settings dialog's five controllers out of the registry, so that the next adopt() of
 * each builds a new one.
 */
#include "pages/setting/setting_controllers.h"

#include "pages/setting/account_safety_logic.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/version_info_logic.h"

void SettingControllers::release()
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    // Each type is listed by hand: a new controller obtained through adopt() needs its own line
    // here, or it keeps its state past the dialog's close.
    registry.remove(registry.find<AccountSafetyLogic>());
    registry.remove(registry.find<BasicInfoLogic>());
    registry.remove(registry.find<SettingDisplayLogic>());
    registry.remove(registry.find<SettingHeadlineLogic>());
    registry.remove(registry.find<VersionInfoLogic>());
}
