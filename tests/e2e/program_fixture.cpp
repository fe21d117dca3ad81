#include "e2e/program_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>

#include "common/color/theme_utils.h"
#include "dev_accounts.h"
#include "pages/login/login_logic.h"
#include "common/controller_registry.h"
#include "quote_feed_publisher.h"
#include "live_prices.h"
#include "router/app_window.h"
#include "trade_server.h"
#include "support/broker_env.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

void ProgramTest::SetUp()
{
    DevServerTest::SetUp();
    if (HasFatalFailure())
        return;
    server->setUniverseSize(500);
    // Orders trade only in their market's sessions: the devserver's market runs on from half past
    // ten of today (of the last Friday at a weekend) unless the fixture names another minute, Hong
    // Kong and the mainland open, whatever the hour of the run.
    const QDateTime marketStart = LivePrices::marketClockAt(marketClock, QDateTime::currentDateTime());
    ASSERT_TRUE(marketStart.isValid()) << qPrintable(marketClock);
    server->livePrices().runFrom(marketStart);
    // The broker of the run carries the devserver's live quotes; the service list names it, so
    // the program connects to it as it would to the real one.
    const BrokerEnv broker = BrokerEnv::load();
    ASSERT_TRUE(broker.isKnown()) << "no broker: run through ctest or set ORBADESK_BROKER_STATE";
    brokerPort = broker.port;
    QuoteFeedPublisher::Broker publisher;
    publisher.port = broker.port;
    ASSERT_TRUE(QuoteFeedPublisher::of(server.get())->start(publisher, 20, 1));
    server->setBroker({publisher.host, publisher.port, publisher.user, publisher.password});
    useServerAsBootstrap();

    platform.screenSize = screen;
    program = std::make_unique<MyApp>(&platform);
    ASSERT_TRUE(waitUntil([&] { return window().currentRoute() == QStringLiteral("/login"); }, 20000));
}

void ProgramTest::TearDown()
{
    program.reset();
    drainEvents();
    SocketManager::getInstance().resetForTest();
    MQManager::getInstance().close();
    drainEvents();
    DevServerTest::TearDown();
    ThemeUtils::resetForTest();
    qApp->setStyleSheet(QString());
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
}

AppWindow& ProgramTest::window() const
{
    return program->window();
}

QWidget* ProgramTest::mainPages() const
{
    return window().findChild<QStackedWidget*>(QStringLiteral("main_pages"));
}

QWidget* ProgramTest::visible(const QString& name) const
{
    for (QWidget* w : window().findChildren<QWidget*>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

QWidget* ProgramTest::tab(const QString& switchName, int index) const
{
    QWidget* bar = visible(switchName);
    return bar ? bar->findChild<QWidget*>(QStringLiteral("switch_item_%1").arg(index)) : nullptr;
}

QWidget* ProgramTest::tab(const QString& bar, const QString& title) const
{
    QWidget* tabs = visible(bar);
    if (!tabs)
        return nullptr;
    for (QAbstractButton* b : tabs->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == title)
            return b;
    return nullptr;
}

QWidget* ProgramTest::waitFor(const QString& name, int timeoutMs) const
{
    QWidget* found = nullptr;
    waitUntil([&] { return (found = visible(name)) != nullptr; }, timeoutMs);
    return found;
}

void ProgramTest::click(QWidget* widget, QPoint at)
{
    if (at.isNull())
        at = widget->rect().center();
    // What the user aims at is what lies under the pointer there, or the press goes elsewhere; a
    // user waits for a loading veil over it to go.
    QWidget* top = widget->window();
    QWidget* hit = nullptr;
    const auto reachable = [&] {
        hit = top->childAt(widget->mapTo(top, at));
        return hit == widget || widget->isAncestorOf(hit);
    };
    if (!waitUntil(reachable))
        ADD_FAILURE() << qPrintable(widget->objectName()) << " is covered by "
                      << (hit ? qPrintable(QString::fromLatin1(hit->metaObject()->className()) + QLatin1Char('/') +
                                           hit->objectName())
                              : "nothing");
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
}

void ProgramTest::doubleClick(QWidget* widget, QPoint at)
{
    // Through the window, QTest sends what a mouse sends: a press and a release, then a second
    // press close in time and place, which Qt delivers as a press and a double click, and its
    // release.
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    drainEvents();
}

namespace {
namespace program_fixture {

// Keys reach the program as the system delivers them: to the window, which hands them to the
// widget with the keyboard focus (the window sees every key first, as the F6 key and the order
// forms' hot keys need).
QWindow* keyWindow(QWidget* widget)
{
    QWidget* top = widget->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    return top->windowHandle();
}

}  // namespace program_fixture
}  // namespace

void ProgramTest::type(QWidget* field, const QString& text)
{
    QWidget* edit = qobject_cast<QLineEdit*>(field) ? field : field->findChild<QLineEdit*>();
    if (!edit)
        edit = field;
    click(edit);
    QWindow* to = program_fixture::keyWindow(edit);
    // The click gives the field the focus, or the user could not type into it.
    EXPECT_TRUE(edit->hasFocus()) << qPrintable(edit->objectName()) << " took no focus from a click";
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(to, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClick(to, c.toLatin1() ? c.toLatin1() : ' ');
    drainEvents();
}

void ProgramTest::key(QWidget* to, Qt::Key key)
{
    QWindow* window = program_fixture::keyWindow(to);
    // The key goes where the keyboard focus is, as a real key does; the user meant it for `to`.
    EXPECT_TRUE(to->hasFocus()) << qPrintable(to->objectName()) << " does not have the focus for the key";
    QTest::keyClick(window, key);
    drainEvents();
}

void ProgramTest::keyToWindow(Qt::Key key) const
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(program_fixture::keyWindow(focus ? focus : &window()), key);
    drainEvents();
}

QPoint ProgramTest::rowCentre(QAbstractItemView* view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column < 0 ? view->model()->columnCount() / 2 : column);
    return view->visualRect(index).center();
}

void ProgramTest::signIn()
{
    LoginLogic* login = ControllerRegistry::instance().find<LoginLogic>();
    ASSERT_NE(login, nullptr);
    // The form opens by e-mail code; the link below it changes to the password form.
    if (!visible(QStringLiteral("password_field"))) {
        QWidget* change = waitFor(QStringLiteral("changeLoginBtn"));
        ASSERT_NE(change, nullptr);
        click(change);
    }
    QWidget* password = waitFor(QStringLiteral("password_field"));
    ASSERT_NE(password, nullptr);
    type(visible(QStringLiteral("email_field")), DevAccounts::kDemoMail);
    type(password, DevAccounts::kDemoPassword);
    // The check code is drawn for the user to read; the test reads what was drawn.
    type(visible(QStringLiteral("image_captcha_field")), login->state().imageCaptcha);
    click(visible(QStringLiteral("email_login_button")));

    QWidget* accountPassword = waitFor(QStringLiteral("account_password_field"), 15000);
    ASSERT_NE(accountPassword, nullptr) << "the trade account's form did not show";
    type(accountPassword, DevAccounts::kDemoTradePassword);
    type(visible(QStringLiteral("account_captcha_field")), login->state().accountImageCaptcha);
    click(visible(QStringLiteral("account_login_button")));
    ASSERT_TRUE(waitUntil([&] { return window().currentRoute() == QStringLiteral("/main"); }, 15000));
    ASSERT_TRUE(waitUntil([&] { return mainPages() && mainPages()->isVisible(); }, 15000));
    drainEvents();
}

void ProgramTest::chooseToBuy(const QString& code, qint64 stockId, int timeoutMs)
{
    auto* search = qobject_cast<QLineEdit*>(waitFor(QStringLiteral("trade_buy_search"), timeoutMs));
    ASSERT_NE(search, nullptr);
    type(search, code);
    key(search, Qt::Key_Return);
    TradeServer* trade = TradeServer::of(*server);
    ASSERT_TRUE(waitUntil([&] { return trade->quoteOf(stockId).has_value(); }, timeoutMs)) << qPrintable(code);
}

void ProgramTest::showPage(int index)
{
    QWidget* item = visible(QStringLiteral("main_rail_item_%1").arg(index));
    ASSERT_NE(item, nullptr);
    click(item);
    ASSERT_TRUE(waitUntil([&] { return currentPage() == index; }));
}

int ProgramTest::currentPage() const
{
    auto* pages = qobject_cast<QStackedWidget*>(mainPages());
    return pages ? pages->currentIndex() : -1;
}

void ProgramTest::chooseInSettings(int tab, const QString& control)
{
    if (!visible(QStringLiteral("setting_dialog")))
        click(visible(QStringLiteral("main_rail_setting")));
    ASSERT_NE(waitFor(QStringLiteral("setting_dialog")), nullptr);
    QWidget* segment = waitFor(QStringLiteral("segment_item_%1").arg(tab));
    ASSERT_NE(segment, nullptr) << "no settings tab " << tab;
    click(segment);
    QWidget* choice = waitFor(control);
    ASSERT_NE(choice, nullptr) << control.toStdString();
    QSignalSpy redrawn(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested);
    click(choice);
    if (control.startsWith(QLatin1String("setting_theme_"))) {
        ASSERT_TRUE(redrawn.count() > 0 || redrawn.wait(15000)) << "the screens were not redrawn";
    }
    drainEvents();
}

void ProgramTest::closeSettings()
{
    QWidget* dialog = visible(QStringLiteral("setting_dialog"));
    ASSERT_NE(dialog, nullptr) << "the settings are not open";
    click(dialog->findChild<QWidget*>(QStringLiteral("dialog_close")));
    ASSERT_TRUE(waitUntil([&] { return visible(QStringLiteral("setting_dialog")) == nullptr; }, 15000));
}

void ProgramTest::chooseSetting(int tab, const QString& control)
{
    ASSERT_NO_FATAL_FAILURE(chooseInSettings(tab, control));
    ASSERT_NO_FATAL_FAILURE(closeSettings());
}
