#include "utils/eventbus/session_expiry.h"

#include <QString>

#include "utils/common/console.h"

namespace {
SessionExpiry::Handler& installed()
{
    static SessionExpiry::Handler handler;
    return handler;
}
}  // namespace

void SessionExpiry::install(Handler handler)
{
    installed() = std::move(handler);
}

bool SessionExpiry::announce()
{
    // A copy: the logout may install another handler (or none) while it runs.
    const Handler handler = installed();
    if (!handler) {
        Console::print(QStringLiteral("session expired; no logout is installed"));
        return false;
    }
    handler();
    return true;
}
