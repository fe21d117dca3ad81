#pragma once

#include <QString>

#include "common/base_logic.h"
#include "pages/message/message_state.h"
#include "utils/eventbus/event_bus.h"

// The controller of the notice centre.
class MessageLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageLogic)
public:
    // The detail dialog; its argument is a map with "noticeName", "noticeContent" and "createtime".
    static inline const QString kDetailDialog = QStringLiteral("message_detail");
    static constexpr int kPage = 5;
    static constexpr int kStateRead = 1;
    static constexpr int kStateDelete = 2;

    explicit MessageLogic(QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    const MessageState& state() const { return m_state; }

    // Loads the notices of the current filter while the trade account is signed in.
    void getMessageList();
    // The filter pop-up opens, closes without a choice, or closes with filter `index`.
    void showMessageType();
    void closeMessageType();
    void chooseMessageType(int index);
    void isAllSelect(bool value);
    void messageSingleSelect(int index);
    // Marks the selected notices read (kStateRead) or deletes them (kStateDelete).
    void updateMessage(int state);
    // A tap on a notice: marks it read and opens its detail at the same time.
    void openMessage(const MessageInfo& info);

    // The translation key of filter `index`.
    static QString filterKey(int index);
    // The row preview: the text content of the HTML body, leading white space removed.
    static QString previewText(const QString& html);

private:
    void updateMessage2(qint64 id);
    void messageDetail(const MessageInfo& info);
    void afterChange();

    MessageState m_state;
    EventSubscription m_streamMessage;
};
