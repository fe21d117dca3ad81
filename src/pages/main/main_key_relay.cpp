/*
 * Watches the key events of the whole application through an event filter and publishes them on
 * the event bus. attach and detach install and remove the filter and keep a process-wide count in
 * step with it; eventFilter picks the deliveries to relay, and relay translates them and carries
 * out the F6 shortcut.
 */
#include "pages/main/main_key_relay.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "utils/common/navigator.h"
#include "utils/eventbus/main_events.h"

namespace {
namespace main_key_relay {

int g_attached = 0;
constexpr int kDialogsClosedByF6 = 2;
constexpr int kWatchListPage = 1;

}  // namespace main_key_relay
}  // namespace

MainKeyRelay::MainKeyRelay(QObject* parent) : QObject(parent) {}

MainKeyRelay::~MainKeyRelay()
{
    detach();
}

void MainKeyRelay::attach()
{
    // A repeated call changes nothing, which keeps the count right. Without an application object
    // the relay stays detached, and attach can be called again later.
    if (m_attached || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_attached = true;
    ++main_key_relay::g_attached;
}

void MainKeyRelay::detach()
{
    if (!m_attached)
        return;
    // The application object may already be gone at shutdown; the flag and the count are still
    // reset.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_attached = false;
    --main_key_relay::g_attached;
}

int MainKeyRelay::attachedCount()
{
    return main_key_relay::g_attached;
}

bool MainKeyRelay::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches its window first and is then handed on to the focused widget and its
    // parents as the same event; only the window's delivery is relayed, so each key counts once.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType())
        relay(*static_cast<QKeyEvent*>(event));
    // False lets the event travel on to its receiver.
    return false;
}

void MainKeyRelay::relay(const QKeyEvent& event)
{
    EventKeyBoard key;
    // Only presses are split into Down and Repeat; a release is Up even when auto-repeat produced
    // it.
    if (event.type() == QEvent::KeyRelease)
        key.kind = EventKeyBoard::Kind::Up;
    else
        key.kind = event.isAutoRepeat() ? EventKeyBoard::Kind::Repeat : EventKeyBoard::Kind::Down;
    key.key = event.key();
    key.modifiers = static_cast<int>(event.modifiers().toInt());
    key.text = event.text();
    publish(key);

    // Repeats are left out, so holding F6 does not go on closing dialogs. Modifiers are not looked
    // at.
    if (key.kind != EventKeyBoard::Kind::Down || key.key != Qt::Key_F6)
        return;
    Navigator& navigator = Navigator::current();
    navigator.dismissPopup();
    // Asked again before each close, so one open dialog means one close, and a third stays open.
    for (int i = 0; i < main_key_relay::kDialogsClosedByF6 && navigator.hasModalRoute(); ++i)
        navigator.closeModalRoute();
    publish(EventJumpPageView{main_key_relay::kWatchListPage});
}
