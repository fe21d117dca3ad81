#include "pages/market/market_logic.h"

MarketLogic::MarketLogic(QObject* parent) : BaseLogic(parent) {}
