#pragma once

#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/req_message.h"
#include "services/bean/req_update_message.h"
#include "services/bean/resp_message.h"

// The broker's notices: the list, and marking or deleting notices.
class MessageApi final {
public:
    static void getMessageList(QObject* context, const ReqMessage& request, ApiCall::Success<RespMessage> onOk,
                               ApiCall::Failure onFail);
    // onOk gets the envelope.
    static void updateMessage(QObject* context, const ReqUpdateMessage& request, ApiCall::Success<BaseResponse> onOk,
                              ApiCall::Failure onFail);
};
