#pragma once

#include <functional>

#include <QString>
#include <QVariant>

class QWidget;
class RouteDialog;

// The dialogs that logic can open by id through the Navigator, each bound to a factory that
// builds it from the caller's argument. Screens declare their dialog ids next to the logic that
// opens them and add their factories to the table in the source.
class DialogRoutes final {
public:
    using Factory = std::function<RouteDialog*(const QVariant& argument, QWidget* parent)>;

    // Adds or replaces the factory of `id`.
    static void add(const QString& id, Factory factory);
    // True for the dialogs that the overlay service shows above every route (the periodic review
    // prompts): closing the window's dialog routes leaves them.
    static bool isOverlayDialog(const QString& id);
    // A new dialog for `id`, or nullptr for an unknown id.
    static RouteDialog* create(const QString& id, const QVariant& argument, QWidget* parent);
};
