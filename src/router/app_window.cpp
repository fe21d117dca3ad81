/*
 * Runs the application's single window as a stack of route pages, with dialogs opened over it by
 * id. A push takes the page built ahead when its route matches and otherwise asks OBRouter for a
 * new one, then records the route and announces the page. The route list and the page stack grow
 * and shrink together, so the last route names the top page. Dialogs come from DialogRoutes and
 * answer through a callback after showDialog has returned.
 */
#include "router/app_window.h"

#include <utility>

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "router/dialog_routes.h"
#include "router/ob_router.h"
#include "utils/common/console.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_fit.h"
#include "widgets/screen_host_core.h"

AppWindow::AppWindow(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Window)
{
    setObjectName(QStringLiteral("AppWindow"));
    setWindowTitle(QStringLiteral("Orbadesk"));
    m_stack = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

AppWindow::~AppWindow()
{
    // The cast matters: with two base classes the Navigator part has its own address. A navigator
    // installed since then is left in place.
    if (&Navigator::current() == static_cast<Navigator*>(this))
        Navigator::install(nullptr);
    // Not one of the stack's pages, so the loop below would miss it.
    delete m_prepared;
    // Pages go from the top down, so each one's controllers are removed in reverse order.
    while (m_stack->count() > 0) {
        QWidget* page = m_stack->widget(m_stack->count() - 1);
        m_stack->removeWidget(page);
        delete page;
    }
}

RouteDialog* AppWindow::topmostDialog() const
{
    // Dialogs that close from outside are not modal to Qt, so the window keeps its own list.
    for (qsizetype i = m_dialogs.size() - 1; i >= 0; --i) {
        RouteDialog* dialog = m_dialogs.at(i).data();
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

bool AppWindow::hasModalRoute() const
{
    return topmostDialog() != nullptr;
}

void AppWindow::closeModalRoute()
{
    if (RouteDialog* dialog = topmostDialog())
        dialog->reject();
    // A rejected dialog may still exist until the event loop deletes it, so hidden entries are
    // dropped as well as null ones.
    m_dialogs.removeIf([](const QPointer<RouteDialog>& d) { return d.isNull() || !d->isVisible(); });
}

void AppWindow::dismissPopup()
{
    PopToastManager::instance().dismissAsOutsideTap();
}

void AppWindow::prepareRoute(const QString& route)
{
    if (m_prepared && m_preparedRoute == route)
        return;
    // At most one page is kept ahead; preparing another route discards the earlier one.
    delete m_prepared;
    m_preparedRoute = route;
    m_prepared = OBRouter::createAhead(route);
    if (!m_prepared)
        return;
    // A child of the stack, outside its pages until pushed: polished and laid out at the stack's
    // size now, so that the push is left with showing and painting it.
    m_prepared->setParent(m_stack);
    // An explicit hide keeps the page hidden even if the stack itself is shown later.
    m_prepared->hide();
    m_prepared->ensurePolished();
    m_prepared->resize(m_stack->size());
    if (QLayout* layout = m_prepared->layout())
        layout->activate();
}

void AppWindow::pushRoute(const QString& route)
{
    QWidget* page = nullptr;
    if (m_prepared && m_preparedRoute == route) {
        page = std::exchange(m_prepared, nullptr);
        // Its logic starts now, as a page built on the push would have started it.
        ScreenHostCore::startHeld(page);
    } else {
        page = OBRouter::create(route);
    }
    if (!page) {
        Console::print(QStringLiteral("no such route: ") + route);
        return;
    }
    m_routes.append(route);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    Console::print(QStringLiteral("route: ") + route);
    // Emitted last, so listeners already find the new page and route in currentPage and
    // currentRoute.
    Q_EMIT routePushed(page, route);
}

void AppWindow::replaceRoute(const QString& route)
{
    if (!m_routes.isEmpty()) {
        QWidget* page = m_stack->widget(m_stack->count() - 1);
        m_stack->removeWidget(page);
        m_routes.removeLast();
        // Deferred, because the request may come from code of this very page, which must be able
        // to finish first.
        page->deleteLater();
    }
    pushRoute(route);
}

QString AppWindow::currentRoute() const
{
    return m_routes.isEmpty() ? QString() : m_routes.last();
}

void AppWindow::showDialog(const QString& id, const QVariant& argument, QObject* context, DialogDone done)
{
    if (!context)
        context = this;
    RouteDialog* dialog = DialogRoutes::create(id, argument, this);
    if (!dialog) {
        Console::print(QStringLiteral("no such dialog: ") + id);
        // Queued, so an unknown id also answers after showDialog has returned, here with an empty
        // QVariant.
        QMetaObject::invokeMethod(
            context,
            [done = std::move(done)] {
                if (done)
                    done(QVariant());
            },
            Qt::QueuedConnection);
        return;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The context bounds the callback: if it is destroyed first, the connection goes with it and
    // done is not called.
    connect(dialog, &QDialog::finished, context, [dialog, done = std::move(done)](int) {
        if (done)
            done(dialog->answerValue());
    });
    // Window-modal and without a nested event loop: the caller goes on and hears back later.
    dialog->open();
    if (!DialogRoutes::isOverlayDialog(id)) {
        m_dialogs.removeIf([](const QPointer<RouteDialog>& d) { return d.isNull(); });
        m_dialogs.append(dialog);
    }
    Console::print(QStringLiteral("dialog: ") + id);
}

QWidget* AppWindow::currentPage() const
{
    return m_stack->currentWidget();
}

void AppWindow::showCentred(const QSize& size)
{
    ScreenFit::of(this).give({size, size}, {});
    show();
}

void AppWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_manualDrag = !(windowHandle() && windowHandle()->startSystemMove());
    // Pressing at (500, 300) with the frame at (400, 250) gives the offset (100, 50); moving to
    // (520, 310) then puts the window at (420, 260).
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void AppWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_manualDrag && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void AppWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_manualDrag = false;
    QWidget::mouseReleaseEvent(event);
}
