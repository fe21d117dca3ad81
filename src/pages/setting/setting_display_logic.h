#pragma once

#include "common/base_logic.h"
#include "pages/setting/setting_display_state.h"

// The controller of the settings' display tab: the language and skin choices, which take effect
// at once and are stored for the next start.
class SettingDisplayLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingDisplayLogic)
public:
    static constexpr int kChinese = 0;
    static constexpr int kEnglish = 1;
    static constexpr int kDark = 0;
    static constexpr int kLight = 1;

    explicit SettingDisplayLogic(QObject* parent = nullptr);
    ~SettingDisplayLogic() override;

    const SettingDisplayState& state() const { return m_state; }

    // The stored "language" (0 when absent).
    static int checkLanguage();
    // 1 when "topicColor" is 1 (light), else 0.
    static int checkTheme();
    // Reads both choices afresh into the state (each build of the tab does).
    void readChoices();

    // Switches the locale (zh_CN for 0, en_US otherwise), stores "language" and fires
    // EventLanguage; the chosen value does nothing.
    void getLanguageButton(int value);
    // Stores "topicColor" (2 dark, 1 light) and applies it through ThemeUtils::changeTheme; the
    // chosen value does nothing.
    void getThemeSet(int value);

private:
    SettingDisplayState m_state;
};
