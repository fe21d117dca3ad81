#pragma once

#include <functional>

// Where the HTTP client and the trading socket say that the server ended the session. They only
// announce it: the logout (closing the socket and the feed, going back to the login page) lives
// above them and is installed here when the app's services start.
class SessionExpiry final {
public:
    using Handler = std::function<void()>;

    // Installs the logout that an announcement runs; an empty handler removes it.
    static void install(Handler handler);
    // Runs the installed logout at once, in the caller's turn, so nothing of the ended session
    // (the rest of a reply, the next frame) is handled as if it were still live. False when no
    // logout is installed.
    static bool announce();
};
