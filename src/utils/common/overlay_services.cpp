// The installed Overlay, Navigator and Platform, with console-only stand-ins until the GUI or a
// test installs the real ones.
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/common/platform.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMutex>
#include <QNetworkInformation>
#include <QProcess>
#include <QScreen>

#include "utils/common/console.h"

namespace {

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

}  // namespace

Overlay& Overlay::current() { return g_overlay ? *g_overlay : g_consoleOverlay; }
void Overlay::install(Overlay* overlay) { g_overlay = overlay; }

Navigator& Navigator::current() { return g_navigator ? *g_navigator : g_consoleNavigator; }
void Navigator::install(Navigator* navigator) { g_navigator = navigator; }

Platform& Platform::current() { return g_platform ? *g_platform : g_defaultPlatform; }
void Platform::install(Platform* platform) { g_platform = platform; }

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

// The query texts of the address being handed to the system, while it is handed over. Another
// thread (the quote feed's) may print at the same time: both sides take the lock.
QMutex g_maskLock;
QStringList g_hiddenQueries;
QtMessageHandler g_outerHandler = nullptr;

// Qt names an address it could not open in its warnings ("Unable to detect a web browser to
// launch '…'"), query and all; an export's query carries the session token and the user id.
void maskingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QString shown = message;
    QtMessageHandler outer = nullptr;
    {
        const QMutexLocker lock(&g_maskLock);
        for (const QString& query : std::as_const(g_hiddenQueries))
            shown.replace(query, QStringLiteral("******"));
        outer = g_outerHandler;
    }
    if (outer)
        outer(type, context, shown);
}

}  // namespace

bool Platform::openUrl(const QUrl& url)
{
    if (!url.hasQuery())
        return QDesktopServices::openUrl(url);
    QStringList queries;
    // Every spelling Qt may print, the longest first, so none is left half masked.
    for (const QUrl::ComponentFormattingOptions form : {QUrl::FullyEncoded, QUrl::PrettyDecoded, QUrl::FullyDecoded}) {
        const QString query = url.query(form);
        if (!query.isEmpty() && !queries.contains(query))
            queries.append(query);
    }
    std::sort(queries.begin(), queries.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    {
        const QMutexLocker lock(&g_maskLock);
        g_hiddenQueries = queries;
    }
    const QtMessageHandler outer = qInstallMessageHandler(maskingHandler);
    {
        const QMutexLocker lock(&g_maskLock);
        g_outerHandler = outer;
    }
    const bool opened = QDesktopServices::openUrl(url);
    qInstallMessageHandler(outer);
    const QMutexLocker lock(&g_maskLock);
    g_hiddenQueries.clear();
    return opened;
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
// The primary screen; none in a program without a GUI application (tests of logic).
const QScreen* primaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}
}  // namespace

QSize Platform::primaryScreenSize() const
{
    const QScreen* screen = primaryScreen();
    return screen ? screen->size() : QSize(1920, 1080);
}

double Platform::primaryScreenScale() const
{
    const QScreen* screen = primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

namespace {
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
}  // namespace

std::optional<NetworkKind> Platform::networkKind() const
{
    const QNetworkInformation* info = networkInformation();
    if (!info)
        return std::nullopt;
    return kindOf(*info);
}

void Platform::watchNetwork(QObject* context, std::function<void(NetworkKind)> onChange)
{
    QNetworkInformation* info = networkInformation();
    if (!info || !context)
        return;
    const auto report = [info, onChange] { onChange(kindOf(*info)); };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, context, report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, context, report);
}
