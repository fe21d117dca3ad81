#pragma once

#include <optional>

#include <QString>

#include "utils/rabbitmq/mq_connection.h"

struct RespServicesConfig;

// The addresses of the servers for this run, filled from the bootstrap service list at start and
// held in memory only (never stored), and the environment chosen by "HOME_ENVIRONMENT".
class ServicesConfig final {
public:
    // REST base for every POST, upload and the start-up lists; ends in "/".
    static inline QString financeApiBaseUrl;
    // Quote-data base for the quote GETs; ends in "/".
    static inline QString quoteApiBaseUrl;
    static inline QString tradeHost;
    static inline int tradePort = 0;
    static inline QString mqHost;
    static inline int mqPort = 0;
    static inline QString mqUser;
    static inline QString mqPassword;

    // Fills the settings from the service list, entry by entry in list order; a later entry of the
    // same name wins, unknown names are ignored. A "tradest" or "mq" port that is not a decimal
    // integer stops at that entry: false, and the caller must not start the loads. What was read
    // is handed to the transports either way.
    static bool applyServiceList(const RespServicesConfig& list);
    // Hands the REST and quote bases to the HTTP client and the trading server to the socket; the
    // transports never read this class themselves.
    static void handToTransports();
    // The quote feed's broker, for MQManager::init.
    static MQConnection::Settings brokerSettings();

    // 0 production, 1 QA test, 2 development test; read once per run from "HOME_ENVIRONMENT".
    static int getHomeEnvironment();
    // Forgets everything of this run (tests start each case clean).
    static void reset();

private:
    static bool readServiceList(const RespServicesConfig& list);

    static inline std::optional<int> s_environment;
};
