#pragma once

#include <QTime>

#include "common/controls/figure_carriage.h"
#include "pages/trade/trade_new/limit_form_logic.h"
#include "pages/trade/trade_new/trade_new_form_state.h"
#include "services/bean/order_rule_models.h"

// What the trade screen's buy and sell forms add to a limit-order form: the rival prices and the
// trigger price taken when the rules arrive, the user's algorithm switch, the order-kind selector
// in the key order, the grouped quantity of the confirmation, and algorithmic orders (TWAP, VWAP,
// Trigger) with their window, selectors, slice check and REST submission.
class TradeNewFormLogic : public LimitFormLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewFormLogic)
public:
    ~TradeNewFormLogic() override;

    void onInit() override;
    void onClose() override;

    virtual const TradeNewFormState& tradeForm() const = 0;

    // A row of the order-kind list: the kind, the selections back to 0, the default window, and
    // the limits asked again. Every choice does all of it, also the kind already shown.
    void chooseTradeType(int index);
    void choosePriceType(int index);
    void chooseMarketType(int index);
    void chooseConditionType(int index);
    // An algorithmic order carries its trigger price as text, as it reads.
    static constexpr FigureCarriage kTriggerPriceCarriage = FigureCarriage::Text;
    // Typing in the trigger-price field.
    void triggerPriceChange(const QString& text);
    // The time picker for the window's start (0) or end (1); a picked time lands on today.
    void showTime(int which);
    // The user's algorithm switch read again; the form goes back to limit orders.
    void algorithmSwitch();
    // The proposed window for a stock of `stockType` (3 without a stock).
    void initStartAndEndTime(qint64 stockType);

    // What the algorithmic order in the fields sends.
    AlgoOrderModel algoOrder() const;

protected:
    explicit TradeNewFormLogic(QObject* parent = nullptr);

    virtual TradeNewFormState& mutableTradeForm() = 0;

    void initUserInfo() override;
    void afterConfigure(const StockInfo& stock) override;
    void afterStockChosen(const StockInfo& stock) override;
    bool groupsConfirmQuantity() const override { return true; }
    FormFocus focusAfterCode() const override;
    FormFocus focusAfterOrderKey() const override { return FormFocus::Type; }
    OrderFormInput checkInput() const override;
    bool placeAlgorithmOrder() override;
    // Also the trigger price and the price, rival and condition choices; the kind and the window
    // stay.
    void clearAfterOrder() override;
    // Also the trigger price and the rival prices of the stock chosen before.
    void forgetStock() override;

private:
    qint64 stockType() const;
    void submitAlgoOrder(const AlgoOrderModel& order, const QString& code);
    void pickTime(int which, const QTime& time);

    EventSubscription m_streamAlgorithmSwitch;
};
