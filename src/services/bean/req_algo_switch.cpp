/*
 * Turns a bool into the status to send; false gives 2, not 0.
 */
#include "services/bean/req_algo_switch.h"

ReqAlgoSwitch ReqAlgoSwitch::turn(bool on)
{
    return ReqAlgoSwitch{on ? 1 : 2};
}

ParamMap ReqAlgoSwitch::toJson() const
{
    return ParamMap{{QStringLiteral("status"), status}};
}
