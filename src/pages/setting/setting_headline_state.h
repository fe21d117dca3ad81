#pragma once

// The settings dialog's tab area: which tab is selected (0 basic information, 1 account safety,
// 2 display, 3 version information).
struct SettingHeadlineState {
    int segSelectIndex = 0;
};
