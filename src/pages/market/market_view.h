#pragma once

#include <QWidget>

#include "pages/market/market_logic.h"
#include "widgets/screen_host.h"

class QLabel;

// The market lists: a placeholder on its screen host until the screen is built.
class MarketPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarketPage)
public:
    explicit MarketPage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<MarketLogic> m_host{this, &MarketPage::refresh};
    QLabel* m_title = nullptr;
};
