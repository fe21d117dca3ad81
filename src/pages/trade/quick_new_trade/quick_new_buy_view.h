#pragma once

#include <QWidget>

#include "pages/trade/quick_new_trade/quick_new_buy_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/screen_host.h"

class LimitFormView;

// The buy form of the quick-order dialog. Making it registers a new QuickNewBuyLogic that
// starts with the opener's stock; destroying it (with the dialog, however it closes) removes it.
class QuickNewBuyPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewBuyPage)
public:
    // `stockCode`: innerCode of the opener's stock, or empty.
    explicit QuickNewBuyPage(const QString& stockCode, QWidget* parent = nullptr);
    ~QuickNewBuyPage() override;

    QuickNewBuyLogic& logic() const { return m_host.logic(); }

private:
    void refresh(const QString& part);

    ScreenHost<QuickNewBuyLogic> m_host;
    // The figures line is written in the language of the moment: a switch writes it again.
    EventSubscription m_language;
    LimitFormView* m_form = nullptr;
};
