#pragma once

#include <optional>

#include <QtGlobal>

// The account-safety tab of the settings: which view it shows and its two permission switches.
struct AccountSafetyState {
    // The session's trade login (0 no trade account, 1 not signed in, 2 signed in); read again at
    // every redraw.
    int loginType = 0;
    // The automatic trade login is granted (stored grant 1).
    bool grantLoginState = false;
    bool algorithmOn = false;
    // False while the stored state says the switch is not available to this user.
    bool algorithmEnabled = true;

    // Takes the stored algorithmic-trading state: 1 on, 2 or none off, 3 not available; any
    // other value leaves the switch as it was.
    void takeAlgorithmState(std::optional<qint64> stored);
};
