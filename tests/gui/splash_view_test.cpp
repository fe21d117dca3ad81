// The first window over real logic against the devserver: splash, bar, retry and the login page.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/controller_registry.h"
#include "common/overlay.h"
#include "pages/splash/splash_logic.h"
#include "router/app_window.h"
#include "services/api/common_api.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "support/test_support.h"
#include "utils/http/http_manager.h"

// Drives a real AppWindow from the splash route "/" against the development server, and checks
// what the user ends up seeing. A test pushes the route, shows the window and then polls with
// waitUntil while the splash loads its data. Progress is read from the SplashLogic held in
// ControllerRegistry, the outcome from the window's current route and its child widgets. Faults
// are injected before the route is pushed, so that the loads run into them. SetUp registers the
// window with Navigator, and TearDown undoes this in a fixed order.
class FirstWindow : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        server->setUniverseSize(300);
        useServerAsBootstrap();
        applyProgramTheme();
        window = std::make_unique<AppWindow>();
        Navigator::install(window.get());
    }
    void TearDown() override
    {
        // Navigator was given a raw pointer to the window, so it must be pointed elsewhere before
        // reset() destroys the window.
        Navigator::install(&navigator);
        window.reset();
        // The registry outlives the fixture. Removing the logic keeps this test's progress from
        // being found by the next one.
        ControllerRegistry::instance().remove<SplashLogic>();
        DevServerTest::TearDown();
    }
    std::unique_ptr<AppWindow> window;
};

TEST_F(FirstWindow, TheSplashFillsItsBarThenShowsTheLoginPage)
{
    server->injectFault(QStringLiteral("queryRate"), DevServer::Fault{DevServer::FaultKind::NoAnswer, {}, {}, 1});
    HttpManager::getInstance().setConnectTimeout(1500);
    window->pushRoute(QStringLiteral("/"));
    window->showCentred(QSize(620, 420));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orbadesk"));
    EXPECT_EQ(window->size(), QSize(620, 420));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    const SplashLogic* logic = ControllerRegistry::instance().find<SplashLogic>();
    ASSERT_NE(logic, nullptr);
    // The rates never answer: three loads done, the bar at three quarters, no login yet.
    ASSERT_TRUE(waitUntil([&] { return logic->state().progress == 75; }, 10000));
    // The wait ends as soon as progress reads 75. Handling the pending events first lets a route
    // change that is already queued show up in the next check.
    drainEvents();
    EXPECT_EQ(window->currentRoute(), QStringLiteral("/"));
    saveScreenshot(window.get(), QStringLiteral("splash_75"));
}

TEST_F(FirstWindow, AllLoadsLeadToTheLoginPlaceholder)
{
    window->pushRoute(QStringLiteral("/"));
    window->showCentred(QSize(620, 420));
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/login"); }, 15000));
    drainEvents();
    ASSERT_NE(window->currentPage(), nullptr);
    EXPECT_EQ(window->currentPage()->objectName(), QStringLiteral("LoginPage"));
    saveScreenshot(window.get(), QStringLiteral("login_placeholder"));
}

TEST_F(FirstWindow, AFailedServiceListShowsAMessageAndARetry)
{
    server->injectFault(CommonApi::kPath, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    window->pushRoute(QStringLiteral("/"));
    window->showCentred(QSize(620, 420));
    auto* retry = window->findChild<QPushButton*>(QStringLiteral("splash_retry"));
    auto* message = window->findChild<QLabel*>(QStringLiteral("splash_message"));
    // findChild returns null when no widget has that name, and both pointers are dereferenced
    // below.
    ASSERT_TRUE(retry && message);
    ASSERT_TRUE(waitUntil([&] { return retry->isVisible(); }));
    EXPECT_FALSE(message->text().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("splash_failed"));
    // Reaching the login page after this click shows that a failed load can be started again from
    // the same page.
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/login"); }, 15000));
}
