#include "pages/mine/mine_assets.h"

#include <QtGlobal>

// Outside any namespace: the resource's initialiser is declared where this is called.
static void loadMineResource()
{
    Q_INIT_RESOURCE(mine_assets);
}

void MineAssets::load()
{
    static const bool done = [] {
        loadMineResource();
        return true;
    }();
    Q_UNUSED(done);
}
