#include "pages/trade/trade_logic.h"

TradeLogic::TradeLogic(QObject* parent) : BaseLogic(parent) {}
