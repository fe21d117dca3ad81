// The buses: deferred in-order delivery, class isolation, cancellation and owner lifetime.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QStringList>

#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/settings_events.h"

TEST(EventBus, DeliveryIsDeferredInOrderAndNestedPublishesComeAfter)
{
    QObject owner;
    QStringList seen;
    EventSubscription a = subscribe<EventJumpPageView>(&owner, [&](const EventJumpPageView& e) {
        seen << QStringLiteral("a%1").arg(e.page);
        if (e.page == 1)
            publish(EventJumpPageView{9});  // from inside a handler
    });
    EventSubscription b = subscribe<EventJumpPageView>(&owner, [&](const EventJumpPageView& e) {
        seen << QStringLiteral("b%1").arg(e.page);
    });
    publish(EventJumpPageView{1});
    publish(EventJumpPageView{2});
    EXPECT_TRUE(seen.isEmpty());  // nothing runs inside publish
    drainEvents();
    EXPECT_EQ(seen, (QStringList{"a1", "b1", "a2", "b2", "a9", "b9"}));
}

// A burst whose handlers take longer than a turn is cut into turns: work queued behind it (a
// paint, a key) runs in between, and the rest of the burst still comes in order, before what was
// published after it.
TEST(EventBus, ALongBurstLetsTheEventLoopInBetweenAndKeepsItsOrder)
{
    QObject owner;
    constexpr int kBurst = 40;
    std::vector<double> seen;
    EventSubscription s = subscribe<EventMarket>(&owner, [&](const EventMarket& e) {
        seen.push_back(e.quote.qlastprice());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto burst = std::make_shared<std::vector<EventMarket>>(kBurst);
    for (int i = 0; i < kBurst; ++i)
        (*burst)[i].quote.set_qlastprice(i);
    publishAll(std::shared_ptr<const std::vector<EventMarket>>(burst));
    EventMarket after;
    after.quote.set_qlastprice(kBurst);
    publish(after);
    std::size_t seenWhenQueuedWorkRan = 0;
    QMetaObject::invokeMethod(&owner, [&] { seenWhenQueuedWorkRan = seen.size(); }, Qt::QueuedConnection);

    ASSERT_TRUE(waitUntil([&] { return seen.size() == kBurst + 1; }));
    EXPECT_GT(seenWhenQueuedWorkRan, 0u);
    EXPECT_LT(seenWhenQueuedWorkRan, std::size_t{kBurst});
    for (int i = 0; i <= kBurst; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST(EventBus, ASubscriptionHearsOnlyItsClassAndOnlyAfterItExists)
{
    QObject owner;
    int refresh = 0;
    publish(EventPositionRefresh{});  // nobody listens yet: lost
    EventSubscription s = subscribe<EventPositionRefresh>(&owner, [&](const EventPositionRefresh&) { ++refresh; });
    publish(EventPositionRefreshRate{});
    publish(EventPositionRefreshOver{});
    publish(EventPositionRefresh{});
    drainEvents();
    EXPECT_EQ(refresh, 1);
}

TEST(EventBus, CancelledOrOrphanedSubscriptionsReceiveNothing)
{
    int cancelled = 0;
    int orphaned = 0;
    int kept = 0;
    QObject keeper;
    auto owner = std::make_unique<QObject>();
    EventSubscription c = subscribe<EventNight>(&keeper, [&](const EventNight&) { ++cancelled; });
    EventSubscription o = subscribe<EventNight>(owner.get(), [&](const EventNight&) { ++orphaned; });
    EventSubscription k = subscribe<EventNight>(&keeper, [&](const EventNight&) { ++kept; });
    publish(EventNight{});
    c.cancel();    // after publishing, before delivery
    owner.reset();  // the owner goes away
    drainEvents();
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(orphaned, 0);
    EXPECT_EQ(kept, 1);
}

// What a handler may do to the subscriptions in the middle of a burst handed over at once: the
// rest of the burst reaches exactly those who still listen, and nothing touches a subscriber
// that has gone (the list of subscribers may have been moved by a new subscription).
TEST(EventBus, AHandlerChangingTheSubscriptionsMidBurst)
{
    enum class Act {
        CancelItself,
        DestroyItsOwner,
        CancelTheOther,
        SubscribeMany,
        SubscribeManyThenCancelItself,
    };
    struct Case {
        Act act;
        int actorSees;
        int otherSees;
    };
    constexpr int kBurst = 10;
    constexpr int kActAt = 3;
    const std::vector<Case> cases{
        {Act::CancelItself, kActAt + 1, kBurst},
        {Act::DestroyItsOwner, kActAt + 1, kBurst},
        {Act::CancelTheOther, kBurst, 0},
        {Act::SubscribeMany, kBurst, kBurst},
        {Act::SubscribeManyThenCancelItself, kActAt + 1, kBurst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.act));
        QObject keeper;
        auto actorOwner = std::make_unique<QObject>();
        int actorSaw = 0;
        int otherSaw = 0;
        int lateSaw = 0;
        EventSubscription actor;
        EventSubscription other;
        std::vector<EventSubscription> late;
        const auto subscribeMany = [&] {
            for (int i = 0; i < 64; ++i)
                late.push_back(subscribe<EventMarket>(&keeper, [&](const EventMarket&) { ++lateSaw; }));
        };
        // The actor subscribes first, so its share of the burst is delivered before the other's.
        actor = subscribe<EventMarket>(actorOwner.get(), [&](const EventMarket& e) {
            ++actorSaw;
            if (e.quote.qtotalqty() != kActAt)
                return;
            switch (c.act) {
            case Act::CancelItself: actor.cancel(); return;
            case Act::DestroyItsOwner: actorOwner.reset(); return;
            case Act::CancelTheOther: other.cancel(); return;
            case Act::SubscribeMany: subscribeMany(); return;
            case Act::SubscribeManyThenCancelItself:
                subscribeMany();
                actor.cancel();
                return;
            }
        });
        other = subscribe<EventMarket>(&keeper, [&](const EventMarket&) { ++otherSaw; });
        auto burst = std::make_shared<std::vector<EventMarket>>(kBurst);
        for (int i = 0; i < kBurst; ++i)
            (*burst)[i].quote.set_qtotalqty(i);
        publishAll(std::shared_ptr<const std::vector<EventMarket>>(burst));
        drainEvents();
        EXPECT_EQ(actorSaw, c.actorSees);
        EXPECT_EQ(otherSaw, c.otherSees);
        EXPECT_EQ(lateSaw, 0);  // they came after the burst was published
    }
}

TEST(EventBus, EachBusIsItsOwnChannel)
{
    QObject owner;
    QString content;
    EventSubscription s = subscribe<EventPopRatioResult>(&owner, [&](const EventPopRatioResult& e) { content = e.content; });
    EXPECT_FALSE(EventBus::of(BusId::Main).hasPending());
    publish(EventPopRatioResult{QStringLiteral("50%"), QStringLiteral("2")});
    EXPECT_TRUE(EventBus::of(BusId::Settings).hasPending());
    EXPECT_FALSE(EventBus::of(BusId::Main).hasPending());
    drainEvents();
    EXPECT_EQ(content, QStringLiteral("50%"));
}
