#include "pages/setting/setting_controllers.h"

#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_headline_logic.h"

void SettingControllers::release()
{
    // The tabs still to be built add their controllers here.
    ControllerRegistry& registry = ControllerRegistry::instance();
    registry.remove(registry.find<SettingDisplayLogic>());
    registry.remove(registry.find<SettingHeadlineLogic>());
}
