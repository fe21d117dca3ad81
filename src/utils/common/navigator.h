#pragma once

#include <functional>

#include <QString>
#include <QVariant>

class QObject;

// Named routes and modal dialog routes. The window implements it; tests record the calls.
class Navigator {
public:
    using DialogDone = std::function<void(const QVariant& answer)>;

    virtual ~Navigator() = default;

    // True when a dialog route of the window is open above the pages (the overlay service's own
    // dialogs, toasts and confirmations are not routes).
    virtual bool hasModalRoute() const = 0;
    // Closes the topmost modal route, when there is one.
    virtual void closeModalRoute() = 0;
    // Removes the anchored pop-up (a drop-down list or picker) when one is shown.
    virtual void dismissPopup() {}
    // Removes the current route and shows `route` in its place.
    virtual void replaceRoute(const QString& route) = 0;
    virtual void pushRoute(const QString& route) = 0;
    // Builds the page of `route` ahead, hidden and without starting its logic, so that the next
    // pushRoute of it only shows it (and starts it then). A window that builds pages on the push
    // alone ignores it.
    virtual void prepareRoute(const QString&) {}
    virtual QString currentRoute() const = 0;
    // Opens the dialog registered under `id` with `argument` and returns at once. `done` runs
    // later, once, with the dialog's answer: a null QVariant when it was closed without one or no
    // dialog has that id. It is dropped when `context` has been destroyed by then.
    virtual void showDialog(const QString& id, const QVariant& argument, QObject* context, DialogDone done) = 0;

    static Navigator& current();
    static void install(Navigator* navigator);
};
