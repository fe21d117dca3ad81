#pragma once

#include "common/base_logic.h"
#include "pages/setting/setting_headline_state.h"

// The controller of the settings dialog's tab area.
class SettingHeadlineLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingHeadlineLogic)
public:
    static constexpr int kTabCount = 4;

    explicit SettingHeadlineLogic(QObject* parent = nullptr);
    ~SettingHeadlineLogic() override;

    const SettingHeadlineState& state() const { return m_state; }

    // Selects tab `index` and rebuilds the tab row and the page, also when it was selected
    // already. An index outside the tabs changes nothing.
    void changeIndex(int index);

private:
    SettingHeadlineState m_state;
};
