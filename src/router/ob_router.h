#pragma once

#include <functional>

#include <QList>
#include <QString>

class QWidget;

// The named routes of the application, each bound to a factory that builds its page.
class OBRouter final {
public:
    struct Route {
        QString name;
        std::function<QWidget*()> factory;
        // For a page that may be built ahead of its route: builds it with its logic held back
        // until ScreenHostCore::startHeld or its first show. Empty for the others.
        std::function<QWidget*()> aheadFactory = {};
    };

    static const QList<Route>& getPages();
    // A new page for `name`, or nullptr for an unknown route.
    static QWidget* create(const QString& name);
    // A new page for `name` built ahead, or nullptr for a route that has no aheadFactory.
    static QWidget* createAhead(const QString& name);

    static inline const QString kSplash = QStringLiteral("/");
    static inline const QString kLogin = QStringLiteral("/login");
    static inline const QString kMain = QStringLiteral("/main");
};
