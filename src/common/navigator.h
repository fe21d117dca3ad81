#pragma once

#include <QString>

// Named routes and modal dialog routes. The window implements it; tests record the calls.
class Navigator {
public:
    virtual ~Navigator() = default;

    // True when a modal route (a dialog or pop-up) is open above the pages.
    virtual bool hasModalRoute() const = 0;
    // Closes the topmost modal route, when there is one.
    virtual void closeModalRoute() = 0;
    // Removes the current route and shows `route` in its place.
    virtual void replaceRoute(const QString& route) = 0;
    virtual void pushRoute(const QString& route) = 0;
    virtual QString currentRoute() const = 0;

    static Navigator& current();
    static void install(Navigator* navigator);
};
