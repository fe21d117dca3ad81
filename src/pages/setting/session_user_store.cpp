/*
 * Reads and edits the signed-in user in the session's copy when there is one, else in the stored
 * row. Both functions use sessionHolder() for that choice, so they agree on the source.
 */
#include "pages/setting/session_user_store.h"

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "utils/database/db_manager.h"

namespace {
namespace session_user_store {

// The main window's controller, when it holds a loaded user.
MainLogic* sessionHolder()
{
    MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    // A registered controller whose user is still empty counts as no session.
    return main && !main->state().user.isEmpty() ? main : nullptr;
}

}  // namespace session_user_store
}  // namespace

void SessionUserStore::edit(const std::function<void(DBUser&)>& edit)
{
    if (MainLogic* main = session_user_store::sessionHolder()) {
        DBUser user = main->state().user;
        edit(user);
        main->saveUser(user);
        return;
    }
    DBManager& db = DBManager::getInstance();
    DBUser user = db.getUser();
    // With no user in either place `edit` is not called and no row is written.
    if (user.isEmpty())
        return;
    edit(user);
    db.saveUserByDBUser(user);
}

DBUser SessionUserStore::current()
{
    if (const MainLogic* main = session_user_store::sessionHolder())
        return main->state().user;
    return DBManager::getInstance().getUser();
}
