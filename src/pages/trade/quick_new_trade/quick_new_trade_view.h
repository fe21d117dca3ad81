#pragma once

#include "pages/trade/quick_new_trade/quick_new_trade_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class ButtonSwitchPage;
class QStackedWidget;
class QuickNewBuyPage;
class QuickNewSellPage;

// The quick-order dialog (600 by 491): the title "快速下单", the segments "买入" and "卖出" and the
// form of the segment on show. The buy form is made with the dialog, the sell form the first
// time "卖出" is chosen; both start with the opener's stock. The dialog owns the forms, so their
// controllers go with it however it closes.
class QuickNewTradePage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewTradePage)
public:
    // `stockCode`: innerCode of the opener's stock, or empty.
    explicit QuickNewTradePage(const QString& stockCode, QWidget* parent = nullptr);
    ~QuickNewTradePage() override;

    // The factory of the dialog route; the argument is QuickOrderRoute's.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    QuickNewTradeLogic& logic() const { return m_host.logic(); }
    QuickNewBuyPage* buyPage() const { return m_buy; }
    // Null until "卖出" was first chosen.
    QuickNewSellPage* sellPage() const { return m_sell; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);

    ScreenHost<QuickNewTradeLogic> m_host;
    ButtonSwitchPage* m_segments = nullptr;
    QStackedWidget* m_pages = nullptr;
    QuickNewBuyPage* m_buy = nullptr;
    QuickNewSellPage* m_sell = nullptr;
};
