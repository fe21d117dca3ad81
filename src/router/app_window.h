#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "utils/common/navigator.h"

class QStackedWidget;
class RouteDialog;

// The one top-level window: frameless, drawn by the program, with a stack of route pages. It is
// the Navigator of the application. Pressing on an empty area drags the window; where the window
// system cannot move it (a bare X server), the window follows the mouse itself.
class AppWindow final : public QWidget, public Navigator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppWindow)
public:
    explicit AppWindow(QWidget* parent = nullptr);
    ~AppWindow() override;

    bool hasModalRoute() const override;
    void closeModalRoute() override;
    void dismissPopup() override;
    void replaceRoute(const QString& route) override;
    void pushRoute(const QString& route) override;
    void prepareRoute(const QString& route) override;
    QString currentRoute() const override;
    void showDialog(const QString& id, const QVariant& argument, QObject* context, DialogDone done) override;

    // Sizes the window, centres it on the primary screen and shows it.
    void showCentred(const QSize& size);
    QWidget* currentPage() const;

Q_SIGNALS:
    // A route's page has been made and shown on top.
    void routePushed(QWidget* page, const QString& route);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RouteDialog* topmostDialog() const;

    QStackedWidget* m_stack = nullptr;
    // The dialog routes open now, oldest first; the overlay service's dialogs are not among them.
    QList<QPointer<RouteDialog>> m_dialogs;
    QStringList m_routes;
    // A page built ahead by prepareRoute, hidden and not yet in the stack, and its route.
    QPointer<QWidget> m_prepared;
    QString m_preparedRoute;
    bool m_manualDrag = false;
    QPoint m_dragOffset;
};
