#pragma once

#include <QWidget>

#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/screen_host.h"

class AlgoFormRows;
class LimitFormView;

// The trade screen's sell form with the order book of its stock, limit orders. The trade screen
// hosts it: it hands in the stock the user picked elsewhere on the screen (setStock) and hears
// which stock the user picked in the form's own search field (stockChosen).
class TradeNewSellPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewSellPage)
public:
    explicit TradeNewSellPage(QWidget* parent = nullptr);
    ~TradeNewSellPage() override;

    TradeNewSellLogic& logic() const { return m_host.logic(); }
    // Makes the stock of `innerCode` the form's stock and loads its rules and snapshot.
    void setStock(const QString& innerCode);

Q_SIGNALS:
    void stockChosen(const QString& innerCode);

private:
    void refresh(const QString& part);
    // The order-kind selector, the algorithm rows and the price field of the kind shown.
    void showOrderKind(const QString& kindKey, bool canOpen);

    ScreenHost<TradeNewSellLogic> m_host;
    // The figures line is written in the language of the moment: a switch writes it again.
    EventSubscription m_language;
    LimitFormView* m_form = nullptr;
    AlgoFormRows* m_algoRows = nullptr;
};
