#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "pages/trade/trade_new/limit_form_state.h"

// What the trade screen's buy and sell forms hold beyond a limit-order form: the order kinds and
// their selections, the algorithm window and trigger price, and the rival prices.
struct TradeNewFormState : LimitFormState {
    QStringList typeList{QStringLiteral("限价单"), QStringLiteral("TWAP"), QStringLiteral("VWAP"), QStringLiteral("Trigger")};
    QStringList priceList{QStringLiteral("限价"), QStringLiteral("市价")};
    QStringList marketList{QStringLiteral("对手一档"), QStringLiteral("对手二档")};
    QStringList conditionList{QStringLiteral("大于"), QStringLiteral("大于等于"), QStringLiteral("小于"), QStringLiteral("小于等于")};
    int typeIndex = 0;       // 0 limit order, 1 TWAP, 2 VWAP, 3 Trigger
    int priceIndex = 0;      // 0 limit price, 1 market price
    int marketIndex = 0;     // rival level of a market price: 0 first, 1 second
    int conditionIndex = 0;
    QString startTime;       // "yyyy-MM-dd HH:mm"
    QString endTime;
    bool isAlgorithm = false;  // the order-kind selector opens
    QString triggerPriceText;
    // The algorithm limits of the last kind choice; none until the first reply.
    std::optional<AlgoTimeInfo> algoTimeInfo;
    // Rival prices (ask levels 1 and 2 on the buy form, bid levels on the sell form), set when the
    // rules arrive and not renewed by quotes.
    double rivalPrice1 = 0;
    double rivalPrice2 = 0;
};
