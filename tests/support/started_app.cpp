#include "support/started_app.h"

#include "common/controller_registry.h"
#include "pages/splash/splash_logic.h"

void StartedAppTest::SetUp()
{
    DevServerTest::SetUp();
    if (HasFatalFailure())
        return;
    Platform::install(&platform);
    server->setUniverseSize(universeSize);
    useServerAsBootstrap();
    // The start-up as the program runs it; it pushes "/login" once all its loads are done.
    ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == QStringLiteral("/login"); }, 15000))
        << "the start-up did not finish";
    drainEvents();
    navigator.routes.clear();
}

void StartedAppTest::TearDown()
{
    Platform::install(nullptr);
    DevServerTest::TearDown();
}
