#pragma once

#include <array>

#include "common/base_logic.h"
#include "pages/splash/splash_state.h"
#include "services/bean/resp_services_config.h"

// The start: applies the stored language, deletes the old log, obtains the service list, opens
// the local database, prepares the quote feed and runs the four start-up loads side by side into
// the process's stock universe; pushes "/login" once all four are done. A failed service list or
// load stops the bar with a message and a retry, which asks again for what failed only.
class SplashLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashLogic)
public:
    // The loads fill the universe installed at the time the splash is built.
    explicit SplashLogic(QObject* parent = nullptr);

    const SplashState& state() const { return m_state; }

    void onInit() override;
    // Asks again for the service list, or for the loads that failed.
    void retry();

    void getServicesConfig();
    void handleServiceConfig(const RespServicesConfig& list);
    void initApplicationData();
    void getStockData();
    void getMarketData();
    void getRateData();
    void getLoadInitData();
    void gotoMain();
    // The view has been painted the first time. The login page is built ahead once that has
    // happened and the loads are out, while their replies are on their way.
    void viewPainted();

    // Sets the application's locale from the preference "language": 0 Simplified Chinese,
    // anything else English.
    static void applyStoredLanguage();
    // 0, 25, 55, 75, 100 for 0 to 4 finished loads.
    static int progressFor(int finished);

private:
    enum class Load {
        Stock,
        Market,
        Rate,
        Config,
    };

    void serviceListFailed(const QString& why);
    void prepareLoginIfIdle();
    void start(Load load);
    void finished(Load load);
    void failed(Load load, const QString& why);
    bool& doneFlag(Load load);

    SplashState m_state;
    // Loads with a request in flight; a retry leaves them to finish.
    std::array<bool, 4> m_pending = {};
    bool m_painted = false;
    bool m_loadsOut = false;
    // The universe is being read off the UI thread (the cache file, or the server's reply).
    bool m_universeReading = false;
    bool m_loginPrepared = false;
};
