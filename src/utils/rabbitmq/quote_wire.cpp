#include "utils/rabbitmq/quote_wire.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace QuoteWire {

namespace {
namespace quote_wire {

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

// A varint of at most ten bytes whose bits all fit 64; false for anything else.
[[gnu::noinline]] bool readLongVarint(const Byte*& at, const Byte* end, std::uint64_t& value)
{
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

// Tags, lengths and most numbers of a quote take one or two bytes: those are read in line.
[[gnu::always_inline]] inline bool readVarint(const Byte*& at, const Byte* end, std::uint64_t& value)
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
    return readLongVarint(at, end, value);
}

// A tag or a length: a varint of at most five bytes below 2^31.
[[gnu::always_inline]] inline bool readSmall(const Byte*& at, const Byte* end, std::uint32_t& value)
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

// One field of a stock quote read as the generated parser reads it; `sink` is told its value
// where it lies (text bytes, the eight bytes of a double, a varint's value). False for a field the
// parser might read otherwise, or might refuse: only the parser itself can judge that. In line,
// so that where the field's number is known the choices by number fold away.
template <class Sink>
[[gnu::always_inline]] inline bool readField(std::uint32_t field, std::uint32_t wire, const Byte*& at,
                                             const Byte* end, Sink& sink)
{
    std::uint64_t value = 0;
    std::uint32_t length = 0;
    switch (kKinds[field]) {
    case Kind::Other:
        return false;
    case Kind::Integer:
        if (wire != kVarint || !readVarint(at, end, value))
            return false;
        sink.integer(field, value);
        return true;
    case Kind::Real:
        if (wire != kFixed64 || end - at < 8)
            return false;
        sink.real(field, at);
        at += 8;
        return true;
    case Kind::Text:
        if (wire != kDelimited || !readSmall(at, end, length) || end - at < length || !isUtf8(at, at + length))
            return false;
        sink.text(field, at, length);
        at += length;
        return true;
    case Kind::Reals:
        if (wire == kFixed64) {
            if (end - at < 8)
                return false;
            sink.reals(field, at, 1);
            at += 8;
            return true;
        }
        if (wire != kDelimited || !readSmall(at, end, length) || end - at < length || length % 8 != 0)
            return false;
        sink.reals(field, at, length / 8);
        at += length;
        return true;
    case Kind::Integers: {
        if (wire == kVarint) {
            if (!readVarint(at, end, value))
                return false;
            sink.integerItem(field, value);
            return true;
        }
        if (wire != kDelimited || !readSmall(at, end, length) || end - at < length)
            return false;
        const Byte* listEnd = at + length;
        while (at < listEnd) {
            if (!readVarint(at, listEnd, value))
                return false;
            sink.integerItem(field, value);
        }
        return true;
    }
    }
    return false;
}

// The field numbered F if it comes next with the wire type a writer uses for it (lists packed), as
// writers put fields in the order of their numbers; nothing is read otherwise. False for a field
// that is there and bad.
template <std::uint32_t F, class Sink>
[[gnu::always_inline]] inline bool readFieldIfNext(const Byte*& at, const Byte* end, Sink& sink)
{
    constexpr std::uint32_t wire = kKinds[F] == Kind::Integer ? kVarint : kKinds[F] == Kind::Real ? kFixed64 : kDelimited;
    constexpr std::uint32_t tag = F << 3 | wire;
    if constexpr (tag < 0x80) {
        if (at == end || *at != tag)
            return true;
        ++at;
    } else {
        static_assert(tag < 0x4000);
        if (end - at < 2 || at[0] != ((tag & 0x7F) | 0x80) || at[1] != tag >> 7)
            return true;
        at += 2;
    }
    return readField(F, wire, at, end, sink);
}

template <class Sink, std::uint32_t... F>
[[gnu::always_inline]] inline bool readInOrder(const Byte*& at, const Byte* end, Sink& sink,
                                               std::integer_sequence<std::uint32_t, F...>)
{
    return (readFieldIfNext<F + 1>(at, end, sink) && ...);
}

// One stock quote's fields, each as the decoder expects it. The fields a writer puts in order are
// read in one pass that knows each field's number where it reads it (one jump by field number
// per field costs more than the field); whatever follows (a field out of order or given twice)
// is read field by field, in the order it comes.
template <class Sink>
bool walkQuote(const Byte* at, const Byte* end, Sink& sink)
{
    if (!readInOrder(at, end, sink, std::make_integer_sequence<std::uint32_t, kLastField>()))
        return false;
    while (at < end) {
        std::uint32_t tag = 0;
        if (!readSmall(at, end, tag))
            return false;
        const std::uint32_t field = tag >> 3;
        if (field == 0 || field > kLastField || !readField(field, tag & 7, at, end, sink))
            return false;
    }
    return true;
}

// A feed message that holds stock quotes only, each walked by walkQuote; false for an empty one.
template <class Sink>
bool walkMessage(const void* data, std::size_t size, Sink& sink)
{
    const auto* at = static_cast<const Byte*>(data);
    const Byte* end = at + size;
    if (size > 0x7FFFFFFFu)
        return false;
    bool sawQuote = false;
    while (at < end) {
        std::uint32_t tag = 0;
        std::uint32_t length = 0;
        if (!readSmall(at, end, tag) || tag >> 3 != kStockQuoteField || (tag & 7) != kDelimited
            || !readSmall(at, end, length) || end - at < length || !walkQuote(at, at + length, sink))
            return false;
        at += length;
        sawQuote = true;
    }
    return sawQuote;
}

// The look keeps the last code given; nothing else.
struct InstrumentOnly {
    std::string_view instrument;

    [[gnu::always_inline]] void text(std::uint32_t field, const Byte* at, std::uint32_t length)
    {
        if (field == kInstrumentField)
            instrument = std::string_view(reinterpret_cast<const char*>(at), length);
    }
    void integer(std::uint32_t, std::uint64_t) {}
    void real(std::uint32_t, const Byte*) {}
    void reals(std::uint32_t, const Byte*, std::uint32_t) {}
    void integerItem(std::uint32_t, std::uint64_t) {}
};

static_assert(std::endian::native == std::endian::little, "doubles are copied as the wire lays them out");

double realAt(const Byte* at)
{
    double d = 0;
    std::memcpy(&d, at, 8);
    return d;
}

// Stores each value as the generated parser would: a later value of a field replaces an earlier
// one, a list grows by each item, so a quote given in several parts is merged as the parser merges
// it.
struct IntoQuote {
    HqMsg::YsHqInfo& q;

    [[gnu::always_inline]] void text(std::uint32_t field, const Byte* at, std::uint32_t length)
    {
        const auto* s = reinterpret_cast<const char*>(at);
        switch (field) {
        case 1: q.set_exchangeid(s, length); return;
        case 2: q.set_commodityno(s, length); return;
        case 3: q.set_contractno1(s, length); return;
        case 4: q.set_currencyno(s, length); return;
        case 5: q.set_tapidtstamp(s, length); return;
        case 37: q.set_qmoneytype(s, length); return;
        case 38: q.set_qindustryinfo(s, length); return;
        default: return;
        }
    }

    [[gnu::always_inline]] void integer(std::uint32_t field, std::uint64_t value)
    {
        const auto v = static_cast<std::int64_t>(value);
        switch (field) {
        case 7: q.set_qprepositionqty(v); return;
        case 14: q.set_qtotalqty(v); return;
        case 16: q.set_qpositionqty(v); return;
        case 27: q.set_qtotalbidqty(v); return;
        case 28: q.set_qtotalaskqty(v); return;
        case 34: q.set_qcirculationamount(v); return;
        case 35: q.set_qtotalshares(v); return;
        default: return;
        }
    }

    [[gnu::always_inline]] void real(std::uint32_t field, const Byte* at)
    {
        const double v = realAt(at);
        switch (field) {
        case 6: q.set_qpresettleprice(v); return;
        case 8: q.set_qopeningprice(v); return;
        case 9: q.set_qlastprice(v); return;
        case 10: q.set_qhighprice(v); return;
        case 11: q.set_qlowprice(v); return;
        case 12: q.set_qlimitupprice(v); return;
        case 13: q.set_qlimitdownprice(v); return;
        case 15: q.set_qtotalturnover(v); return;
        case 17: q.set_qaverageprice(v); return;
        case 18: q.set_qclosingprice(v); return;
        case 19: q.set_qlastqty(v); return;
        case 24: q.set_qchangerate(v); return;
        case 25: q.set_qchangevalue(v); return;
        case 26: q.set_qpreclosingprice(v); return;
        case 29: q.set_qturnoverratio(v); return;
        case 30: q.set_qamplitude(v); return;
        case 31: q.set_qperate(v); return;
        case 32: q.set_qdynpbrate(v); return;
        case 33: q.set_qvolratio(v); return;
        case 36: q.set_qmarketvalue(v); return;
        case 39: q.set_qlastturnover(v); return;
        case 40: q.set_qentrustrate(v); return;
        case 43: q.set_qtotalqty2(v); return;
        default: return;
        }
    }

    [[gnu::always_inline]] void reals(std::uint32_t field, const Byte* at, std::uint32_t count)
    {
        google::protobuf::RepeatedField<double>* list = nullptr;
        switch (field) {
        case 20: list = q.mutable_qbidprice(); break;
        case 22: list = q.mutable_qaskprice(); break;
        case 41: list = q.mutable_qbidqty2(); break;
        case 42: list = q.mutable_qaskqty2(); break;
        default: return;
        }
        // An empty packed list adds nothing (and its place would be no address to copy to).
        if (count == 0)
            return;
        list->Reserve(list->size() + static_cast<int>(count));
        std::memcpy(list->AddNAlreadyReserved(static_cast<int>(count)), at, std::size_t{count} * 8);
    }

    [[gnu::always_inline]] void integerItem(std::uint32_t field, std::uint64_t value)
    {
        const auto v = static_cast<std::int64_t>(value);
        switch (field) {
        case 21: q.add_qbidqty(v); return;
        case 23: q.add_qaskqty(v); return;
        default: return;
        }
    }
};

// The generated parser, for whatever the walk cannot vouch for: the envelope read by hand into the
// given quote, as the parser clears the envelope by deleting its quote, so every message would
// allocate a new one.
bool decodeByParser(const void* data, std::size_t size, HqMsg::YsHqInfo& into)
{
    using google::protobuf::internal::WireFormatLite;
    into.Clear();
    if (size > 0x7FFFFFFFu)
        return false;
    google::protobuf::io::CodedInputStream in(static_cast<const std::uint8_t*>(data), static_cast<int>(size));
    while (const std::uint32_t tag = in.ReadTag()) {
        if (WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            // The length read whole: the stream's 32-bit read drops the bits above 32, so a length
            // of 2^32 + 5 would read as 5 and the bytes after those five as further fields.
            std::uint64_t length = 0;
            if (!in.ReadVarint64(&length))
                return false;
            // The parser ends a quote at the end of the bytes as at a legitimate end: a message
            // cut short at a field boundary would pass as a whole quote with fields missing.
            if (length > size - static_cast<std::size_t>(in.CurrentPosition()))
                return false;
            if (WireFormatLite::GetTagFieldNumber(tag) != kStockQuoteField) {
                if (!in.Skip(static_cast<int>(length)))
                    return false;
                continue;
            }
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

}  // namespace quote_wire
}  // namespace

Peek peek(const void* data, std::size_t size)
{
    Peek out;
    quote_wire::InstrumentOnly look;
    if (quote_wire::walkMessage(data, size, look)) {
        out.plain = true;
        out.instrument = look.instrument;
    }
    return out;
}

// A plain quote is stored field by field as it is walked, more cheaply than the parser reads it;
// anything else is left to the parser.
bool decode(const void* data, std::size_t size, HqMsg::YsHqInfo& into)
{
    into.Clear();
    quote_wire::IntoQuote fill{into};
    if (quote_wire::walkMessage(data, size, fill))
        return true;
    return quote_wire::decodeByParser(data, size, into);
}

}  // namespace QuoteWire
