#pragma once

// Ends the session on this machine, after the server said it expired or the user signed out: the
// session is marked over (what it sent answers no one now), the stored e-mail login is forgotten,
// the trading socket and quote feed are closed, listeners hear EventLoginOutRefresh, at most two
// open dialogs close and "/login" replaces the current page. Tokens stay stored.
namespace LocalLogout {
void run();
}  // namespace LocalLogout
