/*
 * Reads the bootstrap service list into static settings and passes them on to the network clients.
 * applyServiceList() first reads the entries, then pushes the REST bases and the trading server to
 * the transports; the broker's settings are not pushed but fetched through brokerSettings(), so
 * that call belongs after the list has been applied. The home environment is separate: it comes
 * from the preferences and is cached at its first use.
 */
#include "common/services_config.h"

#include "services/bean/resp_services_config.h"
#include "utils/common/console.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace services_config {
bool readPort(const QString& text, int* port)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // The upper bound keeps the quint16 cast in handToTransports() lossless: 65536 would turn into
    // 0 there. On failure `*port` is left untouched.
    if (!ok || value < 0 || value > 65535)
        return false;
    *port = value;
    return true;
}
}  // namespace services_config
}  // namespace

bool ServicesConfig::applyServiceList(const RespServicesConfig& list)
{
    const bool read = readServiceList(list);
    handToTransports();
    return read;
}

bool ServicesConfig::readServiceList(const RespServicesConfig& list)
{
    for (const ServicesConfigInfo& entry : list.data) {
        if (entry.cnfName == QLatin1String("tradest")) {
            int port = 0;
            // The port is checked before the host is stored, so a bad entry leaves the previous
            // host and port together as a pair. Settings from earlier entries stay.
            if (!services_config::readPort(entry.svrPort, &port)) {
                Console::print(QStringLiteral("service list: bad port of tradest: ") + entry.svrPort);
                return false;
            }
            tradeHost = entry.svrAddr;
            tradePort = port;
            Console::print(entry.svrAddr);
            Console::print(entry.svrPort);
        } else if (entry.cnfName == QLatin1String("zadovodavuvud")) {
            financeApiBaseUrl = entry.svrAddr + QLatin1Char(':') + entry.svrPort + QLatin1Char('/');
        } else if (entry.cnfName == QLatin1String("hqdataapistc")) {
            quoteApiBaseUrl = entry.svrAddr + QLatin1Char(':') + entry.svrPort + QLatin1Char('/');
        } else if (entry.cnfName == QLatin1String("mq")) {
            int port = 0;
            if (!services_config::readPort(entry.svrPort, &port)) {
                Console::print(QStringLiteral("service list: bad port of mq: ") + entry.svrPort);
                return false;
            }
            mqHost = entry.svrAddr;
            mqPort = port;
            mqUser = entry.svrUser;
            mqPassword = entry.svrPwd;
        }
    }
    return true;
}

void ServicesConfig::handToTransports()
{
    HttpManager::getInstance().setBaseUrls(financeApiBaseUrl, quoteApiBaseUrl);
    SocketManager::getInstance().setServer(tradeHost, static_cast<quint16>(tradePort));
}

MQConnection::Settings ServicesConfig::brokerSettings()
{
    // The credentials stay in memory only and never reach a log line.
    return MQConnection::Settings{mqHost, mqPort, mqUser, mqPassword, QStringLiteral("/")};
}

int ServicesConfig::getHomeEnvironment()
{
    // A preference changed during the run is not seen until reset() empties this cache.
    if (!s_environment)
        s_environment = PrefKeys::homeEnvironment.get();
    return *s_environment;
}

void ServicesConfig::reset()
{
    financeApiBaseUrl.clear();
    quoteApiBaseUrl.clear();
    tradeHost.clear();
    tradePort = 0;
    mqHost.clear();
    mqPort = 0;
    mqUser.clear();
    mqPassword.clear();
    s_environment.reset();
}
