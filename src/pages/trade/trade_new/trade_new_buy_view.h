#pragma once

#include <QWidget>

#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/screen_host.h"

class AlgoFormRows;
class LimitFormView;

// The trade screen's buy form with the order book of its stock, limit orders. The trade screen
// hosts it: it hands in the stock the user picked elsewhere on the screen (setStock) and hears
// which stock the user picked in the form's own search field (stockChosen).
class TradeNewBuyPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewBuyPage)
public:
    explicit TradeNewBuyPage(QWidget* parent = nullptr);
    ~TradeNewBuyPage() override;

    TradeNewBuyLogic& logic() const { return m_host.logic(); }
    // Makes the stock of `innerCode` the form's stock and loads its rules and snapshot.
    void setStock(const QString& innerCode);

Q_SIGNALS:
    void stockChosen(const QString& innerCode);

private:
    void refresh(const QString& part);
    // The order-kind selector, the algorithm rows and the price field of the kind shown.
    void showOrderKind(const QString& kindKey, bool canOpen);

    ScreenHost<TradeNewBuyLogic> m_host;
    // The figures line is written in the language of the moment: a switch writes it again.
    EventSubscription m_language;
    LimitFormView* m_form = nullptr;
    AlgoFormRows* m_algoRows = nullptr;
};
