#pragma once

#include "utils/eventbus/market_event.h"

struct StockInfo;

// A live quote of `stock` as the feed sends one, whole: every head figure worked out from the
// quote the stock holds now and `price`, stamped `stamp`, its last deal `qty` shares, so that a
// screen shows what it would of a real one.
EventMarket wholeQuote(const StockInfo& stock, const char* stamp, double price, double qty);
