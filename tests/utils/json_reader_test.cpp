// The strict JSON reader and the envelope that is built on it.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "common/json_reader.h"
#include "utils/http/base_response.h"

namespace {
// Text that does not parse, or whose top level is not an object, gives an empty object here, so a
// typo in a literal shows up as missing keys.
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}
}  // namespace

TEST(JsonReader, RequiredKeysOfTheWrongTypeOrMissingFailWithTheFirstReason)
{
    JsonReader r(obj(R"({"name":"HSBC","price":12.5,"lot":400,"code":0})"), QStringLiteral("StockInfo"));
    EXPECT_EQ(r.text(QStringLiteral("name")), QStringLiteral("HSBC"));
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("price")), 12.5);
    EXPECT_EQ(r.integer(QStringLiteral("lot")), 400);
    EXPECT_TRUE(r.ok());
    // The reader keeps its first failure: the missing key read next fails too, yet the message
    // checked below still names "code".
    r.text(QStringLiteral("code"));  // a number where text is required
    r.text(QStringLiteral("missing"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), QStringLiteral("StockInfo: key \"code\" should be text but is number"));

    // A fresh reader is needed because a failure sticks. 1.5 is a JSON number but not a whole one,
    // so integer() refuses it instead of rounding.
    JsonReader whole(obj(R"({"lot":1.5})"));
    whole.integer(QStringLiteral("lot"));
    EXPECT_FALSE(whole.ok());
}

TEST(JsonReader, OptionalAndMixedKeys)
{
    JsonReader r(obj(R"({"a":null,"b":"7.25","c":3,"d":"x","e":""})"));
    // A null value counts as absent, so the fallback is returned and the reader stays ok.
    EXPECT_EQ(r.optText(QStringLiteral("a"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(r.optInteger(QStringLiteral("zz"), 5), 5);
    EXPECT_DOUBLE_EQ(r.numberOrText(QStringLiteral("b")), 7.25);
    EXPECT_EQ(r.textOrNumber(QStringLiteral("c")), QStringLiteral("3"));
    // Empty text yields the fallback without an error, unlike the "x" under "d", which fails. That
    // read comes last because ok() stays false afterwards.
    EXPECT_DOUBLE_EQ(r.numberOrText(QStringLiteral("e"), -1), -1);
    EXPECT_TRUE(r.ok());
    r.numberOrText(QStringLiteral("d"));
    EXPECT_FALSE(r.ok());
}

TEST(BaseResponse, ReadsCodesAsTextAndWritesBackInOrder)
{
    EXPECT_EQ(BaseResponse::fromJson(obj(R"({"code":0})")).code, QStringLiteral("0"));
    // Null and a missing key both become the text "null", not empty text.
    EXPECT_EQ(BaseResponse::fromJson(obj(R"({"code":null})")).code, QStringLiteral("null"));
    EXPECT_EQ(BaseResponse::fromJson(obj(R"({})")).code, QStringLiteral("null"));
    EXPECT_TRUE(BaseResponse::fromJson(obj(R"({"code":"0"})")).isOk());
    // Success is matched on the exact text: "0" passes, while "000000" does not, though both are
    // zero as numbers.
    EXPECT_FALSE(BaseResponse::fromJson(obj(R"({"code":"000000"})")).isOk());
    EXPECT_EQ(baseResponseFromJson("not json").code, QStringLiteral("999999"));
    EXPECT_EQ(baseResponseFromJson(R"({"code":"100","msg":"expired"})").msg, QStringLiteral("expired"));
    EXPECT_TRUE(baseResponseFromJson(R"({"code":"100"})").isSessionExpired());
}
