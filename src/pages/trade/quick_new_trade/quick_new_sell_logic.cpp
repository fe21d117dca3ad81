/*
 * Hands the opener's code and the parent to SellFormLogic unchanged.
 */
#include "pages/trade/quick_new_trade/quick_new_sell_logic.h"

#include <utility>

QuickNewSellLogic::QuickNewSellLogic(QString openerCode, QObject* parent)
    : SellFormLogic(std::move(openerCode), parent)
{
}
