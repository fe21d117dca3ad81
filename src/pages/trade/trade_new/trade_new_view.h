#pragma once

#include <QWidget>

#include "pages/trade/trade_new/trade_new_logic.h"
#include "widgets/screen_host.h"

class ButtonSwitchPage;
class DensityFollower;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class TradeNewBuyPage;
class TradeNewSellPage;

// The order panel of the trade screen: the "买入" and "卖出" tabs over the buy and sell forms,
// both made once and kept, so what the user typed survives a tab switch and the hiding of the
// upper area.
class TradeNewPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewPage)
public:
    explicit TradeNewPage(QWidget* parent = nullptr);
    ~TradeNewPage() override;

    TradeNewLogic& logic() const { return m_host.logic(); }
    TradeNewBuyPage* buyPage() const { return m_buy; }
    TradeNewSellPage* sellPage() const { return m_sell; }
    // Lays `head` at the left end of the tabs' line (the panel's head, on a low window).
    void setLeadingHead(QWidget* head);

Q_SIGNALS:
    // The user chose a stock in one of the forms' search fields.
    void stockChosen(const QString& innerCode);

private:
    void refresh(const QString& part);
    // A low window stands the buy and sell tabs nearer the panel's head and the form.
    void fitDensity();

    ScreenHost<TradeNewLogic> m_host{this, &TradeNewPage::refresh};
    DensityFollower* m_density = nullptr;
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_tabRow = nullptr;
    ButtonSwitchPage* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    TradeNewBuyPage* m_buy = nullptr;
    TradeNewSellPage* m_sell = nullptr;
};
