#pragma once

#include <QWidget>

#include "pages/message/message_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/screen_host.h"

class QLabel;

// The notice centre: a placeholder on its screen host until the screen is built.
class MessagePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessagePage)
public:
    explicit MessagePage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<MessageLogic> m_host{this, &MessagePage::refresh};
    QLabel* m_title = nullptr;
    EventSubscription m_language;
};
