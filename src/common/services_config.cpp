#include "common/services_config.h"

#include "utils/shared_prefs/pref_keys.h"

int ServicesConfig::getHomeEnvironment()
{
    if (s_environment < 0)
        s_environment = PrefKeys::homeEnvironment.get();
    return s_environment;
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
    s_environment = -1;
}
