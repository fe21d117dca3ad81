// The controller registry: one controller per type, removal by instance.
#include <gtest/gtest.h>

#include <QPointer>

#include "common/controller_registry.h"
#include "support/test_support.h"

namespace {
namespace controller_registry_test {

class CountingLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CountingLogic)
public:
    explicit CountingLogic(int* closes) : m_closes(closes) {}
    void onClose() override { ++*m_closes; }

private:
    int* m_closes;
};

}  // namespace controller_registry_test
}  // namespace

TEST(ControllerRegistry, ALateRemovalOfAReplacedControllerLeavesTheNewOne)
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    int oldCloses = 0;
    int newCloses = 0;
    QPointer<controller_registry_test::CountingLogic> old = registry.put(std::make_unique<controller_registry_test::CountingLogic>(&oldCloses));
    // A page of the same kind takes over: the old controller is closed at once, deleted later.
    QPointer<controller_registry_test::CountingLogic> fresh = registry.put(std::make_unique<controller_registry_test::CountingLogic>(&newCloses));
    EXPECT_EQ(oldCloses, 1);
    EXPECT_EQ(registry.find<controller_registry_test::CountingLogic>(), fresh.data());

    // The old page's destructor runs after that: first while its controller still exists, then
    // (a page kept longer) once it is gone.
    ASSERT_FALSE(old.isNull());
    registry.remove(old);
    ASSERT_TRUE(waitUntil([&] { return old.isNull(); }));
    registry.remove(old);
    EXPECT_EQ(registry.find<controller_registry_test::CountingLogic>(), fresh.data());
    EXPECT_EQ(oldCloses, 1);
    EXPECT_EQ(newCloses, 0);

    registry.remove(fresh);
    EXPECT_EQ(newCloses, 1);
    EXPECT_EQ(registry.find<controller_registry_test::CountingLogic>(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return fresh.isNull(); }));
}

TEST(ControllerRegistry, AFollowerFindsTheControllerWhicheverIsMadeFirst)
{
    ControllerRegistry& registry = ControllerRegistry::instance();
    int closes = 0;
    std::vector<const controller_registry_test::CountingLogic*> seenByEarly;
    std::vector<const controller_registry_test::CountingLogic*> seenByLate;
    std::vector<const controller_registry_test::CountingLogic*> seenByGone;

    // A screen made before the controller (the main window builds its pages first).
    QObject early;
    registry.follow<controller_registry_test::CountingLogic>(&early, [&](controller_registry_test::CountingLogic* c) { seenByEarly.push_back(c); });
    auto gone = std::make_unique<QObject>();
    registry.follow<controller_registry_test::CountingLogic>(gone.get(), [&](controller_registry_test::CountingLogic* c) { seenByGone.push_back(c); });
    gone.reset();
    EXPECT_TRUE(seenByEarly.empty());

    controller_registry_test::CountingLogic* first = registry.put(std::make_unique<controller_registry_test::CountingLogic>(&closes));
    // A screen made after it is told at once.
    QObject late;
    registry.follow<controller_registry_test::CountingLogic>(&late, [&](controller_registry_test::CountingLogic* c) { seenByLate.push_back(c); });
    controller_registry_test::CountingLogic* second = registry.put(std::make_unique<controller_registry_test::CountingLogic>(&closes));
    registry.remove(second);

    const std::vector<const controller_registry_test::CountingLogic*> early_want{first, nullptr, second, nullptr};
    const std::vector<const controller_registry_test::CountingLogic*> late_want{first, nullptr, second, nullptr};
    EXPECT_EQ(seenByEarly, early_want);
    EXPECT_EQ(seenByLate, late_want);
    EXPECT_TRUE(seenByGone.empty()) << "a follower whose screen is gone is never called";
    drainEvents();
}

#include "controller_registry_test.moc"
