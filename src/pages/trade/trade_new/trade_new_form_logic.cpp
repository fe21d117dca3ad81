#include "pages/trade/trade_new/trade_new_form_logic.h"

#include "common/app_tool.h"
#include "utils/common/console.h"
#include "utils/database/db_manager.h"

TradeNewFormLogic::TradeNewFormLogic(QObject* parent) : LimitFormLogic(QString(), parent)
{
}

TradeNewFormLogic::~TradeNewFormLogic() = default;

void TradeNewFormLogic::initUserInfo()
{
    const DBUser user = DBManager::getInstance().getUser();
    mutableTradeForm().isAlgorithm = user.algorithmState.value_or(0) == 1;
    update();
}

void TradeNewFormLogic::afterConfigure(const StockInfo& stock)
{
    TradeNewFormState& f = mutableTradeForm();
    if (stock.lastPrice != 0)
        f.triggerPriceText = QString::number(stock.lastPrice, 'f', f.digitInt);
    // The buy form takes the asks, the sell form the bids; with fewer than two levels both
    // rival prices are the last price.
    const QList<double>& side = isBuy() ? stock.askPrices : stock.bidPrices;
    const double first = side.size() < 2 ? stock.lastPrice : side[0];
    const double second = side.size() < 2 ? stock.lastPrice : side[1];
    f.rivalPrice1 = AppTool::doubleToDouble(first, f.digitInt);
    f.rivalPrice2 = AppTool::doubleToDouble(second, f.digitInt);
    Console::print(QStringLiteral("state.rivalPrice1 = %1,state.rivalPrice2 = %2").arg(f.rivalPrice1).arg(f.rivalPrice2));
}

FormFocus TradeNewFormLogic::focusAfterCode() const
{
    if (tradeForm().typeIndex == 3)
        return FormFocus::Trigger;
    return tradeForm().priceIndex == 1 ? FormFocus::Num : FormFocus::Price;
}

OrderFormInput TradeNewFormLogic::checkInput() const
{
    OrderFormInput input = LimitFormLogic::checkInput();
    input.priceIndex = tradeForm().priceIndex;
    input.marketIndex = tradeForm().marketIndex;
    input.rivalPrice1 = tradeForm().rivalPrice1;
    input.rivalPrice2 = tradeForm().rivalPrice2;
    return input;
}
