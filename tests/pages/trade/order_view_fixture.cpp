/*
 * Sets up a signed-in app with a real window for the order form tests, and drives the forms with
 * mouse events sent straight to their widgets. The account is stored and signed in before the
 * window is built, and the main logic comes last, with setup ending once its HKD asset has
 * arrived. A selector is tapped first, which opens the pop layer that the list pick then searches.
 */
#include "pages/trade/order_view_fixture.h"

#include <QListWidget>
#include <QSize>
#include <QTest>

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "support/signed_in_user.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/pop_layer.h"
#include "widgets/pop_toast_manager.h"

void OrderViewTest::SetUp()
{
    StartedViewTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before more is built on it.
    if (HasFatalFailure())
        return;
    SignedInUser::storeDemoWithOpenTradeAccount();
    signInDemo();
    appWindow = std::make_unique<AppWindow>();
    Navigator::install(appWindow.get());
    appWindow->showCentred(QSize(900, 620));
    MainLogic* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    ASSERT_TRUE(waitUntil([main] { return main->state().hkdAsset.has_value(); }));
}

void OrderViewTest::TearDown()
{
    // The fixture's own navigator goes back in before the window is destroyed, so the installed
    // pointer never outlives its target.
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

void tapSelector(QWidget* form, const QString& name)
{
    auto* selector = form->findChild<MyAlertButtonPage*>(name);
    ASSERT_NE(selector, nullptr) << name.toStdString();
    const QPoint at = selector->fieldBox()->geometry().center();
    QTest::mousePress(selector, Qt::LeftButton, {}, at);
    QTest::mouseRelease(selector, Qt::LeftButton, {}, at);
    drainEvents();
}

void pickInPop(const QString& text)
{
    PopLayer* layer = PopToastManager::instance().currentLayer();
    ASSERT_NE(layer, nullptr) << text.toStdString();
    auto* list = layer->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    // visualItemRect gives viewport coordinates, so the events go to the viewport and not to the
    // list.
    const QPoint at = list->visualItemRect(items.first()).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    drainEvents();
}
