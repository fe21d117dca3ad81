#pragma once

#include "common/base_logic.h"
#include "pages/message/message_state.h"

// The controller of the notice centre.
class MessageLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageLogic)
public:
    explicit MessageLogic(QObject* parent = nullptr);

    const MessageState& state() const { return m_state; }

private:
    MessageState m_state;
};
