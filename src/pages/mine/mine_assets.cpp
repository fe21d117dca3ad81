#include "pages/mine/mine_assets.h"

#include <QtGlobal>

// In the global namespace, where the macro's declaration of the initialiser belongs; not static,
// so that a second file of the program with this name fails the link in any build.
void loadMineResource()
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
