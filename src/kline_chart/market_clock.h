#pragma once

// The market's clock lives below the screens (common/); the chart code's includes of this path
// stay as they were.
#include "common/market_clock.h"
