#pragma once

#include <functional>

#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/req_message.h"
#include "services/bean/req_update_message.h"
#include "services/bean/resp_message.h"

// The broker's notices: the list, and marking or deleting notices.
class MessageApi final {
public:
    static void getMessageList(const ReqMessage& request, QObject* context,
                               std::function<void(const RespMessage&)> onSuccess, ApiCall::Callback onFailure);
    static void updateMessage(const ReqUpdateMessage& request, QObject* context, ApiCall::Callback onSuccess,
                              ApiCall::Callback onFailure);
};
