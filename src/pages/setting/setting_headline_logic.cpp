/*
 * Keeps the settings dialog's selected tab within 0 to 3; -1 or 4 returns before the state or the
 * view is touched.
 */
#include "pages/setting/setting_headline_logic.h"

SettingHeadlineLogic::SettingHeadlineLogic(QObject* parent) : BaseLogic(parent) {}

SettingHeadlineLogic::~SettingHeadlineLogic() = default;

void SettingHeadlineLogic::changeIndex(int index)
{
    if (index < 0 || index >= kTabCount)
        return;
    m_state.segSelectIndex = index;
    update();
}
