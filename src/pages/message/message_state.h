#pragma once

#include <vector>

#include "services/bean/message_info.h"

// What the notice centre shows.
struct MessageState {
    // The filter, also the "state" of the list query: 0 all, 1 read, 2 unread.
    int index = 0;
    std::vector<MessageInfo> messageList;
    // The filter pop-up is open.
    bool dropDown = false;
    // Every notice is selected.
    bool isAll = false;
};
