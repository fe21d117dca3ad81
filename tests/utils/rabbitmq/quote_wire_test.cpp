// The quick look at a feed message and the decoder against the library's parser: the decoder reads
// every message as the parser does, whatever the look calls a plain quote the decoder takes, with
// the same instrument; and the messages the publisher writes are plain.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/wire_format_lite.h>
#include <gtest/gtest.h>

#include "hq_msg.pb.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "utils/rabbitmq/quote_wire.h"
#include "wire_bytes.h"

namespace {

using namespace WireBytes;
namespace quote_wire_test {

// A quote as the publisher fills it, each field but the code left at its default at random.
HqMsg::HqMsgReq randomQuote(std::mt19937& rng)
{
    std::uniform_int_distribution<int> coin(0, 1);
    const auto price = [&] { return static_cast<double>(rng() % 100000) / 100; };
    const auto count = [&] { return static_cast<std::int64_t>(rng()) - (1ll << 31); };
    HqMsg::HqMsgReq message;
    HqMsg::YsHqInfo& q = *message.mutable_yshqinfo();
    q.set_contractno1(std::to_string(rng() % 100000) + "_XHKG");
    using Setter = std::function<void()>;
    const std::vector<Setter> setters = {
        [&] { q.set_exchangeid("XHKG"); }, [&] { q.set_commodityno("00700"); }, [&] { q.set_currencyno("HKD"); },
        [&] { q.set_tapidtstamp("20240614101530"); }, [&] { q.set_qmoneytype("港元"); },
        [&] { q.set_qindustryinfo("銀行"); }, [&] { q.set_qpresettleprice(price()); },
        [&] { q.set_qprepositionqty(count()); }, [&] { q.set_qopeningprice(price()); },
        [&] { q.set_qlastprice(price()); }, [&] { q.set_qhighprice(price()); }, [&] { q.set_qlowprice(price()); },
        [&] { q.set_qlimitupprice(price()); }, [&] { q.set_qlimitdownprice(price()); },
        [&] { q.set_qtotalqty(count()); }, [&] { q.set_qtotalturnover(price()); }, [&] { q.set_qpositionqty(count()); },
        [&] { q.set_qaverageprice(price()); }, [&] { q.set_qclosingprice(price()); },
        [&] { q.set_qlastqty(price()); }, [&] { q.set_qchangerate(-price()); }, [&] { q.set_qchangevalue(price()); },
        [&] { q.set_qpreclosingprice(price()); }, [&] { q.set_qtotalbidqty(count()); },
        [&] { q.set_qtotalaskqty(count()); }, [&] { q.set_qturnoverratio(price()); }, [&] { q.set_qamplitude(price()); },
        [&] { q.set_qperate(price()); }, [&] { q.set_qdynpbrate(price()); }, [&] { q.set_qvolratio(price()); },
        [&] { q.set_qcirculationamount(count()); }, [&] { q.set_qtotalshares(count()); },
        [&] { q.set_qmarketvalue(price()); }, [&] { q.set_qlastturnover(price()); },
        [&] { q.set_qentrustrate(price()); }, [&] { q.set_qtotalqty2(price()); },
    };
    for (const Setter& set : setters) {
        if (coin(rng))
            set();
    }
    for (int level = 0; level < static_cast<int>(rng() % 6); ++level) {
        q.add_qbidprice(10.0 - level);
        q.add_qbidqty(100 * (level + 1));
        q.add_qaskprice(10.1 + level);
        q.add_qaskqty(-count());
        q.add_qbidqty2(1.5 * level);
        q.add_qaskqty2(2.5 * level);
    }
    return message;
}

// Bytes a faulty or foreign peer could send: the message spoiled in one of several ways.
std::string spoiled(std::string bytes, std::mt19937& rng)
{
    const auto at = [&] { return bytes.empty() ? 0 : rng() % bytes.size(); };
    switch (rng() % 7) {
    case 0:
        if (!bytes.empty())
            bytes[at()] = static_cast<char>(rng());
        break;
    case 1: bytes.resize(at()); break;
    case 2: bytes.insert(at(), 1, static_cast<char>(rng())); break;
    case 3:
        if (!bytes.empty())
            bytes[at()] ^= static_cast<char>(1 << (rng() % 8));
        break;
    case 4: bytes.erase(at(), 1 + rng() % 4); break;
    case 5: bytes += std::string(1 + rng() % 3, static_cast<char>(rng())); break;
    default:
        for (char& c : bytes) {
            if (rng() % 16 == 0)
                c = static_cast<char>(rng());
        }
        break;
    }
    return bytes;
}

// The library's own reading of what the decoder reads: the envelope's fields passed over by the
// library, its stock quotes taken whole (each must parse by itself) and parsed in order; the
// futures quote and anything else skipped. Lengths are read as the generated parser reads them:
// whole, and none longer than the bytes left.
std::optional<HqMsg::YsHqInfo> libraryQuote(const std::string& bytes)
{
    using google::protobuf::internal::WireFormatLite;
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              static_cast<int>(bytes.size()));
    std::string quotes;
    while (const std::uint32_t tag = in.ReadTag()) {
        if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            if (!WireFormatLite::SkipField(&in, tag))
                return std::nullopt;
            continue;
        }
        std::uint64_t length = 0;
        std::string part;
        if (!in.ReadVarint64(&length) || length > bytes.size() || !in.ReadString(&part, static_cast<int>(length)))
            return std::nullopt;
        if (WireFormatLite::GetTagFieldNumber(tag) != HqMsg::HqMsgReq::kYshqinfoFieldNumber)
            continue;
        if (HqMsg::YsHqInfo whole; !whole.ParseFromString(part))
            return std::nullopt;
        quotes += part;
    }
    HqMsg::YsHqInfo quote;
    if (!in.ConsumedEntireMessage() || !quote.ParseFromString(quotes))
        return std::nullopt;
    return quote;
}

// What the decoder makes of `bytes`, beside the library's own parser and the look: the decoder
// takes what the library takes, as the same quote; the look may pass a message by, never vouch
// for one the decoder refuses or reads as another instrument.
void expectAgrees(const std::string& bytes, int& plain)
{
    // Decoded into a quote that holds another, as the feed decodes into the quotes of earlier
    // slices: nothing of it may show through.
    HqMsg::YsHqInfo decoded;
    decoded.set_qindustryinfo("銀行");
    decoded.set_qlastprice(9.5);
    decoded.add_qbidprice(9.4);
    decoded.add_qaskqty(100);
    const bool ok = QuoteWire::decode(bytes.data(), bytes.size(), decoded);
    const std::optional<HqMsg::YsHqInfo> model = libraryQuote(bytes);
    ASSERT_EQ(ok, model.has_value()) << testing::PrintToString(bytes);
    if (ok) {
        ASSERT_EQ(decoded.SerializeAsString(), model->SerializeAsString()) << testing::PrintToString(bytes);
    }
    const QuoteWire::Peek peek = QuoteWire::peek(bytes.data(), bytes.size());
    if (!peek.plain)
        return;
    ++plain;
    ASSERT_TRUE(ok) << testing::PrintToString(bytes);
    ASSERT_EQ(peek.instrument, decoded.contractno1()) << testing::PrintToString(bytes);
}

}  // namespace quote_wire_test
}  // namespace

TEST(QuoteWire, EveryPublishedQuoteIsPlainWithItsInstrument)
{
    std::mt19937 rng(71);
    for (int i = 0; i < 2000; ++i) {
        const HqMsg::HqMsgReq message = quote_wire_test::randomQuote(rng);
        const std::string bytes = message.SerializeAsString();
        const QuoteWire::Peek peek = QuoteWire::peek(bytes.data(), bytes.size());
        ASSERT_TRUE(peek.plain) << testing::PrintToString(bytes);
        EXPECT_EQ(peek.instrument, message.yshqinfo().contractno1());
    }
}

TEST(QuoteWire, TheLookNeverVouchesForWhatTheDecoderRefuses)
{
    std::mt19937 rng(2026);
    const google::protobuf::LogSilencer quiet;  // the decoder logs every text that is no UTF-8
    int plain = 0;
    int refused = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string bytes = quote_wire_test::spoiled(quote_wire_test::randomQuote(rng).SerializeAsString(), rng);
        HqMsg::YsHqInfo decoded;
        refused += !QuoteWire::decode(bytes.data(), bytes.size(), decoded);
        quote_wire_test::expectAgrees(bytes, plain);
        if (HasFatalFailure())
            return;
    }
    // Both outcomes were met often, so the comparison meant something.
    EXPECT_GT(plain, 10000);
    EXPECT_GT(refused, 10000);
}

TEST(QuoteWire, EdgesOfTheWireFormat)
{
    const std::string code = lengthDelimited(3, "00700_XHKG");
    const std::string last = tag(9, 1) + std::string(8, '\1');
    struct Case {
        const char* what;
        std::string bytes;
        bool plain;
        const char* instrument;
    };
    const std::vector<Case> cases = {
        {"the code given twice: the last counts", lengthDelimited(2, code + lengthDelimited(3, "00005_XHKG")), true, "00005_XHKG"},
        {"the quote in two parts, merged", lengthDelimited(2, code) + lengthDelimited(2, last), true, "00700_XHKG"},
        {"lists unpacked", lengthDelimited(2, code + tag(20, 1) + std::string(8, '\0') + tag(21, 0) + varint(5)), true,
         "00700_XHKG"},
        {"no code", lengthDelimited(2, last), true, ""},
        {"fields out of order, one given twice",
         lengthDelimited(2, last + lengthDelimited(38, "銀行") + code + tag(14, 0) + varint(9) + last + tag(7, 0) + varint(3)),
         true, "00700_XHKG"},
        {"a list in two parts, packed and not",
         lengthDelimited(2, code + lengthDelimited(20, fixed64(1.5) + fixed64(2.5)) + tag(20, 1) + fixed64(3.5)
                                + lengthDelimited(21, varint(7) + varint(300)) + tag(21, 0) + varint(1)),
         true, "00700_XHKG"},
        {"a negative count in ten bytes", lengthDelimited(2, code + tag(14, 0) + varint(~0ull)), true, "00700_XHKG"},
        {"empty payload", "", false, ""},
        {"the futures quote beside it", lengthDelimited(1, lengthDelimited(2, "rb2405")) + lengthDelimited(2, code), false, ""},
        {"an unknown field", lengthDelimited(2, code + tag(99, 0) + varint(7)), false, ""},
        {"a double written as a varint", lengthDelimited(2, code + tag(9, 0) + varint(7)), false, ""},
        {"a packed list of doubles cut short", lengthDelimited(2, code + lengthDelimited(20, std::string(7, '\0'))), false, ""},
        {"a code that is no UTF-8", lengthDelimited(2, lengthDelimited(3, "\xC0\xAF")), false, ""},
        {"a surrogate in a text", lengthDelimited(2, code + lengthDelimited(1, "\xED\xA0\x80")), false, ""},
        {"an eleven-byte varint", lengthDelimited(2, code + tag(14, 0) + std::string(10, '\x80') + "\x01"), false, ""},
        {"a quote longer than the message", tag(2, 2) + varint(code.size() + 1) + code, false, ""},
        // A length past 32 bits whose low bits would fit: no quote of five bytes and more after it.
        {"a quote length of 2^32 + its bytes", tag(2, 2) + varint((1ull << 32) + code.size()) + code, false, ""},
        {"a futures quote length of 2^32", tag(1, 2) + varint(1ull << 32) + lengthDelimited(2, code), false, ""},
        {"a zero tag", lengthDelimited(2, code) + std::string(1, '\0'), false, ""},
        {"an end-group tag", lengthDelimited(2, code) + tag(5, 4), false, ""},
    };
    const google::protobuf::LogSilencer quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QuoteWire::Peek peek = QuoteWire::peek(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(peek.plain, c.plain);
        if (c.plain) {
            EXPECT_EQ(peek.instrument, c.instrument);
        }
        int plain = 0;
        quote_wire_test::expectAgrees(c.bytes, plain);
    }
}

// A message cut short is no quote, wherever the cut falls: at a field boundary the fields before
// it would otherwise read as a whole quote with zero prices. A full quote of the devserver's feed,
// cut by every length.
TEST(QuoteWire, AMessageCutShortIsRefusedAtEveryLength)
{
    LivePrices prices(SeedQuotes::universe(200), 3);
    const std::string code = SeedQuotes::universe(200).stocks.value(0).value(QStringLiteral("innerCode")).toString().toStdString();
    HqMsg::HqMsgReq message;
    *message.mutable_yshqinfo() = prices.nextQuote(QString::fromStdString(code));
    ASSERT_EQ(message.yshqinfo().contractno1(), code);
    const std::string whole = message.SerializeAsString();
    HqMsg::YsHqInfo decoded;
    ASSERT_TRUE(QuoteWire::decode(whole.data(), whole.size(), decoded));
    ASSERT_GT(whole.size(), 100u);
    const google::protobuf::LogSilencer quiet;
    int plain = 0;
    for (std::size_t kept = 1; kept < whole.size(); ++kept) {
        SCOPED_TRACE(kept);
        const std::string cut = whole.substr(0, kept);
        EXPECT_FALSE(QuoteWire::decode(cut.data(), cut.size(), decoded));
        EXPECT_FALSE(QuoteWire::peek(cut.data(), cut.size()).plain);
        quote_wire_test::expectAgrees(cut, plain);
        if (HasFatalFailure())
            return;
    }
}
