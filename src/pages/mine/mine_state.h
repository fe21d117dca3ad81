#pragma once

// What the account page shows besides its panels: the tab of the lower band.
struct MineState {
    // 0 capital flow, 1 financing records, 2 bank cards; kept while the page lives.
    int listSelectedType = 0;
};
