#pragma once

#include <QString>

#include "common/base_logic.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/quick_new_trade/quick_form_state.h"
#include "pages/trade/trade_new/manager/order_form_input.h"
#include "pages/trade/trade_new/manager/trade_notice.h"
#include "utils/eventbus/event_bus.h"

namespace HqMsg {
class YsHqInfo;
}
struct MinChangeModel;
struct SocketReply;
struct TickInfo;

// What the buy and sell forms of the quick-order dialog do alike: choosing a stock and loading
// its rules and snapshot, the price and quantity fields, the order with its confirmation and the
// reply of the trading server. The sides differ in their figures and checks only.
class QuickFormLogic : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickFormLogic)
public:
    ~QuickFormLogic() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    virtual const QuickFormState& form() const = 0;
    virtual bool isBuy() const = 0;

    // A stock from the dialog, a picked suggestion or Enter in the search field.
    void getStockData(const QString& innerCode);
    // The rules again for the chosen stock (a margin-rate notice); "1" without a stock.
    void getMinChange();

    void codeAndNameChange(const QString& text);
    void setSearchList(const QList<StockRef>& list);
    // Typing in the price field, or a price of the order book.
    void priceChange(const QString& text);
    // Typing in the quantity field: written back with separators.
    void numberChange(const QString& text);
    void pricePlusOrReduce(bool up);
    void numberPlusOrReduce(bool up);
    virtual void switchPartIndex(int index) = 0;

    // The check, then the confirmation; its "确定" sends the order.
    void placeOrder();
    // The amount text of the confirmation, from the typed price.
    QString getEndPopPrice() const;
    // What the confirmation shows of the order in the fields now.
    TradeOrderModel orderModel() const;

    // Whether an order is between the confirmation's "确定" and its reply.
    bool orderInFlight() const { return m_orderInFlight; }

protected:
    // `openerCode`: innerCode of the stock the dialog was opened with, or empty.
    explicit QuickFormLogic(QString openerCode, QObject* parent = nullptr);

    virtual QuickFormState& mutableForm() = 0;
    // The figures that the rules request resets, and the rest of the rules reply of each side.
    virtual void resetFigures() = 0;
    virtual void applyRules(const MinChangeModel& rules) = 0;
    // Recomputes the side's figures after an edit of the price or the quantity.
    virtual void afterPriceChange() = 0;
    virtual void afterNumberChange() = 0;
    virtual OrderCheck orderCheck() const = 0;
    virtual StepOutcome priceStep(bool up) const = 0;
    virtual StepOutcome numberStep(bool up) const = 0;
    // Empties the fields after an accepted order.
    virtual void clearAfterOrder() = 0;
    // Reads what the side needs of the local database.
    virtual void initUserInfo();

    // The form as the order checks read it.
    OrderFormInput checkInput() const;
    // The stock's decimals, its price in the field and its name in the search field.
    void configureStockInfo();
    QString chosenCode() const;

private:
    void getStockTick();
    void applyTick(const TickInfo& tick);
    void handleMarket(const HqMsg::YsHqInfo& quote);
    void applyStep(const StepOutcome& outcome, bool priceField);
    void send(qint64 quantity, double price);
    void onOrderReply(const SocketReply& reply);

    QString m_openerCode;
    EventSubscription m_streamMarket;
    EventSubscription m_streamMarginRate;
    bool m_orderInFlight = false;
};
