#include "common/get_fixed.h"

#include "common/controller_registry.h"
#include "pages/splash/splash_logic.h"

int getFixed(const QString& innerCode)
{
    const SplashLogic* splash = ControllerRegistry::instance().find<SplashLogic>();
    if (!splash)
        return 2;
    const StockRef stock = splash->state().stockListMaps.value(innerCode);
    if (!stock)
        return 2;
    if (stock->stockType == 6)
        return 3;
    return stock->marketNo == QLatin1String("103") ? 3 : 2;
}
