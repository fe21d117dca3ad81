// The window's route stack and the controllers of its pages.
#include <gtest/gtest.h>

#include <QPointer>

#include "common/controller_registry.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_view.h"
#include "router/app_window.h"
#include "support/test_support.h"

// A window of its own in each test, with the overlay and the navigator it needs; the controllers
// its pages registered must be gone once it is.
class AppWindowRoutes : public ::testing::Test {
protected:
    void SetUp() override { Overlay::install(&overlay); }
    void TearDown() override
    {
        Navigator::install(nullptr);
        EXPECT_EQ(registry.find<LoginLogic>(), nullptr);
        registry.clear();
        drainEvents();
        Overlay::install(nullptr);
    }

    RecordingOverlay overlay;
    ControllerRegistry& registry = ControllerRegistry::instance();
};

TEST_F(AppWindowRoutes, ReplacingTheLoginPageWithItselfKeepsTheNewController)
{
    {
        AppWindow window;
        Navigator::install(&window);
        window.pushRoute(QStringLiteral("/login"));
        const QPointer<LoginLogic> first = registry.find<LoginLogic>();
        ASSERT_FALSE(first.isNull());

        // A local logout while the login page shows: "/login" takes the place of "/login".
        window.replaceRoute(QStringLiteral("/login"));
        const QPointer<LoginLogic> second = registry.find<LoginLogic>();
        ASSERT_FALSE(second.isNull());
        EXPECT_NE(first.data(), second.data());
        // The old page is destroyed on a later turn of the loop, after the new one registered.
        ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));
        EXPECT_EQ(registry.find<LoginLogic>(), second.data());
        EXPECT_FALSE(second.isNull());
        EXPECT_EQ(window.currentRoute(), QStringLiteral("/login"));
        ASSERT_NE(window.currentPage(), nullptr);
        EXPECT_EQ(window.currentPage()->objectName(), QStringLiteral("LoginPage"));
        Navigator::install(nullptr);
    }
    // Closing the window removes the controllers of its pages (checked as the test ends).
}

// The login page built ahead while the start's replies are on their way: its logic (and with it
// the version check) starts only when the route is pushed, and the push shows that very page.
TEST_F(AppWindowRoutes, APreparedPageStartsItsLogicOnlyWhenPushed)
{
    {
        AppWindow window;
        Navigator::install(&window);
        window.showCentred(QSize(620, 420));
        window.prepareRoute(QStringLiteral("/login"));
        drainEvents();
        EXPECT_EQ(registry.find<LoginLogic>(), nullptr);
        EXPECT_EQ(window.currentPage(), nullptr);
        const QPointer<QWidget> prepared = window.findChild<QWidget*>(QStringLiteral("LoginPage"));
        ASSERT_FALSE(prepared.isNull());
        EXPECT_FALSE(prepared->isVisible());

        window.pushRoute(QStringLiteral("/login"));
        EXPECT_EQ(window.currentPage(), prepared.data());
        const QPointer<LoginLogic> started = registry.find<LoginLogic>();
        ASSERT_FALSE(started.isNull());
        EXPECT_EQ(&static_cast<LoginPage*>(prepared.data())->logic(), started.data());
        EXPECT_TRUE(prepared->isVisible());

        // Built ahead and never pushed: it goes with the window, its logic never started.
        window.prepareRoute(QStringLiteral("/login"));
        drainEvents();
        EXPECT_EQ(registry.find<LoginLogic>(), started.data());
        Navigator::install(nullptr);
    }
}
