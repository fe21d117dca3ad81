#include "widgets/screen_host_core.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "common/color/theme_utils.h"

ScreenHostCore::ScreenHostCore(QWidget* view, BaseLogic* logic, Refresh refresh)
    : m_view(view), m_logic(logic), m_refresh(std::move(refresh))
{
    connect(logic, &BaseLogic::changed, this, [this](const QString& part) { m_refresh(part); });
    // A theme switch replaces palette and style sheet at once; what a view resolved itself (themed
    // pictures, texts) is drawn again when the rebuild is asked for.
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

bool ScreenHostCore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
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
