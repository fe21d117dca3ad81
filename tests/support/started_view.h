#pragma once

#include <memory>

#include <QString>

#include "support/started_app.h"

class AppWindow;

// Styles the application as the program does at start: palette and style sheet of the stored
// "topicColor", following every later switch.
void applyProgramTheme();
// Stores the theme (1 light, 2 dark), applies it and sets the language, as a start of the program
// in that look does; views made afterwards show it.
void startInLook(int theme, bool english);
// The program's window in that look on `route`, installed as the navigator; not shown yet.
std::unique_ptr<AppWindow> windowInLook(const QString& route, int theme, bool english);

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
