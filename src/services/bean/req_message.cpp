/*
 * Packs the paging bounds and the state filter into a ParamMap.
 */
#include "services/bean/req_message.h"

ParamMap ReqMessage::toJson() const
{
    return ParamMap{{QStringLiteral("start"), start}, {QStringLiteral("size"), size}, {QStringLiteral("state"), state}};
}
