#pragma once

#include <QString>

// The account-opening web page, opened in the system browser by the login window and by every
// other open-account button.
class OpenAccount final {
public:
    // "https://HOST/#/"; the host is a setting (the run's open-account host replaces the default).
    static QString openAccountUrl();
    // When the browser cannot be opened the user sees nothing; the reason goes to the console.
    static void launchOpenAccount();
};
