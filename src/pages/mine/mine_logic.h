#pragma once

#include "common/base_logic.h"
#include "pages/mine/mine_state.h"

// The controller of the account page.
class MineLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MineLogic)
public:
    explicit MineLogic(QObject* parent = nullptr);

    const MineState& state() const { return m_state; }

private:
    MineState m_state;
};
