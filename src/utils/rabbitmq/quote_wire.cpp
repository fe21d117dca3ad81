#include "utils/rabbitmq/quote_wire.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace QuoteWire {

namespace {

using Byte = unsigned char;

enum WireType {
    kVarint = 0,
    kFixed64 = 1,
    kDelimited = 2,
};

// How each field of the stock quote is written (its number is the index); Other for none.
enum class Kind : std::uint8_t {
    Other,
    Text,
    Integer,
    Real,
    Reals,
    Integers,
};

constexpr int kLastField = 43;

constexpr auto kKinds = [] {
    std::array<Kind, kLastField + 1> kinds{};
    for (int field = 6; field <= kLastField; ++field)
        kinds[field] = Kind::Real;
    for (int field : {1, 2, 3, 4, 5, 37, 38})
        kinds[field] = Kind::Text;
    for (int field : {7, 14, 16, 27, 28, 34, 35})
        kinds[field] = Kind::Integer;
    for (int field : {20, 22, 41, 42})
        kinds[field] = Kind::Reals;
    for (int field : {21, 23})
        kinds[field] = Kind::Integers;
    return kinds;
}();

constexpr int kInstrumentField = HqMsg::YsHqInfo::kContractNo1FieldNumber;
constexpr int kStockQuoteField = HqMsg::HqMsgReq::kYshqinfoFieldNumber;

// A varint of at most ten bytes whose bits all fit 64; false for anything else. Tags, lengths
// and most numbers of a quote take one or two bytes: those are read without the loop.
inline bool readVarint(const Byte*& at, const Byte* end, std::uint64_t& value)
{
    if (at < end && at[0] < 0x80) {
        value = at[0];
        ++at;
        return true;
    }
    if (end - at >= 2 && at[1] < 0x80) {
        value = (at[0] & 0x7Fu) | (std::uint64_t{at[1]} << 7);
        at += 2;
        return true;
    }
    value = 0;
    for (int i = 0; i < 10 && at < end; ++i) {
        const Byte b = *at++;
        if (i == 9 && b > 1)
            return false;
        value |= std::uint64_t{b & 0x7Fu} << (7 * i);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// A tag or a length: a varint of at most five bytes below 2^31.
inline bool readSmall(const Byte*& at, const Byte* end, std::uint32_t& value)
{
    const Byte* start = at;
    std::uint64_t v = 0;
    if (!readVarint(at, end, v) || at - start > 5 || v > 0x7FFFFFFFu)
        return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(const Byte* at, const Byte* end)
{
    // Codes and stamps are ASCII: eight bytes at a time while no high bit is set.
    while (end - at >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        if (word & 0x8080808080808080ull)
            break;
        at += 8;
    }
    while (at < end) {
        const Byte b = *at;
        if (b < 0x80) {
            ++at;
            continue;
        }
        int more = 0;
        Byte low = 0x80;
        Byte high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - at <= more || at[1] < low || at[1] > high)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
        }
        at += more + 1;
    }
    return true;
}

// One stock quote's fields, each as the decoder expects it; `instrument` gets the last code.
bool plainQuote(const Byte* at, const Byte* end, std::string_view& instrument)
{
    while (at < end) {
        std::uint32_t tag = 0;
        if (!readSmall(at, end, tag))
            return false;
        const std::uint32_t field = tag >> 3;
        const std::uint32_t wire = tag & 7;
        if (field == 0 || field > kLastField)
            return false;
        std::uint64_t value = 0;
        std::uint32_t length = 0;
        switch (kKinds[field]) {
        case Kind::Other:
            return false;
        case Kind::Integer:
            if (wire != kVarint || !readVarint(at, end, value))
                return false;
            break;
        case Kind::Real:
            if (wire != kFixed64 || end - at < 8)
                return false;
            at += 8;
            break;
        case Kind::Text:
            if (wire != kDelimited || !readSmall(at, end, length) || end - at < length || !isUtf8(at, at + length))
                return false;
            if (field == kInstrumentField)
                instrument = std::string_view(reinterpret_cast<const char*>(at), length);
            at += length;
            break;
        case Kind::Reals:
            if (wire == kFixed64) {
                if (end - at < 8)
                    return false;
                at += 8;
                break;
            }
            if (wire != kDelimited || !readSmall(at, end, length) || end - at < length || length % 8 != 0)
                return false;
            at += length;
            break;
        case Kind::Integers: {
            if (wire == kVarint) {
                if (!readVarint(at, end, value))
                    return false;
                break;
            }
            if (wire != kDelimited || !readSmall(at, end, length) || end - at < length)
                return false;
            const Byte* listEnd = at + length;
            while (at < listEnd) {
                if (!readVarint(at, listEnd, value))
                    return false;
            }
            break;
        }
        }
    }
    return true;
}

}  // namespace

Peek peek(const void* data, std::size_t size)
{
    Peek out;
    const auto* at = static_cast<const Byte*>(data);
    const Byte* end = at + size;
    if (size > 0x7FFFFFFFu)
        return out;
    bool sawQuote = false;
    std::string_view instrument;
    while (at < end) {
        std::uint32_t tag = 0;
        std::uint32_t length = 0;
        // Anything but the stock quote goes the long way, through the decoder.
        if (!readSmall(at, end, tag) || tag >> 3 != kStockQuoteField || (tag & 7) != kDelimited
            || !readSmall(at, end, length) || end - at < length || !plainQuote(at, at + length, instrument))
            return out;
        at += length;
        sawQuote = true;
    }
    out.plain = sawQuote;
    out.instrument = instrument;
    return out;
}

// Reads the envelope by hand into the given quote: the generated parser clears the envelope by
// deleting its quote, so every message would allocate a new one.
bool decode(const void* data, std::size_t size, HqMsg::YsHqInfo& into)
{
    using google::protobuf::internal::WireFormatLite;
    into.Clear();
    if (size > 0x7FFFFFFFu)
        return false;
    google::protobuf::io::CodedInputStream in(static_cast<const std::uint8_t*>(data), static_cast<int>(size));
    while (const std::uint32_t tag = in.ReadTag()) {
        if (WireFormatLite::GetTagFieldNumber(tag) == kStockQuoteField
            && WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            std::uint32_t length = 0;
            if (!in.ReadVarint32(&length))
                return false;
            // The parser ends a quote at the end of the bytes as at a legitimate end: a message
            // cut short at a field boundary would pass as a whole quote with fields missing.
            if (length > size - static_cast<std::size_t>(in.CurrentPosition()))
                return false;
            const auto limit = in.PushLimit(static_cast<int>(length));
            if (!into.MergePartialFromCodedStream(&in) || !in.ConsumedEntireMessage())
                return false;
            in.PopLimit(limit);
        } else if (!WireFormatLite::SkipField(&in, tag)) {
            return false;
        }
    }
    return in.ConsumedEntireMessage();
}

}  // namespace QuoteWire
