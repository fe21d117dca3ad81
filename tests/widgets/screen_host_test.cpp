// The screen host: registration, onReady on the first show, coalesced parts, removal by instance,
// and the routed screens built on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/controller_registry.h"
#include "pages/market/market_logic.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_logic.h"
#include "pages/trade/trade_logic.h"
#include "support/probe_screen.h"
#include "router/ob_router.h"
#include "support/test_support.h"

namespace {
namespace screen_host_test {

class ScreenHostTest : public ::testing::Test {
protected:
    void SetUp() override { ProbeLogic::calls = {}; }
    void TearDown() override
    {
        ControllerRegistry::instance().clear();
        drainEvents();
    }
};

TEST_F(ScreenHostTest, TheLogicIsReadyOnceAfterTheFirstShowAndRemovedWithTheView)
{
    auto view = std::make_unique<ProbeView>();
    ProbeLogic* logic = ControllerRegistry::instance().find<ProbeLogic>();
    ASSERT_EQ(logic, &view->logic());
    EXPECT_EQ(ProbeLogic::calls.init, 1);
    drainEvents();
    // Not shown yet: nothing drawn, not ready.
    EXPECT_EQ(ProbeLogic::calls.ready, 0);
    EXPECT_TRUE(view->refreshed.isEmpty());

    view->show();
    // The first frame shows the whole state; onReady comes after it.
    EXPECT_EQ(view->refreshed, QStringList{QString()});
    EXPECT_EQ(ProbeLogic::calls.ready, 0);
    drainEvents();
    EXPECT_EQ(ProbeLogic::calls.ready, 1);

    view->hide();
    view->show();
    drainEvents();
    EXPECT_EQ(ProbeLogic::calls.ready, 1);
    EXPECT_EQ(view->refreshed, QStringList{QString()});

    // A change marked just before the view goes is never delivered to it.
    logic->update(ProbeParts::answer);
    view.reset();
    EXPECT_EQ(ControllerRegistry::instance().find<ProbeLogic>(), nullptr);
    EXPECT_EQ(ProbeLogic::calls.close, 1);
    drainEvents();
}

TEST_F(ScreenHostTest, AViewShownAndDestroyedInOneTurnNeverMakesItsLogicReady)
{
    auto view = std::make_unique<ProbeView>();
    view->show();
    view.reset();
    drainEvents();
    EXPECT_EQ(ProbeLogic::calls.ready, 0);
    EXPECT_EQ(ProbeLogic::calls.close, 1);
}

TEST_F(ScreenHostTest, PartsReachTheViewAtMostOncePerTurn)
{
    ProbeView view;
    view.show();
    drainEvents();
    view.refreshed.clear();
    ProbeLogic& logic = view.logic();

    struct Case {
        const char* name;
        QStringList marked;
        QStringList delivered;  // in any order
    };
    const Case cases[] = {
        {"one part thrice", {ProbeParts::answer, ProbeParts::answer, ProbeParts::answer}, {ProbeParts::answer}},
        {"two rows and a part",
         {ProbeParts::row("00700"), ProbeParts::answer, ProbeParts::row("00005"), ProbeParts::row("00700")},
         {ProbeParts::row("00700"), ProbeParts::row("00005"), ProbeParts::answer}},
        // A part may do more than a redraw (size the window): it still arrives after the whole view.
        {"the whole view, then every part",
         {ProbeParts::row("00700"), QString(), ProbeParts::answer},
         {QString(), ProbeParts::row("00700"), ProbeParts::answer}},
    };
    for (const Case& c : cases) {
        for (const QString& part : c.marked)
            logic.update(part);
        EXPECT_TRUE(view.refreshed.isEmpty()) << c.name << ": delivered inside update";
        drainEvents();
        QStringList got = view.refreshed;
        QStringList want = c.delivered;
        if (want.contains(QString())) {
            ASSERT_FALSE(got.isEmpty()) << c.name;
            EXPECT_EQ(got.first(), QString()) << c.name << ": the whole view comes first";
        }
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.name;
        view.refreshed.clear();
    }
    // A keyed part gives its key back to the view, and only for its own family.
    EXPECT_EQ(ScreenPart::keyOf(QLatin1String("row"), ProbeParts::row("600000_XSHG")), QStringLiteral("600000_XSHG"));
    EXPECT_EQ(ScreenPart::keyOf(QLatin1String("row"), ProbeParts::answer), std::nullopt);
    EXPECT_EQ(ScreenPart::keyOf(QLatin1String("ro"), ProbeParts::row("1")), std::nullopt);
    EXPECT_EQ(ScreenPart::keyOf(QLatin1String("row"), ProbeParts::row("a:b")), QStringLiteral("a:b"));
}

TEST_F(ScreenHostTest, AnEarlierViewGoingLaterLeavesTheNewerViewsLogic)
{
    // The login page replaced by a new login page, whose old page is destroyed late.
    auto older = std::make_unique<ProbeView>();
    auto newer = std::make_unique<ProbeView>();
    ProbeLogic* current = &newer->logic();
    EXPECT_EQ(ControllerRegistry::instance().find<ProbeLogic>(), current);
    EXPECT_EQ(ProbeLogic::calls.close, 1);  // the older logic, replaced
    drainEvents();

    older.reset();
    EXPECT_EQ(ControllerRegistry::instance().find<ProbeLogic>(), current);
    newer->show();
    drainEvents();
    EXPECT_EQ(ProbeLogic::calls.ready, 1);
    newer.reset();
    EXPECT_EQ(ControllerRegistry::instance().find<ProbeLogic>(), nullptr);
}

TEST_F(ScreenHostTest, EachRoutedScreenRegistersItsLogicUntilItCloses)
{
    auto& registry = ControllerRegistry::instance();
    const std::pair<const char*, std::function<bool()>> screens[] = {
        {"/trade", [&] { return registry.find<TradeLogic>() != nullptr; }},
        {"/optional", [&] { return registry.find<OptionalLogic>() != nullptr; }},
        {"/stock", [&] { return registry.find<StockLogic>() != nullptr; }},
        {"/market", [&] { return registry.find<MarketLogic>() != nullptr; }},
    };
    for (const auto& [route, registered] : screens) {
        std::unique_ptr<QWidget> screen(OBRouter::create(QString::fromLatin1(route)));
        ASSERT_TRUE(screen) << route;
        EXPECT_TRUE(registered()) << route;
        screen.reset();
        EXPECT_FALSE(registered()) << route;
    }
}

}  // namespace screen_host_test
}  // namespace
