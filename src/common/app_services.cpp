/*
 * Creates the services and publishes each through its class's static install as a bare pointer,
 * while AppServices alone keeps the ownership. The constructor installs a service before it builds
 * the next kind, so a later one can already find the earlier ones by that pointer. The destructor
 * goes the other way and withdraws each pointer before it deletes the object behind it, so that a
 * fetched pointer does not dangle.
 */
#include "common/app_services.h"

#include <QDir>
#include <QStandardPaths>

#include "common/color/theme_utils.h"
#include "common/local_logout.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/http/http_manager.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

AppServices::Paths AppServices::defaultPaths()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Only texts are joined here: neither folder is created by this function.
    return Paths{config + QStringLiteral("/preferences.json"),
                 QDir(data + QStringLiteral("/database/")).filePath(QStringLiteral("orbadesk.db"))};
}

AppServices::AppServices(const Paths& paths)
{
    m_prefs = std::make_unique<SharedPrefs>(paths.preferences);
    SharedPrefs::install(m_prefs.get());

    m_mainBus = std::make_unique<EventBus>();
    m_settingsBus = std::make_unique<EventBus>();
    m_popBus = std::make_unique<EventBus>();
    m_financeBus = std::make_unique<EventBus>();
    EventBus::install(BusId::Main, m_mainBus.get());
    EventBus::install(BusId::Settings, m_settingsBus.get());
    EventBus::install(BusId::Pop, m_popBus.get());
    EventBus::install(BusId::Finance, m_financeBus.get());

    // Texts missing from the current language come from zh_CN; the program sets the device's
    // locale itself, the splash the stored one.
    Translator::setFallbackLocale(QStringLiteral("zh"), QStringLiteral("CN"));

    m_database = std::make_unique<DBManager>(paths.database);
    DBManager::install(m_database.get());
    m_http = std::make_unique<HttpManager>();
    HttpManager::install(m_http.get());
    m_socket = std::make_unique<SocketManager>();
    SocketManager::install(m_socket.get());
    m_feed = std::make_unique<MQManager>();
    MQManager::install(m_feed.get());
    m_theme = std::make_unique<ThemeUtils>();
    ThemeUtils::install(m_theme.get());

    // The transports announce an expired session; the logout above them answers.
    SessionExpiry::install([] { LocalLogout::run(); });
}

AppServices::~AppServices()
{
    // The empty function goes in first, so that a session found expired during the teardown no
    // longer starts LocalLogout while the services it may need are going away.
    SessionExpiry::install({});
    ThemeUtils::install(nullptr);
    m_theme.reset();
    MQManager::install(nullptr);
    m_feed.reset();
    SocketManager::install(nullptr);
    m_socket.reset();
    HttpManager::install(nullptr);
    m_http.reset();
    DBManager::install(nullptr);
    m_database.reset();
    // The buses go only after the theme, the transports and the database, whose destructors may
    // still use them.
    for (BusId id : {BusId::Finance, BusId::Pop, BusId::Settings, BusId::Main})
        EventBus::install(id, nullptr);
    m_financeBus.reset();
    m_popBus.reset();
    m_settingsBus.reset();
    m_mainBus.reset();
    SharedPrefs::install(nullptr);
    m_prefs.reset();
}
