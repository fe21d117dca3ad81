#pragma once

#include "common/base_logic.h"
#include "pages/main/main_state.h"

// The controller of the main window.
class MainLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainLogic)
public:
    explicit MainLogic(QObject* parent = nullptr);

    const MainState& state() const { return m_state; }

private:
    MainState m_state;
};
