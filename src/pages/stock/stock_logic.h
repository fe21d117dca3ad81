#pragma once

#include "common/base_logic.h"
#include "pages/stock/stock_state.h"

// The controller of the stock page.
class StockLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockLogic)
public:
    explicit StockLogic(QObject* parent = nullptr);

    const StockState& state() const { return m_state; }

private:
    StockState m_state;
};
