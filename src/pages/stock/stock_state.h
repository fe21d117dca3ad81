#pragma once

// What the stock page shows.
struct StockState {
};
