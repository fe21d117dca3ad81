#pragma once

// The root application: creates the Qt application, the app's services (in dependency order) and
// the window, runs the event loop and tears everything down in reverse.
class MyApp final {
public:
    static int run(int argc, char* argv[]);
};
