#include "pages/deposit/deposit_assets.h"

#include <QtGlobal>

// Outside any namespace: the resource's initialiser is declared where this is called.
static void loadDepositResource()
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
