#include "utils/eventbus/event_bus.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <QMetaObject>

namespace {
namespace event_bus {
std::array<EventBus*, 4> g_buses{};

EventBus*& slotOf(BusId id)
{
    switch (id) {
    case BusId::Main: return g_buses[0];
    case BusId::Settings: return g_buses[1];
    case BusId::Pop: return g_buses[2];
    case BusId::Finance: return g_buses[3];
    }
    return g_buses[0];
}
}  // namespace event_bus
}  // namespace

EventBus::EventBus(QObject* parent) : QObject(parent) {}

EventBus::~EventBus()
{
    for (EventBus*& bus : event_bus::g_buses) {
        if (bus == this)
            bus = nullptr;
    }
}

EventBus& EventBus::of(BusId id)
{
    EventBus* bus = event_bus::slotOf(id);
    Q_ASSERT_X(bus, "EventBus", "used before the app's services created the buses");
    return *bus;
}

void EventBus::install(BusId id, EventBus* bus)
{
    event_bus::slotOf(id) = bus;
}

quint64 EventBus::add(std::type_index type, QObject* context, Handler deliver)
{
    const quint64 id = m_nextId++;
    // Without a context the subscription lives until it is cancelled.
    m_subscribers[type].push_back(Subscriber{id, QPointer<QObject>(context ? context : this),
                                             std::make_shared<const Handler>(std::move(deliver))});
    ++m_subscriptionsChanged;
    return id;
}

void EventBus::cancel(quint64 id)
{
    for (auto& [type, list] : m_subscribers) {
        const auto it = std::find_if(list.begin(), list.end(), [id](const Subscriber& s) { return s.id == id; });
        if (it != list.end()) {
            list.erase(it);
            ++m_subscriptionsChanged;
            return;
        }
    }
}

void EventBus::post(std::type_index type, std::shared_ptr<const void> events, std::size_t count, std::size_t stride)
{
    const auto it = m_subscribers.find(type);
    if (it == m_subscribers.end() || it->second.empty())
        return;  // nobody listens now: the event is lost
    for (const Subscriber& s : it->second) {
        m_pending.push_back(Delivery{s.id, type, events, count, stride});
        m_pendingEvents += count;
    }
    if (!m_drainScheduled) {
        m_drainScheduled = true;
        QMetaObject::invokeMethod(this, &EventBus::drain, Qt::QueuedConnection);
    }
}

const EventBus::Subscriber* EventBus::findSubscriber(std::type_index type, quint64 id) const
{
    const auto it = m_subscribers.find(type);
    if (it == m_subscribers.end())
        return nullptr;
    const auto s = std::find_if(it->second.begin(), it->second.end(), [id](const Subscriber& x) { return x.id == id; });
    return s == it->second.end() ? nullptr : &*s;
}

void EventBus::drain()
{
    using Clock = std::chrono::steady_clock;
    m_drainScheduled = false;
    // One turn of delivery stops once its handlers have run the turn budget, and the rest follows
    // on the next turn, first: a burst of events never keeps the window from painting or taking keys.
    auto lastCheck = Clock::now();
    const auto deadline = lastCheck + m_turnBudget;
    // Handlers that return quickly are timed a few at a time: the clock is read again after
    // `checkEvery` events, a number that grows while a group of them stays well inside the budget
    // and drops to one as soon as they are slow, so a turn still ends close to its budget.
    constexpr int kMostUnchecked = 16;
    const auto quick = m_turnBudget / 256;
    int checkEvery = 1;
    int untilCheck = 1;
    bool delivered = false;
    // Deliver what was pending when this turn began; events published by handlers go to the back
    // of the queue and are delivered on the next turn, after every subscriber saw the current one.
    std::size_t count = m_pending.size();
    while (count-- > 0 && !m_pending.empty()) {
        Delivery d = std::move(m_pending.front());
        m_pending.pop_front();
        m_pendingEvents -= d.count;
        // Hold the handler: it may cancel its own subscription while it runs.
        std::shared_ptr<const Handler> deliver;
        const Subscriber* s = nullptr;
        quint64 lookedUpAt = 0;
        const auto* at = static_cast<const char*>(d.events.get());
        std::size_t i = 0;
        bool outOfTime = false;
        for (; i < d.count; ++i, at += d.stride) {
            if (delivered && --untilCheck <= 0) {
                const auto now = Clock::now();
                if (now >= deadline) {
                    outOfTime = true;
                    break;
                }
                checkEvery = now - lastCheck < quick ? std::min(checkEvery * 2, kMostUnchecked) : 1;
                untilCheck = checkEvery;
                lastCheck = now;
            }
            // A handler may subscribe, cancel this or another subscription, or destroy its
            // context between two events: the subscriber is looked up again whenever the
            // subscriptions have changed.
            if (!s || lookedUpAt != m_subscriptionsChanged) {
                s = findSubscriber(d.type, d.subscriber);
                lookedUpAt = m_subscriptionsChanged;
                if (!s)
                    break;  // cancelled since publishing
            }
            if (s->context.isNull()) {
                cancel(d.subscriber);  // its owner is gone
                break;
            }
            if (!deliver)
                deliver = s->deliver;
            (*deliver)(at);
            delivered = true;
        }
        if (outOfTime) {
            // The rest of this delivery goes first on the next turn, ahead of anything published since.
            d.events = std::shared_ptr<const void>(std::move(d.events), at);
            d.count -= i;
            m_pendingEvents += d.count;
            m_pending.push_front(std::move(d));
            break;
        }
    }
    if (!m_pending.empty() && !m_drainScheduled) {
        m_drainScheduled = true;
        QMetaObject::invokeMethod(this, &EventBus::drain, Qt::QueuedConnection);
    }
}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_bus = other.m_bus;
        other.m_bus = nullptr;
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void EventSubscription::cancel()
{
    if (m_bus)
        m_bus->cancel(m_id);
    m_bus = nullptr;
    m_id = 0;
}
