#pragma once

#include <QString>

class BaseLogic;

// What the two password-reset dialogs share besides their checks: asking for a mailed code and
// going away after a successful reset.
namespace ResetPwdMail {

// Asks the login window's controller to mail a code to `mail`; with no login window (a reset
// dialog opened on its own) the dialog's controller `context` sends the request itself, with the
// same checks and toasts.
void requestCode(BaseLogic* context, const QString& mail);

// After a successful reset: removes `logic` from the registry, then closes the topmost dialog
// (the reset dialog). Both happen on the next turn of the event loop, once the reply handler
// that called this has returned, since removing the controller destroys it.
void finish(const BaseLogic* logic);

}  // namespace ResetPwdMail
