#pragma once

#include <QString>

// What a periodic review prompt shows: the data is due (annualState 1) or the last update was
// refused (annualState 2) with the server's reason.
struct PeriodicReviewState {
    enum class Kind {
        Due,
        Refused,
    };

    Kind kind = Kind::Due;
    // The refusal's reason (the user's annualMark); empty when none was given.
    QString reason;
    // The one-click update went through: the prompt closes and says so to its opener.
    bool updated = false;
};
