#pragma once

#include <QString>

// The account-opening web page, opened in the system browser by every open-account button: the
// login window's, the trade screen's account box, the Mine page's card and the account-safety
// dialog's.
class OpenAccount final {
public:
    // "https://HOST/#/"; the host is a setting (the run's open-account host replaces the default).
    static QString openAccountUrl();
    // When the browser cannot be opened the user sees nothing; the reason goes to the console.
    static void launchOpenAccount();
};
