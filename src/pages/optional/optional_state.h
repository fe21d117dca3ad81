#pragma once

// What the watch list shows.
struct OptionalState {
};
