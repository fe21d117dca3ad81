// The first window over real logic against the devserver: splash, bar, retry and the login page.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/controller_registry.h"
#include "pages/splash/splash_logic.h"
#include "router/app_window.h"
#include "services/api/common_api.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "support/test_support.h"
#include "utils/common/overlay.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

// Shows the splash in a real AppWindow and follows it to the login page, a bar held at 75 or an
// offered retry. SetUp points the start-up at the devserver and installs the window as the
// Navigator, so a route pushed by the logic changes the window itself. Faults and the stored
// language have to be set before "/" is pushed, since that starts the splash. Once the window is
// shown, the tests find the SplashLogic in the registry and the widgets by object name.
class FirstWindow : public DevServerTest {
protected:
    void SetUp() override
    {
        // The base goes first, as the server used on the next line is its member.
        DevServerTest::SetUp();
        server->setUniverseSize(300);
        useServerAsBootstrap();
        applyProgramTheme();
        window = std::make_unique<AppWindow>();
        Navigator::install(window.get());
    }
    void TearDown() override
    {
        // The Navigator holds the window's raw pointer, so the fixture's own navigator goes back
        // in before reset destroys the window.
        Navigator::install(&navigator);
        window.reset();
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<SplashLogic>());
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
    drainEvents();
    EXPECT_EQ(window->currentRoute(), QStringLiteral("/"));
    saveScreenshot(window.get(), QStringLiteral("splash_75"));
}

TEST_F(FirstWindow, AllLoadsLeadToTheLoginWindow)
{
    window->pushRoute(QStringLiteral("/"));
    window->showCentred(QSize(620, 420));
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/login"); }, 15000));
    drainEvents();
    // Stops the test on a missing page, which the next line would dereference.
    ASSERT_NE(window->currentPage(), nullptr);
    EXPECT_EQ(window->currentPage()->objectName(), QStringLiteral("LoginPage"));
    saveScreenshot(window.get(), QStringLiteral("login_after_splash"));
}

TEST_F(FirstWindow, AFailedServiceListShowsAMessageInTheStoredLanguageAndARetry)
{
    // A Chinese device, English chosen in an earlier run.
    Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // The splash applies the stored language when its controller is built, so 1 turns the Chinese
    // locale into English before the failure text is drawn.
    PrefKeys::language.set(1);
    // The count of 1 fails the first request only, so the one sent by the retry gets a proper
    // answer.
    server->injectFault(CommonApi::kPath, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    window->pushRoute(QStringLiteral("/"));
    window->showCentred(QSize(620, 420));
    // Both widgets exist before anything has failed; the button's visibility is what tells whether
    // a retry is offered.
    auto* retry = window->findChild<QPushButton*>(QStringLiteral("splash_retry"));
    auto* message = window->findChild<QLabel*>(QStringLiteral("splash_message"));
    ASSERT_TRUE(retry && message);
    ASSERT_TRUE(waitUntil([&] { return retry->isVisible(); }));
    EXPECT_EQ(message->text(), QStringLiteral("Could not reach the servers. Check the network and try again."));
    EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
    saveScreenshot(window.get(), QStringLiteral("splash_failed"));
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/login"); }, 15000));
}

TEST_F(FirstWindow, AFailedLoadShowsTheSameMessageAndItsRetryReachesLogin)
{
    // 0 stands for Chinese, the language of the message expected below.
    PrefKeys::language.set(0);
    // The markets fail once; the other three loads finish.
    server->injectFault(QStringLiteral("trade/queryMarkets"), DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    window->pushRoute(QStringLiteral("/"));
    window->showCentred(QSize(620, 420));
    auto* retry = window->findChild<QPushButton*>(QStringLiteral("splash_retry"));
    auto* message = window->findChild<QLabel*>(QStringLiteral("splash_message"));
    ASSERT_TRUE(retry && message);
    const SplashLogic* logic = ControllerRegistry::instance().find<SplashLogic>();
    ASSERT_NE(logic, nullptr);
    // Both conditions are needed: the markets can fail while other loads are still running, and
    // the bar reaches 75 only when those three are done.
    ASSERT_TRUE(waitUntil([&] { return retry->isVisible() && logic->state().progress == 75; }, 15000));
    drainEvents();
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), Translator::tr(QStringLiteral("服务配置获取失败")));
    // The check above ties the label to the translation of its key; this one pins the translated
    // sentence, which differs from the key.
    EXPECT_EQ(message->text(), QStringLiteral("无法获取服务器配置，请检查网络后重试"));
    EXPECT_EQ(window->currentRoute(), QStringLiteral("/"));
    saveScreenshot(window.get(), QStringLiteral("splash_load_failed"));

    retry->click();
    drainEvents();
    EXPECT_FALSE(retry->isVisible());
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/login"); }, 15000));
    // The retry repeats only the load that failed: the markets are asked twice, once failing and
    // once answered, while the rates stay at one request.
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/trade/queryMarkets")), 2);
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/trade/queryRate")), 1);
}
