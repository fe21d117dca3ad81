#pragma once

// The loading indicator of the overlay: one modal spinner above all pages, not counted.
namespace Loading {
void show();
void dismiss();
}  // namespace Loading
