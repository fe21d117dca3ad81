// The quote messages read from bytes laid out by hand, as a peer's encoder would write them.
#include <string>

#include <gtest/gtest.h>

#include "hq_msg.pb.h"
#include "wire_bytes.h"

namespace {

using namespace WireBytes;
namespace hq_msg_test {

HqMsg::HqMsgReq decode(const std::string& bytes)
{
    HqMsg::HqMsgReq message;
    EXPECT_TRUE(message.ParseFromString(bytes));
    return message;
}

}  // namespace hq_msg_test
}  // namespace

TEST(HqMsgTest, ReadsAStockQuoteByFieldNumber)
{
    std::string quote;
    quote += lengthDelimited(3, "000001_XSHG");
    quote += tag(9, 1) + fixed64(12.5);
    quote += tag(14, 0) + varint(1000);
    // Bid prices packed, bid quantities unpacked: both encodings are accepted.
    quote += lengthDelimited(20, fixed64(1.5) + fixed64(1.4) + fixed64(1.3));
    quote += tag(21, 0) + varint(100) + tag(21, 0) + varint(200) + tag(21, 0) + varint(300);
    quote += tag(99, 0) + varint(7);  // unknown to us: skipped
    quote += lengthDelimited(37, "CNY");
    quote += tag(43, 1) + fixed64(1000.0);

    const HqMsg::HqMsgReq message = hq_msg_test::decode(lengthDelimited(2, quote));
    const HqMsg::YsHqInfo& q = message.yshqinfo();
    EXPECT_EQ(q.contractno1(), "000001_XSHG");
    EXPECT_DOUBLE_EQ(q.qlastprice(), 12.5);
    EXPECT_EQ(q.qtotalqty(), 1000);
    ASSERT_EQ(q.qbidprice_size(), 3);
    EXPECT_DOUBLE_EQ(q.qbidprice(2), 1.3);
    ASSERT_EQ(q.qbidqty_size(), 3);
    EXPECT_EQ(q.qbidqty(0), 100);
    EXPECT_EQ(q.qbidqty(2), 300);
    EXPECT_EQ(q.qmoneytype(), "CNY");
    EXPECT_DOUBLE_EQ(q.qtotalqty2(), 1000.0);
    // Absent fields read as their defaults.
    EXPECT_DOUBLE_EQ(q.qhighprice(), 0.0);
    EXPECT_EQ(q.qaskprice_size(), 0);
    EXPECT_EQ(q.exchangeid(), "");
}

TEST(HqMsgTest, AFuturesOnlyMessageGivesAnEmptyStockQuote)
{
    std::string futures = lengthDelimited(2, "rb2405") + tag(5, 1) + fixed64(3650.0) + tag(12, 0) + varint(88);
    const HqMsg::HqMsgReq message = hq_msg_test::decode(lengthDelimited(1, futures));
    EXPECT_EQ(message.ctphqinfo().instrumentid(), "rb2405");
    EXPECT_EQ(message.ctphqinfo().volume(), 88);
    EXPECT_FALSE(message.has_yshqinfo());
    EXPECT_EQ(message.yshqinfo().contractno1(), "");
    EXPECT_DOUBLE_EQ(message.yshqinfo().qlastprice(), 0.0);
}

TEST(HqMsgTest, WritesTheFieldNumbersAPeerReads)
{
    HqMsg::HqMsgReq message;
    message.mutable_yshqinfo()->set_qlastprice(2.0);
    // Field 2 of the envelope holding field 9 (a double) of the quote.
    EXPECT_EQ(message.SerializeAsString(), lengthDelimited(2, tag(9, 1) + fixed64(2.0)));
}

TEST(HqMsgTest, TextThatIsNoMessageDoesNotDecode)
{
    HqMsg::HqMsgReq message;
    EXPECT_FALSE(message.ParseFromString("not a quote"));
}
