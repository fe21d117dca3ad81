#pragma once

// What the market lists shows.
struct MarketState {
};
