#pragma once

#include <QString>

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

    // 0 production, 1 QA test, 2 development test; read once per run from "HOME_ENVIRONMENT".
    static int getHomeEnvironment();
    // Forgets everything of this run (tests start each case clean).
    static void reset();

private:
    static inline int s_environment = -1;
};
