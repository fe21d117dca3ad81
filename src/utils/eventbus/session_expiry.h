#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

// Where the HTTP client and the trading socket say that the server ended the session. They only
// announce it: the logout (closing the socket and the feed, going back to the login page) lives
// above them and is installed here when the app's services start.
class SessionExpiry final {
public:
    using Handler = std::function<void()>;

    // Installs the logout that an announcement runs; an empty handler removes it.
    static void install(Handler handler);
    // Tells the user that the session has ended (message()), then runs the installed logout at
    // once, in the caller's turn, so nothing of the ended session (the rest of a reply, the next
    // frame) is handled as if it were still live. The toast comes first: whatever the logout
    // ends (an order in flight) says so after it. False when no logout is installed.
    static bool announce();
    // The session signed in here is over, whoever ended it (the server, or the user signing
    // out): what was sent under it belongs to it alone from now on. The logout says so first.
    static void end();
    // What the user is told when the server has ended the session, whichever transport heard it:
    // without it a user in the middle of a withdrawal would land on the login page without a word.
    // In the language shown.
    static QString message();
    // Whether this copy of the program holds an e-mail session the server may end: the e-mail
    // login as this copy recorded it (found at its start, or its own sign-in and logout). Another
    // copy on the same preferences may have signed out and written that down since; this copy's
    // own session ending must still take it back to the login page.
    static bool isSignedInHere();
    // How many sessions have ended in this run. A request remembers it when it is sent: once it
    // has moved on, the request's reply belongs to a session that is over, and neither the screen
    // that asked nor the session signed in since hears of it (an "expired" in it is old news).
    static quint64 endedCount();
};
