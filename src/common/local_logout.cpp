/*
 * Runs the sign-out as one fixed sequence, with session state and connections first, then the
 * event, and the page change last.
 */
#include "common/local_logout.h"

#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace LocalLogout {

void run()
{
    SessionExpiry::end();
    Overlay::current().dismissTopmost();
    PrefKeys::emailLogin.set(false);
    SocketManager::getInstance().closeSocket();
    MQManager::getInstance().close();
    publish(EventLoginOutRefresh{});
    Navigator& nav = Navigator::current();
    // The route is asked again before each close, so a single dialog ends the loop early and a
    // third one would stay open.
    for (int i = 0; i < 2 && nav.hasModalRoute(); ++i)
        nav.closeModalRoute();
    nav.replaceRoute(QStringLiteral("/login"));
}

}  // namespace LocalLogout
