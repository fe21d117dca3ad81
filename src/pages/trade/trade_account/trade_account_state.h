#pragma once

struct MainState;

// The account box owns nothing: it reads the session that the main window's controller keeps.
struct TradeAccountState {
    const MainState* mainState = nullptr;
};
