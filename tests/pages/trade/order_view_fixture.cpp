#include "pages/trade/order_view_fixture.h"

#include <QSize>

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "pages/main/signed_in_user.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

void OrderViewTest::SetUp()
{
    StartedViewTest::SetUp();
    if (HasFatalFailure())
        return;
    SignedInUser::storeDemo();
    signInDemo();
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
    appWindow = std::make_unique<AppWindow>();
    Navigator::install(appWindow.get());
    appWindow->showCentred(QSize(900, 620));
    MainLogic* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    ASSERT_TRUE(waitUntil([main] { return main->state().hkdAsset.has_value(); }));
}

void OrderViewTest::TearDown()
{
    Navigator::install(&navigator);
    appWindow.reset();
    drainEvents();
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    StartedViewTest::TearDown();
    MQManager::getInstance().close();
}

void OrderViewTest::connectSocket()
{
    SocketManager& socket = SocketManager::getInstance();
    socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
    socket.connect();
    ASSERT_TRUE(waitUntil([&socket] { return socket.isHeartBeatRunning(); }));
}
