#pragma once

#include "common/base_logic.h"
#include "pages/splash/splash_state.h"
#include "services/bean/resp_services_config.h"
#include "services/bean/resp_stock_index.h"

// The start: deletes the old log, obtains the service list, sets the stored language, opens the
// local database, prepares the quote feed and runs the four start-up loads side by side; pushes
// "/login" once all four are done.
class SplashLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashLogic)
public:
    explicit SplashLogic(QObject* parent = nullptr);

    const SplashState& state() const { return m_state; }
    SplashState& state() { return m_state; }

    void onInit() override;
    // Asks for the service list again after a failure.
    void retry();

    void getServicesConfig();
    void handleServiceConfig(const RespServicesConfig& list);
    void initApplicationData();
    void getStockData();
    void getMarketData();
    void getRateData();
    void getLoadInitData();
    void gotoMain();

    // Files one delivered universe into the maps (first entry wins).
    static void absorbUniverse(SplashState& state, const RespStockIndex& universe);
    // 0, 25, 55, 75, 100 for 0 to 4 finished loads.
    static int progressFor(int finished);

private:
    void serviceListFailed(const QString& why);

    SplashState m_state;
};
