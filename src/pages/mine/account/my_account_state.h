#pragma once

struct MainState;

// What the account panel shows: nothing of its own. Every figure is the session's, read from the
// main window's state when the panel redraws.
struct MyAccountState {
    // The session of the registered main-window controller; null while there is none.
    const MainState* main = nullptr;
};
