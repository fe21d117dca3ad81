#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "common/base_logic.h"
#include "common/controls/figure_carriage.h"
#include "kline_chart/quote_day_rule.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/trade_new/limit_form_state.h"
#include "pages/trade/trade_new/manager/form_focus.h"
#include "pages/trade/trade_new/manager/order_form_input.h"
#include "pages/trade/trade_new/manager/trade_notice.h"
#include "services/api/reply_sequence.h"
#include "utils/eventbus/event_bus.h"

namespace HqMsg {
class YsHqInfo;
}
struct MinChangeModel;
struct SocketReply;
struct TickInfo;

// What every limit-order form does alike, on the trade screen and in the quick-order dialog:
// choosing a stock and loading its rules and snapshot, the price and quantity fields, the keys,
// the order with its confirmation and the reply of the trading server. The sides differ in their
// figures and checks, the two hosts in a few hooks below.
class LimitFormLogic : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LimitFormLogic)
public:
    ~LimitFormLogic() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    virtual const LimitFormState& form() const = 0;
    virtual bool isBuy() const = 0;

    // A stock from a picked suggestion or Enter in the search field: chosen, loaded, and
    // announced with `stockChosen` (the trade screen shows it in its chart).
    void getStockData(const QString& innerCode);
    // A stock handed in by the host (the opener's stock, the trade screen's choice): chosen and
    // loaded, not announced again.
    void clickStock(const QString& innerCode);
    // The rules again for the chosen stock (a margin-rate notice). Without a stock nothing is
    // asked: there is nothing the rules could configure.
    void getMinChange();

    // A key pressed while `focus` holds the keyboard focus (key-down only; the view drops
    // repeats). Runs what the key does there and answers where the focus goes next, or nothing
    // when the key is not the form's and the control keeps it.
    std::optional<FormFocus> keyDown(FormFocus focus, int key);

    void codeAndNameChange(const QString& text);
    void setSearchList(const QList<StockRef>& list);
    // The order carries its price and its quantity as numbers (a double, a 64-bit count).
    static constexpr FigureCarriage kPriceCarriage = FigureCarriage::Number;
    static constexpr FigureCarriage kQuantityCarriage = FigureCarriage::Number;
    // Typing in the price field, or a price of the order book.
    void priceChange(const QString& text);
    // Typing in the quantity field: written back with separators.
    void numberChange(const QString& text);
    // Whether the quantity field can take `figure` (no separators): a count of shares the form
    // counts in, not past the largest.
    static bool holdsQuantity(const QString& figure);
    void pricePlusOrReduce(bool up);
    void numberPlusOrReduce(bool up);
    virtual void switchPartIndex(int index) = 0;

    // The check, then the confirmation; its "确定" sends the order.
    void placeOrder();
    // The amount text of the confirmation, from the typed price.
    QString getEndPopPrice() const;
    // What the confirmation shows of the order in the fields now.
    TradeOrderModel orderModel() const;

Q_SIGNALS:
    // The user chose a stock in this form's search field.
    void stockChosen(const QString& innerCode);

protected:
    // `openerCode`: innerCode of the stock the dialog was opened with, or empty.
    explicit LimitFormLogic(QString openerCode, QObject* parent = nullptr);

    virtual LimitFormState& mutableForm() = 0;
    // The figures that the rules request resets, and the rest of the rules reply of each side.
    virtual void resetFigures() = 0;
    virtual void applyRules(const MinChangeModel& rules) = 0;
    // Recomputes the side's figures after an edit of the price or the quantity.
    virtual void afterPriceChange() = 0;
    virtual void afterNumberChange() = 0;
    virtual OrderCheck orderCheck() const = 0;
    virtual StepOutcome priceStep(bool up) const = 0;
    virtual StepOutcome numberStep(bool up) const = 0;
    // Empties the fields after an accepted order: the quantity, the price and the quick button;
    // the stock and its rules stay for the next order.
    virtual void clearAfterOrder();
    // Runs once the order check has passed: true when the form took the order another way than
    // the limit-order confirmation (an algorithmic order).
    virtual bool placeAlgorithmOrder() { return false; }
    // Adds the chosen stock to the watch list after an order.
    void addStockOptional();
    // Reads what the side needs of the local database.
    virtual void initUserInfo();
    // What the host adds once the stock's price is in the field (the trade screen's rival prices
    // and trigger price).
    virtual void afterConfigure(const StockInfo& stock);
    // A stock was chosen: after the rules were asked for, before its snapshot is.
    virtual void afterStockChosen(const StockInfo&) {}
    // The confirmation's quantity: grouped with "," everywhere but on the quick buy form.
    virtual bool groupsConfirmQuantity() const { return !isBuy(); }
    // Where Tab goes from the search field, and the focus after an order placed by key.
    virtual FormFocus focusAfterCode() const { return FormFocus::Price; }
    virtual FormFocus focusAfterOrderKey() const { return FormFocus::Form; }

    // The form as the order checks read it.
    virtual OrderFormInput checkInput() const;
    // What a rules request is for: the whole configuration of a chosen stock, or only a recount
    // of what may be sold. Each kind has its own "newest request wins" slot, so a recount never
    // drops the configuration of a stock just chosen.
    enum class RulesUse {
        Configure,
        Recount,
    };
    // Posts the rules request of the chosen stock; `apply` gets the reply only while the stock it
    // was asked for is still the chosen one and no newer request of the same use was made.
    void requestRules(RulesUse use, std::function<void(const MinChangeModel&)> apply);
    // Lets go of everything worked out for the stock chosen before: its rules, the price and the
    // quantity typed for it, its name in the search field. Runs when another stock is chosen, so
    // the form never shows or sends one stock's figures under another's code while the new
    // rules are on their way (or after they failed).
    virtual void forgetStock();
    // The stock's decimals, its price in the field and its name in the search field.
    void configureStockInfo();
    QString chosenCode() const;

private:
    void chooseStock(const QString& innerCode);
    void getStockTick();
    void applyTick(const TickInfo& tick);
    void handleMarket(const HqMsg::YsHqInfo& quote);
    void applyStep(const StepOutcome& outcome, bool priceField);
    void send(qint64 quantity, double price);
    void onOrderReply(const SocketReply& reply);

    QString m_openerCode;
    // Which live quotes and snapshots the chosen stock takes.
    QuoteDayRule m_quoteDays;
    EventSubscription m_streamMarket;
    EventSubscription m_streamMarginRate;
    // A rules reply older than this form's newest rules request is dropped.
    ReplySequence m_rulesSequence;
};
