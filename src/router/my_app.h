#pragma once

// The root application: creates the Qt application, the window and the services in dependency
// order, runs the event loop and tears everything down in reverse.
class MyApp final {
public:
    static int run(int argc, char* argv[]);
};
