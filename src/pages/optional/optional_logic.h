#pragma once

#include "common/base_logic.h"
#include "pages/optional/optional_state.h"

// The controller of the watch list.
class OptionalLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalLogic)
public:
    explicit OptionalLogic(QObject* parent = nullptr);

    const OptionalState& state() const { return m_state; }

private:
    OptionalState m_state;
};
