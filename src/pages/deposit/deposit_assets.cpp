#include "pages/deposit/deposit_assets.h"

#include <QtGlobal>

// In the global namespace, where the macro's declaration of the initialiser belongs; not static,
// so that a second file of the program with this name fails the link in any build.
void loadDepositResource()
{
    Q_INIT_RESOURCE(deposit_assets);
}

void DepositAssets::load()
{
    static const bool done = [] {
        loadDepositResource();
        return true;
    }();
    Q_UNUSED(done);
}
