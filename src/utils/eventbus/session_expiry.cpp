/*
 * Holds one logout handler and one count of ended sessions for the whole process, each in a
 * function-local static built on first use. announce() shows the toast and runs the handler but
 * leaves the count alone; it moves only through end(), so a request's remembered count goes stale
 * once end() has run.
 */
#include "utils/eventbus/session_expiry.h"

#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace session_expiry {
SessionExpiry::Handler& installed()
{
    static SessionExpiry::Handler handler;
    return handler;
}

quint64& ended()
{
    static quint64 count = 0;
    return count;
}
}  // namespace session_expiry
}  // namespace

void SessionExpiry::install(Handler handler)
{
    session_expiry::installed() = std::move(handler);
}

bool SessionExpiry::announce()
{
    // A copy: the logout may install another handler (or none) while it runs.
    const Handler handler = session_expiry::installed();
    // Calling an empty std::function would throw, so this returns before the toast: the user is
    // told nothing and the caller gets false.
    if (!handler) {
        Console::print(QStringLiteral("session expired; no logout is installed"));
        return false;
    }
    Overlay::current().toast(message());
    handler();
    return true;
}

void SessionExpiry::end()
{
    ++session_expiry::ended();
}

bool SessionExpiry::isSignedInHere()
{
    return PrefKeys::emailLogin.own();
}

quint64 SessionExpiry::endedCount()
{
    return session_expiry::ended();
}

QString SessionExpiry::message()
{
    return Translator::tr(QStringLiteral("登录过期，请重新登录"));
}
