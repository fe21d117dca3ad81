#pragma once

#include <cstddef>
#include <string_view>

#include "services/protobuf/hq_msg.pb.h"

// The feed's messages read off the wire. A quick look finds the instrument of a message without
// decoding it, so that of many quotes of one instrument only the newest is ever decoded.
namespace QuoteWire {

struct Peek {
    // A plain quote message, which the decoder takes as it is: the stock quote alone, every field
    // of it in its own wire type, well formed, texts in UTF-8. `instrument` is then the code the
    // decoded quote would carry (the last one given). False for anything else: only a full
    // decode can judge it.
    bool plain = false;
    std::string_view instrument;
};

Peek peek(const void* data, std::size_t size);

// Decodes the stock quote of a feed message into `into` (cleared first; its strings and lists
// keep their memory). The futures quote and fields unknown here are skipped. False when the bytes
// are no feed message, or one cut short (a field or a quote longer than the bytes left).
bool decode(const void* data, std::size_t size, HqMsg::YsHqInfo& into);

}  // namespace QuoteWire
