#pragma once

#include <functional>

#include "utils/database/db_user.h"

// Changes of the signed-in user made in the settings. The session's copy (the main window's) and
// the stored row are changed together: a later change that writes the session's copy whole
// (a new phone number) would otherwise put back what only the row had.
class SessionUserStore final {
public:
    // Applies `edit` to the session's user and writes the row from it; without a session (a
    // settings dialog on its own) the stored row is read, edited and written back.
    static void edit(const std::function<void(DBUser&)>& edit);
    // The session's user, else the stored row.
    static DBUser current();
};
