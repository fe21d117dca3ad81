#pragma once

#include <QWidget>

#include "pages/trade/quick_new_trade/quick_new_sell_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/screen_host.h"

class LimitFormView;

// The sell form of the quick-order dialog. Making it registers a new QuickNewSellLogic that
// starts with the opener's stock; destroying it (with the dialog, however it closes) removes it.
class QuickNewSellPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewSellPage)
public:
    // `stockCode`: innerCode of the opener's stock, or empty.
    explicit QuickNewSellPage(const QString& stockCode, QWidget* parent = nullptr);
    ~QuickNewSellPage() override;

    QuickNewSellLogic& logic() const { return m_host.logic(); }

private:
    void refresh(const QString& part);

    ScreenHost<QuickNewSellLogic> m_host;
    // The figures line is written in the language of the moment: a switch writes it again.
    EventSubscription m_language;
    LimitFormView* m_form = nullptr;
};
