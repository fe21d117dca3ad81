// The routes from the first window to the main window, offscreen against the devserver: the
// start-up, the sign-in run through the login window's controller (password, then the trade
// account), and the main window with the devserver's index figures in its bottom bar. A view test
// that calls the controller; the whole program walked by input is tests/e2e.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QApplication>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "dev_accounts.h"
#include "pages/login/login_logic.h"
#include "pages/main/index_bar_view.h"
#include "pages/main/main_view.h"
#include "pages/splash/splash_logic.h"
#include "router/app_window.h"
#include "services/api/market_api.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "support/test_support.h"
#include "utils/common/decimal.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace sign_in_route_test {

class SignInRoute : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        server->setUniverseSize(500);
        useServerAsBootstrap();
        applyProgramTheme();
        window = std::make_unique<AppWindow>();
        Navigator::install(window.get());
    }
    void TearDown() override
    {
        Navigator::install(&navigator);
        window.reset();
        drainEvents();
        MQManager::getInstance().close();
        // The trading socket that the sign-in opened closes before its server goes.
        SocketManager::getInstance().resetForTest();
        drainEvents();
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<SplashLogic>());
        DevServerTest::TearDown();
    }
    std::unique_ptr<AppWindow> window;
};

TEST_F(SignInRoute, ASignInReachesTheMainWindowWithTheServersIndexFigures)
{
    window->pushRoute(QStringLiteral("/"));
    window->showCentred(QSize(620, 420));
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/login"); }, 15000));
    LoginLogic* login = ControllerRegistry::instance().find<LoginLogic>();
    ASSERT_NE(login, nullptr);

    // The password form, then the trade account's form, as a user fills them in.
    if (login->state().loginType != LoginState::kByPassword)
        login->changeLoginType();
    login->emailController()->setText(DevAccounts::kDemoMail);
    login->passwordController()->setText(DevAccounts::kDemoPassword);
    login->imageCaptchaController()->setText(login->state().imageCaptcha);
    login->emailLogin();
    ASSERT_TRUE(waitUntil([&] { return login->state().pageIndex == LoginState::kAccountForm; }));
    login->accountPwdController()->setText(DevAccounts::kDemoTradePassword);
    login->accountCaptchaController()->setText(login->state().accountImageCaptcha);
    login->accountLogin();
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/main"); }));

    auto* page = qobject_cast<MainPage*>(window->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PrefKeys::isRunning.get());
    IndexBarView* bar = page->indexBar();
    ASSERT_TRUE(waitUntil([&] { return !bar->items().empty(); }));

    // The same figures as the server gives anyone who asks.
    QObject context;
    std::optional<RespStockMarketIndex> reply;
    MarketApi::getStockMarketIndex(&context, [&](const RespStockMarketIndex& r) { reply = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    ASSERT_FALSE(reply->data.indexInfos.isEmpty());
    int matched = 0;
    for (const IndexInfo& index : reply->data.indexInfos) {
        for (const IndexBarView::Item& item : bar->items()) {
            if (item.stock->innerCode != index.code)
                continue;
            ++matched;
            EXPECT_EQ(item.text.lastPrice, Decimal::fixedText(index.lastPrice, 2));
            EXPECT_EQ(item.text.rising, index.changeValue > 0);
        }
    }
    EXPECT_EQ(matched, int(bar->items().size()));
    drainEvents();
    saveScreenshot(window.get(), QStringLiteral("main_window_after_sign_in"));
}

}  // namespace sign_in_route_test
}  // namespace
