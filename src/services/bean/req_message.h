#pragma once

#include "utils/common/param_map.h"

// A page of notices: state 0 all, 1 read, 2 unread.
struct ReqMessage {
    int start = 0;
    int size = 100;
    int state = 0;

    ParamMap toJson() const;
};
