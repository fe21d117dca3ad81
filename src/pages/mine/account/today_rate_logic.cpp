#include "pages/mine/account/today_rate_logic.h"

#include <QCoreApplication>
#include <QPointer>

#include "common/stock_universe.h"
#include "services/api/market_api.h"
#include "utils/common/overlay.h"

TodayRateLogic::TodayRateLogic(QObject* parent) : BaseLogic(parent) {}

TodayRateLogic::~TodayRateLogic() = default;

void TodayRateLogic::onInit()
{
    getTodayRate();
}

void TodayRateLogic::getTodayRate()
{
    // The reply renews the application's rates even when the dialog has closed by then, so the
    // call is bound to the application; the dialog only hears of it while it lives.
    QPointer<TodayRateLogic> self(this);
    MarketApi::queryRate(
        QCoreApplication::instance(),
        [self](const RespRate& reply) {
            RateTable fresh;
            for (const RateInfo& rate : reply.data)
                fresh.insertIfAbsent(rate.name, rate);
            StockUniverse& universe = StockUniverse::current();
            universe.rateMaps = merged(universe.rateMaps, reply.data);
            if (self)
                self->show(fresh);
        },
        [self](const BaseResponse& failure) {
            if (self)
                Overlay::current().toast(failure.msg);
        });
}

void TodayRateLogic::show(const RateTable& reply)
{
    const auto take = [&reply](const char* name, std::optional<QString>& field) {
        const QString value = reply.value(QString::fromLatin1(name)).value;
        if (!value.isEmpty())
            field = value;
    };
    take("RATE_CNY_HKD_STOCK_BUY", m_state.cnyHkdBuy);
    take("RATE_CNY_CNH_STOCK_BUY", m_state.cnyCnhBuy);
    take("RATE_CNY_HKD_STOCK_SELL", m_state.cnyHkdSell);
    take("RATE_CNY_CNH_STOCK_SELL", m_state.cnyCnhSell);
    update();
}

RateTable TodayRateLogic::merged(const RateTable& rates, const QList<RateInfo>& reply)
{
    RateTable fresh;
    for (const RateInfo& rate : reply)
        fresh.insertIfAbsent(rate.name, rate);
    // A name the reply sends without a value keeps the rate known so far: an empty rate would
    // count 1 in every conversion.
    RateTable result;
    for (const RateInfo& rate : fresh.values()) {
        if (!rate.value.isEmpty())
            result.insertIfAbsent(rate.name, rate);
    }
    for (const RateInfo& rate : rates.values())
        result.insertIfAbsent(rate.name, rate);
    for (const RateInfo& rate : fresh.values())
        result.insertIfAbsent(rate.name, rate);
    return result;
}
