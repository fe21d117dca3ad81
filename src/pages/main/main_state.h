#pragma once

// What the main window shows.
struct MainState {
};
