#pragma once

// The account page's own pictures (rate, gender, info and arrow icons, the no-account card)
// live in a resource of their own, loaded once before the first view draws them.
namespace MineAssets {
void load();
}  // namespace MineAssets
