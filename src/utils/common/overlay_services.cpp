// The installed Overlay, Navigator and Platform, with console-only stand-ins until the GUI or a
// test installs the real ones.
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/common/platform.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>
#include <QNetworkInformation>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrlQuery>
#include <QWindow>

#include "utils/common/console.h"

namespace {
namespace overlay_services {

class ConsoleOverlay final : public Overlay {
public:
    void toast(const QString& text) override { Console::print(QStringLiteral("[toast] ") + text); }
    void showLoading() override { m_loading = true; }
    void dismissLoading() override { m_loading = false; }
    bool isLoadingShown() const override { return m_loading; }
    void dismissTopmost() override { m_loading = false; }
    void confirm(const QString&, const QString& text, std::function<void(bool)> done) override
    {
        Console::print(QStringLiteral("[confirm] ") + text);
        if (done)
            done(false);
    }

private:
    bool m_loading = false;
};

class ConsoleNavigator final : public Navigator {
public:
    bool hasModalRoute() const override { return false; }
    void closeModalRoute() override {}
    void replaceRoute(const QString& route) override { m_route = route; }
    void pushRoute(const QString& route) override { m_route = route; }
    QString currentRoute() const override { return m_route; }
    void showDialog(const QString& id, const QVariant&, QObject* context, DialogDone done) override
    {
        Console::print(QStringLiteral("[dialog] ") + id);
        // No one can answer here; the caller still hears back, later, as from a closed dialog.
        if (context && done)
            QMetaObject::invokeMethod(context, [done = std::move(done)] { done(QVariant()); }, Qt::QueuedConnection);
    }

private:
    QString m_route = QStringLiteral("/");
};

ConsoleOverlay g_consoleOverlay;
ConsoleNavigator g_consoleNavigator;
Platform g_defaultPlatform;
Overlay* g_overlay = nullptr;
Navigator* g_navigator = nullptr;
Platform* g_platform = nullptr;

}  // namespace overlay_services
}  // namespace

Overlay& Overlay::current() { return overlay_services::g_overlay ? *overlay_services::g_overlay : overlay_services::g_consoleOverlay; }
void Overlay::install(Overlay* overlay) { overlay_services::g_overlay = overlay; }

Navigator& Navigator::current() { return overlay_services::g_navigator ? *overlay_services::g_navigator : overlay_services::g_consoleNavigator; }
void Navigator::install(Navigator* navigator) { overlay_services::g_navigator = navigator; }

Platform& Platform::current() { return overlay_services::g_platform ? *overlay_services::g_platform : overlay_services::g_defaultPlatform; }
void Platform::install(Platform* platform) { overlay_services::g_platform = platform; }

QString Platform::openFile(const QString&, const QString&)
{
    // The desktop program installs a platform that shows the dialog; widgets live above this floor.
    return QString();
}

bool Platform::canOpenUrl(const QUrl& url) const
{
    return url.isValid() && !url.scheme().isEmpty();
}

namespace {
namespace overlay_services {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// What an opener may print of `url` that is masked: every spelling of its query, and every
// spelling of the session token's value on its own (an opener may print the parameters one a
// line), the longest first, so none is left half masked. An export's query carries the token.
QStringList secretSpellings(const QUrl& url)
{
    QStringList secrets;
    const auto add = [&secrets](const QString& text) {
        if (!text.isEmpty() && !secrets.contains(text))
            secrets.append(text);
    };
    const QUrlQuery query(url);
    for (const QUrl::ComponentFormattingOptions form : {QUrl::FullyEncoded, QUrl::PrettyDecoded, QUrl::FullyDecoded}) {
        add(url.query(form));
        for (const auto& [key, value] : query.queryItems(form)) {
            if (key.compare(QLatin1String("token"), Qt::CaseInsensitive) == 0)
                add(value);
        }
    }
    std::sort(secrets.begin(), secrets.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return secrets;
}

// Prints what the opener wrote, line by line, with the query and the token masked.
void printOpenerOutput(const QByteArray& output, const QStringList& hidden)
{
    for (const QByteArray& raw : output.split('\n')) {
        QString line = QString::fromLocal8Bit(raw).trimmed();
        for (const QString& secret : hidden)
            line.replace(secret, QStringLiteral("******"));
        if (!line.isEmpty())
            Console::print(QStringLiteral("opener: ") + line);
    }
}

// The desktop's opener names the address it was given on its output ("xdg-open" does when no
// browser answers), and a child started by Qt writes to the program's own stderr. Here both of
// its outputs go to a private temporary file, which is printed through the console with the
// query masked once the opener has ended. What the opener starts (a browser) inherits that file
// and may write to it for as long as it runs, after the opener and even this program have gone:
// a file never refuses a write, where a pipe closed under it would end the browser at its first
// one. The file is removed once read; a writer that still holds it writes into nothing seen.
bool openThroughOpener(const QUrl& url)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        Console::print(QStringLiteral("no opener (xdg-open) for ") + url.toString(QUrl::RemoveQuery)
                       + QStringLiteral("?******"));
        return false;
    }
    // Created readable by this user alone: the opener may write the address, query and all.
    auto output = std::make_shared<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("orbadesk-opener-XXXXXX.log")));
    if (!output->open()) {
        Console::print(QStringLiteral("the opener's output file could not be made: ") + output->errorString());
        return false;
    }
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(output->fileName(), QIODevice::Append);
    opener->setStandardErrorFile(output->fileName(), QIODevice::Append);
    const QStringList hidden = secretSpellings(url);
    QObject::connect(opener, &QProcess::finished, opener, [opener, output, hidden] {
        output->seek(0);
        printOpenerOutput(output->readAll(), hidden);
        output->close();
        opener->deleteLater();
    });
    opener->start(program, {url.toString(QUrl::FullyEncoded)});
    if (!opener->waitForStarted()) {
        Console::print(QStringLiteral("the opener could not be started: ") + program);
        opener->deleteLater();
        return false;
    }
    return true;
}
#endif

}  // namespace overlay_services
}  // namespace

bool Platform::openUrl(const QUrl& url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // An address with a query may carry a secret: it never goes where Qt or its opener print it.
    if (url.hasQuery())
        return overlay_services::openThroughOpener(url);
#endif
    return QDesktopServices::openUrl(url);
}

bool Platform::startDetached(const QString& program)
{
    return QProcess::startDetached(program, {});
}

void Platform::quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

namespace {
namespace overlay_services {
// The primary screen; none in a program without a GUI application (tests of logic).
const QScreen* primaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}
}  // namespace overlay_services
}  // namespace

QSize Platform::primaryScreenSize() const
{
    const QScreen* screen = overlay_services::primaryScreen();
    return screen ? screen->size() : QSize(1920, 1080);
}

double Platform::primaryScreenScale() const
{
    const QScreen* screen = overlay_services::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

std::optional<ScreenInfo> Platform::screenOf(const QWindow* window) const
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        return std::nullopt;
    return ScreenInfo{screen->name(), screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio()};
}

namespace {
namespace overlay_services {
const QString kScreenLink = QStringLiteral("platform_screen_link");

// Ties `onChange` to the size and area of `screen` through a child of `window`, in place of the
// tie to the screen it was on before.
void followScreen(QWindow* window, const QScreen* screen, const std::function<void()>& onChange)
{
    delete window->findChild<QObject*>(kScreenLink, Qt::FindDirectChildrenOnly);
    if (!screen)
        return;
    auto* link = new QObject(window);
    link->setObjectName(kScreenLink);
    QObject::connect(screen, &QScreen::geometryChanged, link, [onChange] { onChange(); });
    QObject::connect(screen, &QScreen::availableGeometryChanged, link, [onChange] { onChange(); });
}
}  // namespace overlay_services
}  // namespace

void Platform::watchScreen(QWindow* window, std::function<void()> onChange)
{
    if (!window || !onChange)
        return;
    overlay_services::followScreen(window, window->screen(), onChange);
    QObject::connect(window, &QWindow::screenChanged, window, [window, onChange](const QScreen* screen) {
        overlay_services::followScreen(window, screen, onChange);
        onChange();
    });
}

namespace {
namespace overlay_services {
// Qt's reachability monitor, loaded on first use: the platform's default backend, else "glib"
// (a machine without NetworkManager has no default). Null without a backend.
QNetworkInformation* networkInformation()
{
    if (!QCoreApplication::instance())
        return nullptr;
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        QNetworkInformation::loadBackendByName(QStringLiteral("glib"));
    return QNetworkInformation::instance();
}

NetworkKind kindOf(const QNetworkInformation& info)
{
    if (info.reachability() == QNetworkInformation::Reachability::Disconnected)
        return NetworkKind::None;
    switch (info.transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return NetworkKind::Wireless;
    case QNetworkInformation::TransportMedium::Ethernet:
        return NetworkKind::Wired;
    case QNetworkInformation::TransportMedium::Cellular:
        return NetworkKind::Mobile;
    case QNetworkInformation::TransportMedium::Bluetooth:
    case QNetworkInformation::TransportMedium::Unknown:
        return NetworkKind::Other;
    }
    return NetworkKind::Other;
}
}  // namespace overlay_services
}  // namespace

std::optional<NetworkKind> Platform::networkKind() const
{
    const QNetworkInformation* info = overlay_services::networkInformation();
    if (!info)
        return std::nullopt;
    return overlay_services::kindOf(*info);
}

void Platform::watchNetwork(QObject* context, std::function<void(NetworkKind)> onChange)
{
    QNetworkInformation* info = overlay_services::networkInformation();
    if (!info || !context)
        return;
    const auto report = [info, onChange] { onChange(overlay_services::kindOf(*info)); };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, context, report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, context, report);
}
