#pragma once

#include <QString>

// Why a request ended without a usable reply, seen from the client. The user is told `userText()`
// (translated, never an address or a server's own words); the log gets `kindName()` and `detail`.
struct HttpFailure {
    enum class Kind {
        Timeout,     // no byte for the idle time, or no whole reply before the deadline
        Connection,  // refused, reset, host not found, no network
        Secure,      // the TLS handshake failed
        Status,      // an HTTP status outside 200..299, redirects included
        Unreadable,  // a body that is not what the call asked for
        TooLarge,    // a body over the largest one the client accepts
        File,        // a local file of an upload cannot be read
    };

    Kind kind = Kind::Connection;
    QString detail;  // technical reason for the log; holds no address with its query

    QString userText() const;
    // The failure type as the request log names it.
    QString kindName() const;
};
