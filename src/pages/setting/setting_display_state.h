#pragma once

// The display tab of the settings: the language and the skin shown as chosen.
struct SettingDisplayState {
    // 0 Simplified Chinese, 1 English (the stored "language").
    int languageIndex = 0;
    bool darkMode = true;
    // 0 dark, 1 light.
    int themeIndex = 0;
};
