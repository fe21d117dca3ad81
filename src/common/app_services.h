#pragma once

#include <memory>

#include <QString>

class DBManager;
class EventBus;
class HttpManager;
class MQManager;
class SharedPrefs;
class SocketManager;
class ThemeUtils;

// The services of a run in one place: created in dependency order (preferences, the four buses,
// the translator's fallback, the database, the HTTP client, the trading socket, the quote feed,
// the theme, then the session's logout on the expiry hook) and destroyed in reverse, so a
// destructor may still use what lies below it. The program holds one for its whole run, and so
// does every test main; it needs the Qt application and its names to exist first.
class AppServices final {
public:
    struct Paths {
        QString preferences;  // the preference file
        QString database;     // the SQLite file
    };

    // The files under the user's configuration and data folders.
    static Paths defaultPaths();

    explicit AppServices(const Paths& paths = defaultPaths());
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

private:
    std::unique_ptr<SharedPrefs> m_prefs;
    std::unique_ptr<EventBus> m_mainBus;
    std::unique_ptr<EventBus> m_settingsBus;
    std::unique_ptr<EventBus> m_popBus;
    std::unique_ptr<EventBus> m_financeBus;
    std::unique_ptr<DBManager> m_database;
    std::unique_ptr<HttpManager> m_http;
    std::unique_ptr<SocketManager> m_socket;
    std::unique_ptr<MQManager> m_feed;
    std::unique_ptr<ThemeUtils> m_theme;
};
