#include "widgets/screen_host_core.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "common/color/theme_utils.h"

namespace {
namespace screen_host_core {
// Sent to a view whose host holds its logic back: start it now.
QEvent::Type startEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
}  // namespace screen_host_core
}  // namespace

void ScreenHostCore::startHeld(QWidget* page)
{
    QList<QWidget*> views = page->findChildren<QWidget*>();
    views.prepend(page);
    for (QWidget* view : views) {
        QEvent start(screen_host_core::startEvent());
        QCoreApplication::sendEvent(view, &start);
    }
}

ScreenHostCore::ScreenHostCore(QWidget* view, std::unique_ptr<BaseLogic> logic, const Start& start, Refresh refresh,
                               StartAt startAt)
    : m_view(view), m_logic(logic.get()), m_refresh(std::move(refresh))
{
    if (startAt == StartAt::FirstShow) {
        m_held = std::move(logic);
        m_start = start;
    } else {
        start(std::move(logic));
    }
    connect(m_logic, &BaseLogic::changed, this, [this](const QString& part) { m_refresh(part); });
    // A theme switch sets the palette and restyles the widgets under the sheet both themes share;
    // what a view resolved itself (themed pictures, texts) is drawn again when the rebuild is asked for.
    connect(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested, this, [this] { m_refresh(QString()); });
    m_view->installEventFilter(this);
}

ScreenHostCore::~ScreenHostCore() = default;

void ScreenHostCore::detach()
{
    if (m_logic)
        disconnect(m_logic, nullptr, this, nullptr);
    disconnect(&ThemeUtils::instance(), nullptr, this, nullptr);
    m_view->removeEventFilter(this);
}

void ScreenHostCore::startIfHeld()
{
    if (m_held)
        std::exchange(m_start, {})(std::move(m_held));
}

bool ScreenHostCore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == screen_host_core::startEvent()) {
        startIfHeld();
        return true;
    }
    if (watched == m_view && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        startIfHeld();
        m_refresh(QString());
        // On the next turn of the loop, once the view is on screen; dropped when the view goes first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_logic)
                    m_logic->onReady();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
