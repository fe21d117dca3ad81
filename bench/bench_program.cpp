/*
 * Drives the real window with synthetic mouse and key events while a devserver runs on a second
 * thread. A caller starts the ServerThread, then calls useAsBootstrap(), which reads the addresses
 * of the server made by start(), and signs in with signIn(), which fills two forms in turn. Waits
 * for the window run the event loop through spinUntil(), so the window keeps working; calls into
 * the server thread block the caller instead.
 */
#include "bench_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "common/controller_registry.h"
#include "common/services_config.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/login/login_logic.h"
#include "router/app_window.h"
#include "utils/common/run_settings.h"
#include "utils/shared_prefs/pref_keys.h"

namespace BenchProgram {

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested once more after the loop, so a change made by the last pass still
    // counts at the timeout.
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

ServerThread::ServerThread()
{
    m_thread.start();
    // Calls queued to the anchor run on the thread it lives in. They block the caller, so start()
    // and run() would deadlock if called from the server thread itself.
    m_anchor.moveToThread(&m_thread);
}

ServerThread::~ServerThread()
{
    m_thread.quit();
    // A QThread must have finished before it is destroyed.
    m_thread.wait();
    (void)server.release();
}

bool ServerThread::start(int universeSize)
{
    bool started = false;
    QMetaObject::invokeMethod(
        &m_anchor,
        [&] {
            // Made inside the call so that any Qt objects it creates belong to the server's
            // thread. Capturing locals by reference holds because the caller waits.
            server = std::make_unique<DevServer>();
            server->setUniverseSize(universeSize);
            started = server->start();
        },
        Qt::BlockingQueuedConnection);
    return started;
}

void ServerThread::run(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
}

void ServerThread::useAsBootstrap()
{
    ServicesConfig::financeApiBaseUrl = server->restBaseUrl();
    ServicesConfig::quoteApiBaseUrl = server->quoteBaseUrl();
    ServicesConfig::handToTransports();
    RunSettings run;
    run.bootstrapHost = QStringLiteral("127.0.0.1");
    run.bootstrapPort = server->ports().rest;
    RunSettings::install(run);
    PrefKeys::homeEnvironment.set(1);
}

QWidget* visible(QWidget* window, const QString& name)
{
    // Several widgets can bear the same name, so hidden ones are passed over.
    for (QWidget* w : window->findChildren<QWidget*>(name)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

QWidget* waitFor(QWidget* window, const QString& name)
{
    QWidget* found = nullptr;
    spinUntil([&] { return (found = visible(window, name)) != nullptr; }, 20000);
    return found;
}

void click(QWidget* w)
{
    const QPoint at = w->rect().center();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// The keys go to the window, which hands them to the field with the focus.
void type(QWidget* field, const QString& text)
{
    // A compound field is typed into through the line edit inside it.
    QWidget* edit = qobject_cast<QLineEdit*>(field) ? field : field->findChild<QLineEdit*>();
    if (!edit)
        edit = field;
    click(edit);
    edit->setFocus(Qt::MouseFocusReason);
    QWidget* top = edit->window();
    // Keyboard focus takes effect only in the active window.
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QWindow* to = top->windowHandle();
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(to, Qt::Key_Backspace);
    // toLatin1() gives 0 outside Latin-1, and such a character is typed as a space.
    for (const QChar c : text)
        QTest::keyClick(to, c.toLatin1() ? c.toLatin1() : ' ');
    QCoreApplication::processEvents();
}

bool signIn(AppWindow& window)
{
    LoginLogic* login = ControllerRegistry::instance().find<LoginLogic>();
    if (!login)
        return false;
    if (!visible(&window, QStringLiteral("password_field"))) {
        QWidget* change = waitFor(&window, QStringLiteral("changeLoginBtn"));
        if (!change)
            return false;
        click(change);
    }
    // Only the password field is waited for; the other three are looked up once after that and
    // must be visible by then.
    QWidget* password = waitFor(&window, QStringLiteral("password_field"));
    QWidget* email = visible(&window, QStringLiteral("email_field"));
    QWidget* captcha = visible(&window, QStringLiteral("image_captcha_field"));
    QWidget* button = visible(&window, QStringLiteral("email_login_button"));
    if (!password || !email || !captcha || !button) {
        qWarning("the login window shows no password form");
        return false;
    }
    type(email, DevAccounts::kDemoMail);
    type(password, DevAccounts::kDemoPassword);
    // The check code is drawn for the user to read; the bench reads what was drawn.
    type(captcha, login->state().imageCaptcha);
    click(button);
    QWidget* accountPassword = waitFor(&window, QStringLiteral("account_password_field"));
    QWidget* accountCaptcha = visible(&window, QStringLiteral("account_captcha_field"));
    QWidget* accountButton = visible(&window, QStringLiteral("account_login_button"));
    if (!accountPassword || !accountCaptcha || !accountButton) {
        qWarning("the trade account's form did not show");
        return false;
    }
    type(accountPassword, DevAccounts::kDemoTradePassword);
    // The account form has a check code of its own, read once that form has appeared.
    type(accountCaptcha, login->state().accountImageCaptcha);
    click(accountButton);
    return spinUntil([&] { return window.currentRoute() == QStringLiteral("/main"); }, 20000);
}

}  // namespace BenchProgram
