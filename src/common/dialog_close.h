#pragma once

#include <QString>
#include <QVariant>

class BaseLogic;

// How a dialog's controller closes its dialog: the controller leaves the registry and the topmost
// modal route closes, both on the next turn of the event loop, since the reply or tap that asks
// for it still runs inside the controller. Asked again before that, it does nothing: a second
// close would take whatever lies beneath the dialog.
class DialogClose final {
public:
    // False when the close was asked for already.
    bool request(const BaseLogic* logic);
    bool requested() const { return m_requested; }
    // The same close without the guard, for a caller that can ask only once.
    static void close(const BaseLogic* logic);

    // Opens the dialog `id` from the application on the next turn of the loop: after a close
    // asked for before it, so the closing dialog's controller has gone first.
    static void openAfter(const QString& id, const QVariant& argument);

private:
    bool m_requested = false;
};
