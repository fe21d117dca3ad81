#pragma once

#include <QWidget>

#include "pages/trade/trade_logic.h"
#include "widgets/screen_host.h"

class QLabel;

// The trade screen: a placeholder on its screen host until the screen is built.
class TradePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradePage)
public:
    explicit TradePage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<TradeLogic> m_host{this, &TradePage::refresh};
    QLabel* m_title = nullptr;
};
