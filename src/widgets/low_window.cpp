#include "widgets/low_window.h"

#include <utility>

#include <QEvent>
#include <QWidget>

namespace {
namespace low_window {

const QString kName = QStringLiteral("low_window");

}  // namespace low_window
}  // namespace

LowWindow* LowWindow::of(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* found = window->findChild<LowWindow*>(low_window::kName, Qt::FindDirectChildrenOnly))
        return found;
    return new LowWindow(window);
}

Density LowWindow::forHeight(int height)
{
    return height < kBelow ? Density::Low : Density::Full;
}

LowWindow::LowWindow(QWidget* window) : QObject(window), m_window(window), m_density(forHeight(window->height()))
{
    setObjectName(low_window::kName);
    window->installEventFilter(this);
}

LowWindow::~LowWindow() = default;

bool LowWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        const Density density = forHeight(m_window->height());
        if (density != m_density) {
            m_density = density;
            Q_EMIT densityChanged(density);
        }
    }
    return QObject::eventFilter(watched, event);
}

DensityFollower::DensityFollower(QWidget* view, std::function<void(Density)> refit)
    : QObject(view), m_view(view), m_refit(std::move(refit))
{
    view->installEventFilter(this);
    // A view made inside a window already shown follows it from the start.
    if (view->isVisible())
        follow();
}

DensityFollower::~DensityFollower()
{
    disconnect(m_connection);
}

bool DensityFollower::eventFilter(QObject* watched, QEvent* event)
{
    // Shown, the view lies in the window it is laid out in; it may be another than the last time
    // (a page moved into a dialog).
    if (watched == m_view && event->type() == QEvent::Show)
        follow();
    return QObject::eventFilter(watched, event);
}

void DensityFollower::follow()
{
    LowWindow* window = LowWindow::of(m_view->window());
    if (window != m_window) {
        disconnect(m_connection);
        m_window = window;
        m_connection = connect(window, &LowWindow::densityChanged, this, [this](Density density) { tell(density); });
    }
    tell(window->density());
}

void DensityFollower::tell(Density density)
{
    if (density == m_density)
        return;
    m_density = density;
    if (m_refit)
        m_refit(density);
}
