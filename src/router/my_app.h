#pragma once

#include <memory>

class AppWindow;
class DesktopPlatform;
class MarketClock;
class OBOverlay;
class Platform;

// The root application. `run` creates the Qt application and the app's services (in dependency
// order), assembles the program, runs the event loop and tears everything down in reverse.
// An instance is the assembled program: the start's language and theme, the empty universe, the
// market's clock, the window with its overlay, navigator and platform installed and the splash
// route shown. The whole-program tests assemble it the same way, over their own application and
// services.
class MyApp final {
public:
    static int run(int argc, char* argv[]);

    // `platform` stands in for the desktop's (tests record what the program asks of the system).
    explicit MyApp(Platform* platform = nullptr);
    ~MyApp();
    MyApp(const MyApp&) = delete;
    MyApp& operator=(const MyApp&) = delete;

    AppWindow& window() const { return *m_window; }

private:
    std::unique_ptr<MarketClock> m_marketClock;
    std::unique_ptr<DesktopPlatform> m_desktop;
    std::unique_ptr<AppWindow> m_window;
    std::unique_ptr<OBOverlay> m_overlay;
};
