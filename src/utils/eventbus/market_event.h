#pragma once

#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/event_bus.h"

// One live quote from the quote feed; listeners pick their stock by `quote.contractno1()`.
// Kept apart from main_events.h so that only the users of quotes see the generated messages.
struct EventMarket {
    static constexpr BusId bus = BusId::Main;
    HqMsg::YsHqInfo quote;
};
