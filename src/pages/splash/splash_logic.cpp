#include "pages/splash/splash_logic.h"

#include <algorithm>

#include <QLocale>

#include "common/services_config.h"
#include "services/api/common_api.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "utils/common/console.h"
#include "utils/common/json_reader.h"
#include "utils/common/navigator.h"
#include "utils/database/db_manager.h"
#include "utils/database/file_helpers.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace splash_logic {
constexpr std::array kLoadNames = {"stock universe", "markets", "rates", "start-up lists"};
}  // namespace splash_logic
}  // namespace

SplashLogic::SplashLogic(QObject* parent) : BaseLogic(parent)
{
    m_state.universe = StockUniverse::shared();
}

void SplashLogic::onInit()
{
    // Before the first word shows, the failure message of the service list included.
    applyStoredLanguage();
    FileHelpers::deleteFile();
    getServicesConfig();
}

void SplashLogic::applyStoredLanguage()
{
    Translator::setLocale(PrefKeys::language.get() == 0 ? QLocale(QLocale::Chinese, QLocale::China)
                                                        : QLocale(QLocale::English, QLocale::UnitedStates));
}

void SplashLogic::retry()
{
    if (m_state.serviceListFailed) {
        m_state.serviceListFailed = false;
        update();
        getServicesConfig();
        return;
    }
    if (!m_state.loadFailed)
        return;
    m_state.loadFailed = false;
    update();
    for (const Load load : {Load::Stock, Load::Market, Load::Rate, Load::Config}) {
        if (!doneFlag(load) && !m_pending[size_t(load)])
            start(load);
    }
}

void SplashLogic::getServicesConfig()
{
    CommonApi::getServicesConfig(
        this, ServicesConfig::getHomeEnvironment(), [this](const RespServicesConfig& list) { handleServiceConfig(list); },
        [this](const BaseResponse& reply) {
            serviceListFailed(reply.detail.isEmpty() ? reply.code + QLatin1Char(' ') + reply.msg : reply.detail);
        });
}

void SplashLogic::serviceListFailed(const QString& why)
{
    Console::print(QStringLiteral("start-up stopped: ") + why);
    m_state.serviceListFailed = true;
    update();
}

void SplashLogic::handleServiceConfig(const RespServicesConfig& list)
{
    if (!ServicesConfig::applyServiceList(list)) {
        serviceListFailed(QStringLiteral("the service list could not be applied"));
        return;
    }
    initApplicationData();
}

void SplashLogic::initApplicationData()
{
    applyStoredLanguage();
    // The loads first: their replies come on later turns, once the database is open. The universe,
    // the longest of them, goes out before anything else here.
    getStockData();
    getMarketData();
    getRateData();
    getLoadInitData();
    DBManager::getInstance().initDB();
    // The feed connects later, when the main window subscribes.
    MQManager::getInstance().init(ServicesConfig::brokerSettings());
    m_loadsOut = true;
    prepareLoginIfIdle();
}

void SplashLogic::viewPainted()
{
    m_painted = true;
    prepareLoginIfIdle();
}

void SplashLogic::prepareLoginIfIdle()
{
    if (!m_painted || !m_loadsOut || !m_universeReading || m_loginPrepared)
        return;
    m_loginPrepared = true;
    // On a later turn: the splash's paint is flushed first. The page is built while the universe
    // is read off this thread, which is the start's one wait with nothing else to do here: built
    // earlier, it would hold back the requests' bodies (handed to the network on this thread) and
    // then the reading of the reply. The login's own logic starts when it is pushed, as it would
    // have.
    QMetaObject::invokeMethod(
        this,
        [] {
            if (Navigator::current().currentRoute() != QLatin1String("/login"))
                Navigator::current().prepareRoute(QStringLiteral("/login"));
        },
        Qt::QueuedConnection);
}

int SplashLogic::progressFor(int finished)
{
    static constexpr int steps[] = {0, 25, 55, 75, 100};
    return steps[std::clamp(finished, 0, 4)];
}

bool& SplashLogic::doneFlag(Load load)
{
    switch (load) {
    case Load::Stock: return m_state.stockDone;
    case Load::Market: return m_state.marketDone;
    case Load::Rate: return m_state.rateDone;
    case Load::Config: return m_state.configDone;
    }
    Q_UNREACHABLE();
    return m_state.stockDone;
}

void SplashLogic::start(Load load)
{
    switch (load) {
    case Load::Stock: getStockData(); return;
    case Load::Market: getMarketData(); return;
    case Load::Rate: getRateData(); return;
    case Load::Config: getLoadInitData(); return;
    }
}

void SplashLogic::finished(Load load)
{
    m_pending[size_t(load)] = false;
    doneFlag(load) = true;
    gotoMain();
}

void SplashLogic::failed(Load load, const QString& why)
{
    m_pending[size_t(load)] = false;
    // A failed refresh after a delivered copy changes nothing.
    if (doneFlag(load))
        return;
    Console::print(QStringLiteral("start-up load failed: %1 (%2)").arg(QLatin1String(splash_logic::kLoadNames[size_t(load)]), why));
    m_state.loadFailed = true;
    update();
}

void SplashLogic::getStockData()
{
    m_pending[size_t(Load::Stock)] = true;
    // A cached universe is read off the UI thread once the other start-up requests are out; the
    // server is asked for the fresh one after it.
    MarketApi::getStockIndex(
        this,
        [this](RespStockIndex&& universe) {
            m_state.universe->addStocks(std::move(universe));
            finished(Load::Stock);
        },
        [this](const BaseResponse& reply) { failed(Load::Stock, reply.code + QLatin1Char(' ') + reply.msg); },
        [this] {
            m_universeReading = true;
            prepareLoginIfIdle();
        });
}

void SplashLogic::getMarketData()
{
    m_pending[size_t(Load::Market)] = true;
    MarketApi::queryMarkets(
        this,
        [this](const RespStockMarket& markets) {
            m_state.universe->addMarkets(markets);
            finished(Load::Market);
        },
        [this](const BaseResponse& reply) { failed(Load::Market, reply.code + QLatin1Char(' ') + reply.msg); });
}

void SplashLogic::getRateData()
{
    m_pending[size_t(Load::Rate)] = true;
    MarketApi::queryRate(
        this,
        [this](const RespRate& rates) {
            m_state.universe->addRates(rates);
            finished(Load::Rate);
        },
        [this](const BaseResponse& reply) { failed(Load::Rate, reply.code + QLatin1Char(' ') + reply.msg); });
}

void SplashLogic::getLoadInitData()
{
    m_pending[size_t(Load::Config)] = true;
    LoadInitApi::getLoadConfigInfo(
        this,
        [this](const LoadInitConfig& config) {
            m_state.universe->loadInitConfig = config;
            finished(Load::Config);
        },
        [this](const BaseResponse& reply) { failed(Load::Config, reply.code + QLatin1Char(' ') + reply.msg); });
}

void SplashLogic::gotoMain()
{
    const int done = int(m_state.stockDone) + int(m_state.marketDone) + int(m_state.rateDone) + int(m_state.configDone);
    m_state.progress = progressFor(done);
    update();
    if (done == 4 && Navigator::current().currentRoute() != QLatin1String("/login"))
        Navigator::current().pushRoute(QStringLiteral("/login"));
}
