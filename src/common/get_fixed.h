#pragma once

#include <QString>

// The number of decimals of a stock's prices, from the stock universe: 3 for stock type 6 and for
// the Hong Kong market "103", 2 otherwise and for codes the universe lacks.
int getFixed(const QString& innerCode);
