#pragma once

#include <memory>

#include "common/stock_universe.h"

// What the splash shows, and the universe its loads fill: the one of the process, which every
// screen reads through StockUniverse::current() for the rest of the run.
struct SplashState {
    std::shared_ptr<StockUniverse> universe;
    bool stockDone = false;
    bool marketDone = false;
    bool rateDone = false;
    bool configDone = false;
    int progress = 0;

    // The service list could not be had: the splash offers a retry of the whole start.
    bool serviceListFailed = false;
    // One of the four loads failed: the splash offers a retry of the loads that failed.
    bool loadFailed = false;

    // The failure message and the retry button show.
    bool offersRetry() const { return serviceListFailed || loadFailed; }
    // Width in pixels of the filled part of a bar `width` pixels wide.
    int barFill(int width) const { return progress * width / 100; }
};
