// The send records and the trade messages as they go on the wire.
#include <cstring>

#include <gtest/gtest.h>

#include "trade_msg.pb.h"

#include "utils/socket/byte_utils.h"
#include "utils/socket/login_send_data.h"
#include "utils/socket/pulse_data.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/socket/stock_socket_order_info.h"

namespace {
namespace send_records_test {

// Checks outgoing records by building their frames, cutting off the 16-byte header and parsing the
// body back with protobuf. decodeFrame does this for the login, order and cancel tests, checking
// the type and status bytes on the way. Tests that compare ids pass a fixed one to frame(id),
// while parse() on an order draws its own. Where presence or encoding matters, raw body bytes are
// compared instead. The last test reads hand-written bytes and uses no record.
template <class Message>
Message decodeFrame(const QByteArray& frame, int expectedType)
{
    // at() returns a char, so without the cast a type above 127 would be negative where char is
    // signed (153 reads as -103). A failed check here does not stop the function, since ASSERT
    // needs a void return.
    EXPECT_EQ(static_cast<quint8>(frame.at(2)), expectedType);
    EXPECT_EQ(frame.at(3), 0);
    Message m;
    const QByteArrayView body = ByteUtils::body(frame);
    EXPECT_TRUE(m.ParseFromArray(body.data(), static_cast<int>(body.size())));
    return m;
}

StockSocketOrderInfo sampleOrder()
{
    StockSocketOrderInfo o;
    o.stockId = 4242;
    o.orderQty = 300;
    o.orderPrice = 12.5;
    o.unitId = 77;
    o.operatorNo = 77;
    o.orderDirection = StockSocketOrderInfo::kSell;
    o.priceType = 9;  // never sent: the frame always says 2
    o.orderType = StockSocketOrderInfo::kOrderTypeClose;
    return o;
}

}  // namespace send_records_test
}  // namespace

TEST(SendRecords, LoginCarriesTheSessionButItsTextDoesNot)
{
    const LoginSendData login(QStringLiteral("s3cr3t-token"), 123);
    const ConnRequest req = send_records_test::decodeFrame<ConnRequest>(login.parse(), 1);
    EXPECT_EQ(req.clientid(), 123);
    EXPECT_EQ(req.mode(), 1);
    EXPECT_EQ(req.token(), "s3cr3t-token");
    EXPECT_FALSE(req.has_apikey());
    EXPECT_TRUE(login.toString().contains(QStringLiteral("123")));
    // The text is logged to the console when a login is sent, so the token must stay out of it.
    EXPECT_FALSE(login.toString().contains(QStringLiteral("s3cr3t")));

    // User 0 is still written: the server reads a missing clientId as no login at all.
    const QByteArray zero = ByteUtils::body(LoginSendData(QString(), 0).parse()).toByteArray();
    // 08 is field 1 as a varint (1 << 3 | 0) and 00 its value. The explicit length 2 keeps the
    // zero byte, which would otherwise end the string.
    EXPECT_TRUE(zero.startsWith(QByteArray("\x08\x00", 2))) << zero.toHex().constData();
}

TEST(SendRecords, HeartbeatIsTheEmptyFrame)
{
    EXPECT_EQ(PulseData().parse(), QByteArray::fromHex("00009900000000000000000000000000"));
}

TEST(SendRecords, OrderFieldsAndFreshIds)
{
    const StockOrderSendData record(send_records_test::sampleOrder());
    const OrderReq req = send_records_test::decodeFrame<OrderReq>(record.frame(555), 12);
    EXPECT_EQ(req.msgid(), 555);
    EXPECT_EQ(req.unitid(), 77);
    EXPECT_EQ(req.stockid(), 4242);
    EXPECT_EQ(req.orderdirection(), 2);
    EXPECT_EQ(req.orderqty(), 300);
    EXPECT_EQ(req.pricetype(), 2);
    EXPECT_EQ(req.orderprice(), 12.5);
    EXPECT_EQ(req.operatorno(), 77);
    // This 9 comes from kOrderTypeClose, not from the sample's priceType, which is also 9.
    EXPECT_EQ(req.ordertype(), 9);
    EXPECT_EQ(req.trademode(), 1);
    EXPECT_EQ(req.userid(), 77);
    EXPECT_FALSE(req.has_agentaccount());
    EXPECT_FALSE(req.has_algorithmid());

    // 12.5 as a little-endian IEEE double after the tag of field 7 (fixed64).
    double price = 12.5;
    // The tag is 7 << 3 | 1 = 57 = 0x39.
    QByteArray field7("\x39", 1);
    field7.append(reinterpret_cast<const char*>(&price), 8);
    EXPECT_TRUE(ByteUtils::body(record.frame(1)).toByteArray().contains(field7));

    // Two frames of one record differ only in field 1.
    OrderReq a = send_records_test::decodeFrame<OrderReq>(record.parse(), 12);
    OrderReq b = send_records_test::decodeFrame<OrderReq>(record.parse(), 12);
    // Two draws may coincide by chance, so b is redrawn up to 20 times before equal ids count as a
    // failure.
    for (int i = 0; i < 20 && b.msgid() == a.msgid(); ++i)
        b = send_records_test::decodeFrame<OrderReq>(record.parse(), 12);
    EXPECT_NE(a.msgid(), b.msgid());
    EXPECT_GE(a.msgid(), 0);
    EXPECT_LT(a.msgid(), 10'000'000);
    // With the ids cleared, equal serialized bytes show that all other fields match.
    a.clear_msgid();
    b.clear_msgid();
    EXPECT_EQ(a.SerializeAsString(), b.SerializeAsString());
}

TEST(SendRecords, CancelUsesTheUserIdThrice)
{
    StockCancelOrderInfo cancel;
    cancel.userId = 9001;
    cancel.orderId = 880001;
    cancel.cancelType = 5;  // never sent
    const CancelReq req = send_records_test::decodeFrame<CancelReq>(StockCancelOrderSendData(cancel).frame(31), 13);
    EXPECT_EQ(req.msgid(), 31);
    EXPECT_EQ(req.unitid(), 9001);
    EXPECT_EQ(req.operatorno(), 9001);
    EXPECT_EQ(req.userid(), 9001);
    EXPECT_EQ(req.orderid(), 880001);
    EXPECT_EQ(req.canceltype(), 2);
    EXPECT_EQ(req.trademode(), 1);
    EXPECT_FALSE(req.has_agentaccount());
    EXPECT_FALSE(req.has_internalcancel());
}

TEST(TradeMessages, DefaultsAndUnknownTypes)
{
    // No errorCode on the wire means accepted; no orderStatus means 0.
    OrderResp resp;
    ASSERT_TRUE(resp.ParseFromString(std::string("\x08\x05", 2)));
    EXPECT_EQ(resp.errorcode(), 0);
    OrderInfo info;
    // 30 is the tag of field 6 (6 << 3 = 48), the order type, so orderStatus stays absent.
    ASSERT_TRUE(info.ParseFromString(std::string("\x30\x07", 2)));
    EXPECT_EQ(info.orderstatus(), 0);
    EXPECT_EQ(info.ordertype(), 7);
    // Unknown fields are skipped.
    ASSERT_TRUE(resp.ParseFromString(std::string("\xa0\x06\x01\x18\x02", 5)));
    // a0 06 decodes to 32 + 6 * 128 = 800, field 100 as a varint, and is skipped with its value 1.
    // Then 18 02 sets field 3, the error code, to 2.
    EXPECT_EQ(resp.errorcode(), 2);

    for (int value : {1, 12, 13, 15, 21, 153, 254, 255})
        EXPECT_TRUE(ReqType_IsValid(value)) << value;
    // These numbers lie in gaps between declared types, such as 152 and 154 on either side of 153.
    for (int value : {8, 10, 11, 22, 29, 31, 152, 154, 253})
        EXPECT_FALSE(ReqType_IsValid(value)) << value;
}
