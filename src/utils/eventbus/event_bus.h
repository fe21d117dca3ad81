#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <QPointer>

// The four publish-subscribe buses. Each event class names its bus (`static constexpr BusId bus`),
// so a class can travel on one bus only. Delivery is always deferred to the event loop, in the
// order of publishing; an event reaches the subscriptions that existed when it was published.
enum class BusId {
    Main,
    Settings,
    Pop,
    Finance,
};

class EventSubscription;

class EventBus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EventBus)
public:
    // The bus `id` of the run; the app's services create the four and destroy them at the end.
    static EventBus& of(BusId id);
    // Makes `bus` (not owned) the bus `id` of the run; nullptr when it goes.
    static void install(BusId id, EventBus* bus);

    explicit EventBus(QObject* parent = nullptr);
    ~EventBus() override;

    template <class E>
    void fire(E event)
    {
        post(std::type_index(typeid(E)), std::make_shared<const E>(std::move(event)), 1, sizeof(E));
    }

    // Publishes each of `events` in order (the first `most` of them), as fire does one by one,
    // with one queued delivery per subscriber for all of them: a feed hands over a whole tick of
    // quotes at the cost of one.
    template <class E>
    void fireAll(std::shared_ptr<const std::vector<E>> events, std::size_t most = SIZE_MAX)
    {
        if (!events || events->empty() || most == 0)
            return;
        const E* first = events->data();
        const std::size_t count = std::min(most, events->size());
        post(std::type_index(typeid(E)), std::shared_ptr<const void>(std::move(events), first), count, sizeof(E));
    }

    // `handler` runs for every later event of class E while the subscription is held and `context`
    // lives. Drop or cancel the returned subscription to stop.
    template <class E>
    [[nodiscard]] EventSubscription subscribe(QObject* context, std::function<void(const E&)> handler);

    // How long one turn of delivery may run before the rest waits for the next turn. The quote
    // feed sets it on the bus that carries its quotes, from its own timing
    // (`MQManager::Timing::deliveryBudget`), as the feed sizes its slices to the same budget.
    static constexpr std::chrono::milliseconds kTurnBudget{8};

    // Pending deliveries (tests wait until none is left).
    bool hasPending() const { return !m_pending.empty(); }
    // Deliveries waiting for the event loop, one per subscriber and event.
    std::size_t pendingCount() const { return m_pendingEvents; }

private:
    friend class EventSubscription;
    friend class MQManager;
    void setTurnBudget(std::chrono::milliseconds budget) { m_turnBudget = budget; }

    using Handler = std::function<void(const void*)>;
    struct Subscriber {
        quint64 id = 0;
        QPointer<QObject> context;
        // Shared, so that a delivery holds it cheaply while the handler may cancel itself.
        std::shared_ptr<const Handler> deliver;
    };
    // `count` events of `stride` bytes each, from `events` on.
    struct Delivery {
        quint64 subscriber = 0;
        std::type_index type;
        std::shared_ptr<const void> events;
        std::size_t count = 1;
        std::size_t stride = 0;
    };

    quint64 add(std::type_index type, QObject* context, Handler deliver);
    void cancel(quint64 id);
    void post(std::type_index type, std::shared_ptr<const void> events, std::size_t count, std::size_t stride);
    void drain();
    const Subscriber* findSubscriber(std::type_index type, quint64 id) const;

    std::unordered_map<std::type_index, std::vector<Subscriber>> m_subscribers;
    std::deque<Delivery> m_pending;
    std::size_t m_pendingEvents = 0;
    quint64 m_nextId = 1;
    // Counts every subscribe and cancel, so that a delivery knows when to look its subscriber up again.
    quint64 m_subscriptionsChanged = 0;
    bool m_drainScheduled = false;
    std::chrono::milliseconds m_turnBudget = kTurnBudget;
};

// A held subscription; destroying it (or calling cancel) stops the deliveries.
class EventSubscription final {
public:
    EventSubscription() = default;
    EventSubscription(EventBus* bus, quint64 id) : m_bus(bus), m_id(id) {}
    EventSubscription(EventSubscription&& other) noexcept { *this = std::move(other); }
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { cancel(); }

    void cancel();
    bool isActive() const { return m_bus != nullptr; }

private:
    // A subscription may outlive the bus at the very end of the run.
    QPointer<EventBus> m_bus;
    quint64 m_id = 0;
};

template <class E>
EventSubscription EventBus::subscribe(QObject* context, std::function<void(const E&)> handler)
{
    const quint64 id = add(std::type_index(typeid(E)), context,
                           [h = std::move(handler)](const void* e) { h(*static_cast<const E*>(e)); });
    return EventSubscription(this, id);
}

// Publishes `event` on the bus of its class.
template <class E>
void publish(E event)
{
    EventBus::of(E::bus).fire(std::move(event));
}

// Publishes every one of `events` (the first `most`), in order, on the bus of their class.
template <class E>
void publishAll(std::shared_ptr<const std::vector<E>> events, std::size_t most = SIZE_MAX)
{
    EventBus::of(E::bus).fireAll(std::move(events), most);
}

// Subscribes to class E on its own bus.
template <class E, class F>
[[nodiscard]] EventSubscription subscribe(QObject* context, F&& handler)
{
    return EventBus::of(E::bus).template subscribe<E>(context, std::function<void(const E&)>(std::forward<F>(handler)));
}
