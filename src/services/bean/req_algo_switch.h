#pragma once

#include "utils/common/param_map.h"

// The algorithmic-trading switch: 1 turns it on, 2 off.
struct ReqAlgoSwitch {
    int status = 2;

    static ReqAlgoSwitch turn(bool on);

    ParamMap toJson() const;
};
