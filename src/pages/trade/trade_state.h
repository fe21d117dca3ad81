#pragma once

// What the trade screen shows.
struct TradeState {
};
