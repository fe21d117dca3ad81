#pragma once

// The grant dialog of the automatic trade login: what it does and what it ended with.
struct AuthorizeTradeState {
    // The grant when the dialog opened: true withdraws it, false grants it.
    bool granted = false;
    // Set once the server took the change; the dialog closes and answers with the new grant.
    bool done = false;
};
