#pragma once

// The password change dialogs: which password, and whether the change went through.
enum class PwdKind {
    Login,
    Trade,
};

// The checks of the form, in the order they are made.
enum class PwdCheck {
    Ok,
    OldEmpty,
    NewEmpty,
    RepeatEmpty,
    Mismatch,
};

struct ModifyPwdState {
    PwdKind kind = PwdKind::Login;
    // Set once the server took the change; the dialog closes and the session ends.
    bool done = false;
};
