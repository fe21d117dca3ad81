#pragma once

#include <QWidget>

#include "pages/stock/stock_logic.h"
#include "widgets/screen_host.h"

class QLabel;

// The stock page: a placeholder on its screen host until the screen is built.
class StockPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockPage)
public:
    explicit StockPage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<StockLogic> m_host{this, &StockPage::refresh};
    QLabel* m_title = nullptr;
};
