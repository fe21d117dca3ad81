#pragma once

// The deposit dialogs' own pictures live in a resource of their own, loaded once before the
// first dialog draws them.
namespace DepositAssets {
void load();
}  // namespace DepositAssets
