#pragma once

// What the account page shows.
struct MineState {
};
