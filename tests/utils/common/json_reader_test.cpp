// The strict JSON reader and the envelope that is built on it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>

#include <QJsonDocument>
#include <QJsonObject>

#include "support/test_support.h"
#include "utils/common/json_reader.h"
#include "utils/common/json_stream.h"
#include "utils/common/param_map.h"
#include "utils/http/base_response.h"

// A reader keeps its first error and lets the reads go on, so a caller can read every key and ask
// ok() once at the end. Here "code" and "missing" both fail, and the message names "code". The
// name given to the constructor opens the message.
TEST(JsonReader, RequiredKeysOfTheWrongTypeOrMissingFailWithTheFirstReason)
{
    JsonReader r(jsonObject(R"({"name":"HSBC","price":12.5,"lot":400,"code":0})"), QStringLiteral("StockInfo"));
    EXPECT_EQ(r.text(QStringLiteral("name")), QStringLiteral("HSBC"));
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("price")), 12.5);
    EXPECT_EQ(r.integer(QStringLiteral("lot")), 400);
    EXPECT_TRUE(r.ok());
    r.text(QStringLiteral("code"));  // a number where text is required
    r.text(QStringLiteral("missing"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), QStringLiteral("StockInfo: key \"code\" should be text but is number"));

    // A fraction in a whole-number field is an error; 1.5 is neither rounded nor cut by integer().
    JsonReader whole(jsonObject(R"({"lot":1.5})"));
    whole.integer(QStringLiteral("lot"));
    EXPECT_FALSE(whole.ok());
}

TEST(JsonReader, OptionalAndMixedKeys)
{
    // Each key is one kind of loose input: null, a number as text, a number where text is wanted,
    // text that is no number, and empty text. A key that is absent, such as "zz", gives the
    // fallback without an error.
    JsonReader r(jsonObject(R"({"a":null,"b":"7.25","c":3,"d":"x","e":""})"));
    EXPECT_EQ(r.optText(QStringLiteral("a"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(r.optInteger(QStringLiteral("zz"), 5), 5);
    EXPECT_DOUBLE_EQ(r.numberOrText(QStringLiteral("b")), 7.25);
    EXPECT_EQ(r.textOrNumber(QStringLiteral("c")), QStringLiteral("3"));
    // Empty text counts as no value and gives the fallback of -1, while the "x" read further down
    // is an error.
    EXPECT_DOUBLE_EQ(r.numberOrText(QStringLiteral("e"), -1), -1);
    EXPECT_TRUE(r.ok());
    r.numberOrText(QStringLiteral("d"));
    EXPECT_FALSE(r.ok());
}

TEST(JsonReader, WholeNumbersAreExactSixtyFourBitOrAClearError)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    struct Case {
        const char* json;
        std::optional<qint64> whole;  // none: the key does not read, for a reason that starts so
        const char* reason;
    };
    // What counts is the value and not its spelling, so 1.5e18 and 12.0 are whole. One past the
    // largest 64-bit number is refused, and its message shows 9223372036854776000, the shortest
    // digits that stand for the double 2^63. Text is refused even when it spells a number, as "12"
    // does.
    const Case cases[] = {
        {R"({"n":1234567890123456789})", 1234567890123456789, ""},
        {R"({"n":9007199254740993})", 9007199254740993, ""},  // 2^53 + 1, no double holds it
        {R"({"n":9223372036854775807})", kMax, ""},
        {R"({"n":-9223372036854775808})", kMin, ""},
        {R"({"n":1.5e18})", 1500000000000000000, ""},
        {R"({"n":12.0})", 12, ""},
        {R"({"n":-0.0})", 0, ""},
        {R"({"n":0})", 0, ""},
        {R"({"n":9223372036854775808})", std::nullopt, "key \"n\" is too large for a whole number: 9223372036854776000"},
        {R"({"n":-1e19})", std::nullopt, "key \"n\" is too large for a whole number: -1e+19"},
        {R"({"n":1e300})", std::nullopt, "key \"n\" is too large for a whole number: 1e+300"},
        {R"({"n":0.5})", std::nullopt, "key \"n\" should be a whole number but is 0.5"},
        {R"({"n":"12"})", std::nullopt, "key \"n\" should be a whole number but is text"},
    };
    for (const Case& c : cases) {
        // Each way of reading gets a reader of its own, since a shared one would keep the first
        // error and hide whether the other two fail as well.
        JsonReader required(jsonObject(c.json));
        JsonReader optional(jsonObject(c.json));
        JsonReader maybe(jsonObject(c.json));
        const qint64 a = required.integer(QStringLiteral("n"));
        // The fallback of 7 is for an absent key only: a key that is there but does not read sets
        // an error, which the other branch checks.
        const qint64 b = optional.optInteger(QStringLiteral("n"), 7);
        const std::optional<qint64> m = maybe.maybeInteger(QStringLiteral("n"));
        if (c.whole) {
            EXPECT_TRUE(required.ok() && optional.ok() && maybe.ok()) << c.json << " " << required.error().toStdString();
            EXPECT_EQ(a, *c.whole) << c.json;
            EXPECT_EQ(b, *c.whole) << c.json;
            EXPECT_EQ(m, c.whole) << c.json;
            // The text form writes the digits out in full, so 1.5e18 comes back as
            // 1500000000000000000.
            EXPECT_EQ(JsonReader::textForm(jsonObject(c.json).value(QStringLiteral("n"))), QString::number(*c.whole)) << c.json;
        } else {
            for (const JsonReader* r : {&required, &optional, &maybe})
                EXPECT_TRUE(r->error().startsWith(QString::fromUtf8(c.reason))) << c.json << " " << r->error().toStdString();
        }
    }
}

TEST(JsonReader, NumbersTooLargeForTheirFieldFailInsteadOfBeingCut)
{
    // int fields refuse what an int cannot hold instead of wrapping it round.
    JsonReader fits(jsonObject(R"({"a":2147483647,"b":-2147483648})"));
    // The two ends of the int range still have to read; the loop below starts one past the upper
    // end.
    EXPECT_EQ(fits.optInt(QStringLiteral("a")), 2147483647);
    EXPECT_EQ(fits.maybeInt(QStringLiteral("b")), -2147483648);
    EXPECT_EQ(fits.optInt(QStringLiteral("absent"), 3), 3);
    EXPECT_TRUE(fits.ok());
    // The low 32 bits of -4294967296 are all zero, so a plain cast would turn it into a believable
    // 0. The optional forms are held to the same rule as the required one.
    for (const char* json : {R"({"a":2147483648})", R"({"a":-4294967296})", R"({"a":1e300})"}) {
        JsonReader r(jsonObject(json));
        r.optInt(QStringLiteral("a"));
        EXPECT_FALSE(r.ok()) << json;
        JsonReader m(jsonObject(json));
        EXPECT_FALSE(m.maybeInt(QStringLiteral("a")).has_value()) << json;
        EXPECT_FALSE(m.ok()) << json;
    }
    JsonReader narrow(jsonObject(R"({"a":4294967296})"));
    // This value fits 64 bits, so the message speaks of the field's range and not of a number too
    // large to be whole.
    narrow.optInt(QStringLiteral("a"));
    EXPECT_EQ(narrow.error(), QStringLiteral("key \"a\" is out of range for its field: 4294967296"));

    // A number cut to its whole part: fractions go, a value beyond 64 bits is an error.
    const std::pair<const char*, qint64> cuts[] = {
        {R"({"id":86.7})", 86}, {R"({"id":-86.7})", -86}, {R"({"id":1234567890123456789})", 1234567890123456789}};
    // The cut goes towards zero: -86.7 gives -86, where rounding down would give -87. The long id
    // passes through without losing a digit.
    for (const auto& [json, expected] : cuts) {
        JsonReader r(jsonObject(json));
        EXPECT_EQ(r.integerCut(QStringLiteral("id")), expected) << json;
        EXPECT_TRUE(r.ok()) << json;
    }
    // integerCut() forgives a fraction but not the size: 9.3e18 lies just above the 64-bit limit
    // of about 9.22e18 and is refused like the far larger values.
    for (const char* json : {R"({"id":1e300})", R"({"id":-1e300})", R"({"id":9.3e18})"}) {
        JsonReader r(jsonObject(json), QStringLiteral("countrytype"));
        r.integerCut(QStringLiteral("id"));
        EXPECT_TRUE(r.error().startsWith(QStringLiteral("countrytype: key \"id\" is too large for a whole number"))) << json;
    }
}

TEST(JsonReader, LargeIdsTravelBackWithEveryDigit)
{
    // An id read from a reply and sent back in a request body or query keeps all its digits.
    const QJsonObject reply = jsonObject(R"({"orderNo":1234567890123456789,"price":12.5})");
    // This id is beyond 2^53, so a detour through a double would change it to 1234567890123456768.
    JsonReader r(reply);
    // The id goes in twice, once as the integer the reader returned and once as the raw JSON
    // value, because both ways must keep its digits.
    ParamMap request{{QStringLiteral("orderNo"), r.integer(QStringLiteral("orderNo"))},
                     {QStringLiteral("echo"), reply.value(QStringLiteral("orderNo"))},
                     {QStringLiteral("price"), r.number(QStringLiteral("price"))}};
    // The keys come out in the order they were put in; sorted by name, "echo" would stand first.
    EXPECT_EQ(request.toJson(), QByteArray(R"({"orderNo":1234567890123456789,"echo":1234567890123456789,"price":12.5})"));
    EXPECT_EQ(request.toQuery(), QStringLiteral("orderNo=1234567890123456789&echo=1234567890123456789&price=12.5"));
    EXPECT_EQ(JsonReader::textForm(reply.value(QStringLiteral("orderNo"))), QStringLiteral("1234567890123456789"));
}

TEST(BaseResponse, ReadsCodesAsTextAndWritesBackInOrder)
{
    // The code is held as text whatever type the reply used. A null code and an absent one both
    // become the text "null", so neither can pass for success.
    EXPECT_EQ(BaseResponse::fromJson(jsonObject(R"({"code":0})")).code, QStringLiteral("0"));
    EXPECT_EQ(BaseResponse::fromJson(jsonObject(R"({"code":null})")).code, QStringLiteral("null"));
    EXPECT_EQ(BaseResponse::fromJson(jsonObject(R"({})")).code, QStringLiteral("null"));
    EXPECT_TRUE(BaseResponse::fromJson(jsonObject(R"({"code":"0"})")).isOk());
    // Success is the exact text "0"; a row of zeros is a different code.
    EXPECT_FALSE(BaseResponse::fromJson(jsonObject(R"({"code":"000000"})")).isOk());
    // Text that does not parse gives a response with code 999999, the same code clientFailure()
    // carries, so callers handle both alike.
    EXPECT_EQ(baseResponseFromJson("not json").code, QStringLiteral("999999"));
    EXPECT_EQ(baseResponseFromJson(R"({"code":"100","msg":"expired"})").msg, QStringLiteral("expired"));
    EXPECT_TRUE(baseResponseFromJson(R"({"code":"100"})").isSessionExpired());

    // Written back as the server writes it, whatever order the reply had.
    const BaseResponse fromShuffled = BaseResponse::fromJson(jsonObject(R"({"data":{"b":1,"a":[2]},"msg":"ok","code":0})"));
    // The envelope's own keys have a fixed order of code, msg and data. Inside data the keys are
    // sorted, as QJsonObject keeps them, so "a" comes before "b" although the reply had them the
    // other way round.
    EXPECT_EQ(fromShuffled.toJson().toJson(), QByteArray(R"({"code":"0","msg":"ok","data":{"a":[2],"b":1}})"));
    EXPECT_EQ(BaseResponse::clientFailure(QStringLiteral("down")).toJson().toJson(),
              QByteArray(R"({"code":"999999","msg":"down","data":null})"));
}

// Passing over a value by its brackets and quotes: where it ends, and the breaks it still finds.
TEST(JsonStream, PassingOverAValueEndsWhereItEndsAndStillFindsWhatIsNotClosed)
{
    struct Case {
        const char* value;
        const char* error;  // the start of the error, or nullptr when the value ends well
    };
    // The first two values hide brackets and quotes inside texts, where they must not be counted:
    // an escaped quote does not end a text, but a quote after an escaped backslash does. Among the
    // broken ones, a brace that arrives while a list is open does not match, whereas a closed list
    // in an open object leaves the object unclosed.
    const Case cases[] = {
        {R"({"a":[1,{"b":"]}"}],"c":"x\"}"})", nullptr},
        {R"(["\\",  "\\\"]", "\\\\"])", nullptr},
        {R"("plain text")", nullptr},
        {"-12.5e3", nullptr},
        {"true", nullptr},
        {R"({"a":"cut)", "not JSON: a text is not closed"},
        {R"({"a":[1,2}})", "not JSON: a closing bracket does not match"},
        {R"({"a":[1,2])", "not JSON: an object is not closed"},
        {"[[[", "not JSON: a list is not closed"},
        {"", "not JSON: a value was expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value as the first of two in a list: the second is read where the pass ended.
        const QByteArray text = QByteArray("[") + c.value + (c.error ? "" : ",7]");
        JsonStream in(text);
        ASSERT_TRUE(in.enterArray() && in.nextElement());
        in.passValue();
        // A broken value was given no second element, so the text stops right at the break and
        // only the error is left to check.
        if (c.error) {
            EXPECT_TRUE(in.error().startsWith(QLatin1String(c.error))) << in.error().toStdString();
            continue;
        }
        qint64 second = 0;
        ASSERT_TRUE(in.nextElement()) << in.error().toStdString();
        ASSERT_TRUE(in.integer("second", &second)) << in.error().toStdString();
        // Reading 7 shows that the pass stopped exactly behind the value, neither inside it nor
        // past the comma.
        EXPECT_EQ(second, 7);
        // The closing bracket ends the list without an error, so ok() must still hold after this
        // false.
        EXPECT_FALSE(in.nextElement());
        EXPECT_TRUE(in.ok() && in.atEnd());
    }
}

TEST(JsonStream, NumbersReadToTheSameDoubleAsTheFullConversion)
{
    // Prices, counts and times as servers write them, the edges of the short way (15 digits, 22
    // decimals) and what lies past it, then many random decimals.
    std::vector<std::string> texts = {"0", "-0", "1", "-1", "0.1", "0.3", "136.616", "99999.995", "1.005",
                                      "0.000123", "20261215095100", "123456789012345", "1234567890123456",
                                      "9007199254740993", "0.1234567890123456789", "1.0000000000000000000000001",
                                      "0.0000000000000000000001", "0.00000000000000000000001", "1e3", "-2.5E-3",
                                      "12345678901234567890", "3.14159265358979323846"};
    // The seed is fixed and the engine's sequence is laid down by the C++ standard, so a failing
    // number turns up again in the next run.
    std::mt19937_64 random(58);
    for (int i = 0; i < 20000; ++i) {
        // The remainder is below 10^15, so there are at most 15 digits.
        std::string digits = std::to_string(random() % 1000000000000000ULL);
        const std::size_t point = random() % (digits.size() + 1);
        // The point may fall at either end: 12345 becomes 12.345 at position 2, .12345 at 0, and
        // stays whole at 5.
        std::string text = digits.substr(0, point) + (point < digits.size() ? "." + digits.substr(point) : "");
        // JSON wants a digit before the point, so .12345 becomes 0.12345. The sign is put in front
        // afterwards, or the zero would land before it.
        if (text.front() == '.')
            text.insert(0, "0");
        if (random() % 2)
            text.insert(0, "-");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const QByteArray json = QByteArray::fromStdString("[" + text + "]");
        JsonStream in(json);
        double read = 0;
        ASSERT_TRUE(in.enterArray() && in.nextElement());
        ASSERT_TRUE(in.number("n", &read)) << text << ": " << in.error().toStdString();
        double full = 0;
        // from_chars() rounds to the nearest double and ignores the locale, which makes it the
        // measure for the stream's own reading.
        std::from_chars(text.data(), text.data() + text.size(), full);
        // Compares the bytes, because == takes 0 and -0 as equal and the sign of "-0" has to
        // survive too.
        EXPECT_EQ(std::memcmp(&read, &full, sizeof read), 0) << text << " read as " << read << ", not " << full;
    }
}
