#pragma once

#include "support/started_app.h"

// Styles the application as the program does at start: palette and style sheet of the stored
// "topicColor", following every later switch.
void applyProgramTheme();

// A view test on a started application: the theme's palette and style sheet follow the theme as
// in the program, starting from the stored "topicColor" (dark unless a test stores 1 first).
class StartedViewTest : public StartedAppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the theme (light or dark) and the language as the settings do, applies both and lets
    // every view hear of the change.
    static void switchTo(bool light, bool english);
    // Dark and Chinese, or light and English.
    static void pairing(bool lightEnglish) { switchTo(lightEnglish, lightEnglish); }
};
