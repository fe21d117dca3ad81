#pragma once

// What the notice centre shows.
struct MessageState {
};
