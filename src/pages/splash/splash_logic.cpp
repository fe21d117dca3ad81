#include "pages/splash/splash_logic.h"

#include <QLocale>

#include "common/json_reader.h"
#include "common/navigator.h"
#include "common/pinyin/pinyin.h"
#include "common/services_config.h"
#include "services/api/common_api.h"
#include "services/api/load_init_api.h"
#include "services/api/market_api.h"
#include "utils/common/console.h"
#include "utils/database/db_manager.h"
#include "utils/database/file_helpers.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

SplashLogic::SplashLogic(QObject* parent) : BaseLogic(parent) {}

void SplashLogic::onInit()
{
    FileHelpers::deleteFile();
    getServicesConfig();
}

void SplashLogic::retry()
{
    m_state.serviceListFailed = false;
    update();
    getServicesConfig();
}

void SplashLogic::getServicesConfig()
{
    CommonApi::getServicesConfig(
        ServicesConfig::getHomeEnvironment(), this,
        [this](const RespServicesConfig& list) { handleServiceConfig(list); },
        [this](const QString& why) { serviceListFailed(why); });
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
    Translator::setLocale(PrefKeys::language.get() == 0 ? QLocale(QLocale::Chinese, QLocale::China)
                                                        : QLocale(QLocale::English, QLocale::UnitedStates));
    DBManager::getInstance().initDB();
    // The feed connects later, when the main window subscribes.
    MQManager::getInstance().init();
    getStockData();
    getMarketData();
    getRateData();
    getLoadInitData();
}

int SplashLogic::progressFor(int finished)
{
    static constexpr int steps[] = {0, 25, 55, 75, 100};
    return steps[std::clamp(finished, 0, 4)];
}

void SplashLogic::absorbUniverse(SplashState& state, const RespStockIndex& universe)
{
    for (const StockIndexInfo& group : universe.data) {
        for (const StockInfo& entry : group.stockList) {
            if (entry.state != 1)
                continue;
            auto stock = std::make_shared<StockInfo>(entry);
            stock->category = 1;
            stock->searchKey = Pinyin::searchKey(stock->name);
            // A second record under a code already taken enters no map at all.
            if (!state.stockListMaps.insertIfAbsent(stock->innerCode, stock))
                continue;
            switch (stock->type) {
            case 1: state.hkStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            case 2: state.usStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            case 3: state.hsStockListMaps.insertIfAbsent(stock->innerCode, stock); break;
            default: break;
            }
            const QString& market = stock->marketNo;
            if (market == QLatin1String("101"))
                state.hStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("102"))
                state.sStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("104"))
                state.mStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("105"))
                state.nyStockListMaps.insertIfAbsent(stock->innerCode, stock);
            else if (market == QLatin1String("106"))
                state.naStockListMaps.insertIfAbsent(stock->innerCode, stock);
        }
        for (const StockInfo& entry : group.stockIndexList) {
            auto index = std::make_shared<StockInfo>(entry);
            index->category = 2;
            state.stockListMaps.insertIfAbsent(index->innerCode, index);
            state.stockIndexListMaps.insertIfAbsent(index->innerCode, index);
        }
        for (const StockInfo& entry : group.hotPlateList) {
            auto plate = std::make_shared<StockInfo>(entry);
            plate->category = 3;
            state.stockListMaps.insertIfAbsent(plate->innerCode, plate);
            state.hotPlateListMaps.insertIfAbsent(plate->innerCode, plate);
        }
    }
}

void SplashLogic::getStockData()
{
    MarketApi::getStockIndex(this, [this](const RespStockIndex& universe) {
        absorbUniverse(m_state, universe);
        m_state.stockDone = true;
        gotoMain();
    });
}

void SplashLogic::getMarketData()
{
    MarketApi::queryMarkets(this, [this](const RespStockMarket& markets) {
        for (const StockMarketInfo& m : markets.data)
            m_state.marketMaps.insertIfAbsent(m.id, m);
        m_state.marketDone = true;
        gotoMain();
    });
}

void SplashLogic::getRateData()
{
    MarketApi::queryRate(this, [this](const RespRate& rates) {
        for (const RateInfo& r : rates.data)
            m_state.rateMaps.insertIfAbsent(r.name, r);
        m_state.rateDone = true;
        gotoMain();
    });
}

void SplashLogic::getLoadInitData()
{
    LoadInitApi::getLoadConfigInfo(this, [this](const QJsonObject& lists) {
        QString why;
        m_state.loadInitConfig = JsonReader::readObject<LoadInitConfig>(lists, &why);
        if (!m_state.loadInitConfig) {
            // The lists do not read: the load did not succeed.
            Console::print(QStringLiteral("start-up lists do not read: ") + why);
            return;
        }
        m_state.configDone = true;
        gotoMain();
    });
}

void SplashLogic::gotoMain()
{
    const int finished = int(m_state.stockDone) + int(m_state.marketDone) + int(m_state.rateDone) + int(m_state.configDone);
    m_state.progress = progressFor(finished);
    update();
    if (finished == 4 && Navigator::current().currentRoute() != QLatin1String("/login"))
        Navigator::current().pushRoute(QStringLiteral("/login"));
}
