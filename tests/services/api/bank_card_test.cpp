// Bank cards, provinces and the e-mailed code against the devserver; card and account numbers
// stay out of the request log.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "services/api/account_test_support.h"
#include "seed_account.h"
#include "services/api/bank_card_api.h"
#include "services/api/trade_submit_api.h"
#include "services/bean/model_list.h"
#include "services/bean/reference_data.h"
#include "support/test_support.h"
#include "utils/http/http_log_interceptor.h"

namespace {
namespace bank_card_test {

// Each test starts with the demo user signed in. The API answers through callbacks, so the helpers
// and tests store the answer in an optional and let waitUntil hold the test until it is filled.
class BankCards : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        signInDemo();
    }

    // Turns the asynchronous listing into a plain return value. The optional tells an empty list
    // that arrived from no reply at all; without a reply the EXPECT fails and the caller gets an
    // empty list instead of reading an unset optional.
    QList<BankCardListModel> cards(const QString& type)
    {
        std::optional<QList<BankCardListModel>> list;
        BankCardApi::getBankCardList(&context, {type}, [&](const QList<BankCardListModel>& l) { list = l; }, {});
        EXPECT_TRUE(waitUntil([&] { return list.has_value(); }));
        return list.value_or(QList<BankCardListModel>());
    }

    // Asks for a code and returns the one the devserver e-mailed.
    QString emailedCode()
    {
        // No failure callback is passed, so a refused send shows up as a wait that runs out.
        std::optional<QString> sent;
        BankCardApi::sendEmailCode(&context, {QStringLiteral("demo@orbadesk.test")}, [&](const BaseResponse& e) { sent = e.msg; }, {});
        EXPECT_TRUE(waitUntil([&] { return sent.has_value(); }));
        EXPECT_EQ(sent.value_or(QString()), QStringLiteral("The code has been sent"));
        // The reply carries only a message, so the code is read from the server's account data,
        // and only after the reply, when this send has been handled.
        return AccountSeed::of(*server).lastEmailCode();
    }

    // Handed to each call as its owner; as a fixture member it outlives the test body.
    QObject context;
};

}  // namespace bank_card_test
}  // namespace

using bank_card_test::BankCards;

TEST_F(BankCards, ListsByPurpose)
{
    const QList<BankCardListModel> all = cards(QStringLiteral("1"));
    // Stops the test on another size, because the lines below index up to all[2].
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, 601);
    EXPECT_EQ(all[1].bankCode, QStringLiteral("QTYH"));
    // The institution's card comes with null personal fields: they read as empty texts.
    EXPECT_TRUE(all[2].cardNo.isEmpty());
    EXPECT_EQ(all[2].bankUser, QStringLiteral("嘉明贸易有限公司"));
    EXPECT_EQ(cards(QStringLiteral("2")).size(), 2);
    // Covers both listings above: neither one shows the loading indicator.
    EXPECT_EQ(overlay.loadingShows, 0);
}

TEST_F(BankCards, AddChangeAndDeleteWithTheEmailedCode)
{
    std::optional<QJsonValue> added;  // the envelope's data
    // An unset id is sent as null and makes this an add; the same struct with an id is sent later
    // as a change. emailedCode() waits for its reply, so the code exists before the add leaves.
    ReqAddBankCard card{std::nullopt, QStringLiteral("0987654321001"), QStringLiteral("KLCB"), QStringLiteral("旺角分行"),
                        QStringLiteral("852"), QStringLiteral("8521"), QStringLiteral("85212"), emailedCode()};
    BankCardApi::addBankCard(&context, card, [&](const BaseResponse& e) { added = e.data; }, {});
    ASSERT_TRUE(waitUntil([&] { return added.has_value(); }));
    // The expected text stops at the opening quote of the code, whose value differs with each
    // send. Comparing a prefix also fixes the order of the keys and shows that the card number
    // leaves unmasked in the body.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/user/saveUserBank"))
                    .body.startsWith(QStringLiteral(R"({"id":null,"cardNo":"0987654321001","bankCode":"KLCB","branchName":"旺角分行","country":"852","province":"8521","city":"85212","code":")").toUtf8()));
    // The reply gives the id as a number, while the change and the deletion send it as text.
    const QString id = QString::number(added->toObject().value(QStringLiteral("id")).toInteger());

    // A code is taken once: the same code again is refused with the server's msg.
    std::optional<QString> refusal;
    // With no success callback, an accepted repeat would leave refusal unset and fail the wait.
    BankCardApi::addBankCard(&context, card, {}, [&](const BaseResponse& e) { refusal = e.msg; });
    ASSERT_TRUE(waitUntil([&] { return refusal.has_value(); }));
    EXPECT_EQ(*refusal, QStringLiteral("Wrong verification code"));

    // The change names the card by its id as text; another bank has no country, province or city.
    card.id = id;
    card.bankCode = QStringLiteral("QTYH");
    card.branchName = QStringLiteral("华侨储蓄银行 旺角分行");
    card.country.reset();
    card.province.reset();
    card.city.reset();
    // The first code is used up by the add, so the change needs a new one.
    card.code = emailedCode();
    // Without the reset the next wait would end at once on the first add's data.
    added.reset();
    BankCardApi::addBankCard(&context, card, [&](const BaseResponse& e) { added = e.data; }, {});
    ASSERT_TRUE(waitUntil([&] { return added.has_value(); }));
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/user/saveUserBank"))
                    .body.startsWith(QStringLiteral(R"({"id":"%1","cardNo":"0987654321001","bankCode":"QTYH","branchName":"华侨储蓄银行 旺角分行","country":null,"province":null,"city":null,)").arg(id).toUtf8()));
    // Four, not five: the three listed at the start plus the one added, which the change replaced
    // in place.
    EXPECT_EQ(cards(QStringLiteral("1")).size(), 4);

    std::optional<QString> removed;
    // Deleting takes a code of its own, since the change has used the previous one.
    BankCardApi::deleteBankCard(&context, {id, emailedCode()}, [&](const BaseResponse& e) { removed = e.msg; }, {});
    ASSERT_TRUE(waitUntil([&] { return removed.has_value(); }));
    EXPECT_EQ(*removed, QStringLiteral("Unbound"));
    EXPECT_EQ(server->lastRequest(QStringLiteral("ZadovodAvuVUD/user/unbundUserBank")).path, QStringLiteral("ZadovodAvuVUD/user/unbundUserBank"));
    EXPECT_EQ(cards(QStringLiteral("1")).size(), 3);
}

TEST_F(BankCards, InstitutionCardAndABadEmail)
{
    std::optional<QJsonValue> added;
    BankCardApi::addOrganBankCard(&context, {std::nullopt, QStringLiteral("嘉明物流有限公司"), QStringLiteral("778899001122"), QStringLiteral("华南储蓄银行"),
                                   QStringLiteral("SCSBHKHH"), QStringLiteral("250"), QStringLiteral("香港皇后大道中 99 号"), emailedCode()},
                                  [&](const BaseResponse& e) { added = e.data; }, {});
    ASSERT_TRUE(waitUntil([&] { return added.has_value(); }));
    // Purpose "1" lists institution cards beside personal ones, and the new card comes last.
    EXPECT_EQ(cards(QStringLiteral("1")).last().bankUser, QStringLiteral("嘉明物流有限公司"));

    std::optional<QString> refusal;
    BankCardApi::sendEmailCode(&context, {QStringLiteral("not-an-address")}, {}, [&](const BaseResponse& e) { refusal = e.msg; });
    ASSERT_TRUE(waitUntil([&] { return refusal.has_value(); }));
    EXPECT_EQ(*refusal, QStringLiteral("Invalid e-mail address"));
}

TEST_F(BankCards, ProvinceReplyAsTextReadsAsAnObjectReply)
{
    // This first call uses the devserver's own route, and its result is the reference for the JSON
    // reply below.
    std::optional<QList<ProvinceModel>> asText;
    BankCardApi::getProvinceCityList(&context, {QStringLiteral("86")}, [&](const QList<ProvinceModel>& l) { asText = l; }, {});
    ASSERT_TRUE(waitUntil([&] { return asText.has_value(); }));
    EXPECT_TRUE(server->lastRequest(QStringLiteral("Customer/user/queryAreaList")).body.startsWith(R"({"id":"86",)"));

    // The same list served as a JSON reply.
    const QByteArray objectReply = QByteArray(R"({"code":"0","msg":"","data":)")
                                   + QJsonDocument(JsonReader::arrayOf(*asText)).toJson(QJsonDocument::Compact) + "}";
    // Takes over the path for the calls that follow. The body is captured by value because the
    // handler runs later, when a request arrives.
    server->addRestRoute(QStringLiteral("Customer/user/queryAreaList"), [objectReply](const HttpRequest&) {
        HttpResponse r;
        r.body = objectReply;
        return r;
    });
    std::optional<QList<ProvinceModel>> asObject;
    BankCardApi::getProvinceCityList(&context, {QStringLiteral("86")}, [&](const QList<ProvinceModel>& l) { asObject = l; }, {});
    ASSERT_TRUE(waitUntil([&] { return asObject.has_value(); }));
    EXPECT_EQ(JsonReader::arrayOf(*asText), JsonReader::arrayOf(*asObject));
    // Equality alone would also hold for two empty lists, so the sizes are checked too.
    ASSERT_EQ(asText->size(), 3);
    EXPECT_EQ(asText->at(0).children.size(), 3);

    // The fault wins over the route added above, so the same call now fails.
    server->injectFault(QStringLiteral("queryAreaList"), DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    std::optional<BaseResponse> failure;
    BankCardApi::getProvinceCityList(&context, {QStringLiteral("86")}, {}, [&](const BaseResponse& e) { failure = e; });
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, BaseResponse::kClientFailureCode);
    EXPECT_FALSE(failure->msg.isEmpty());
}

TEST_F(BankCards, CardAndAccountNumbersAreMaskedInTheRequestLog)
{
    // Fetched before the capture starts, so the captured text begins with the calls below.
    const QString code = emailedCode();
    ConsoleCapture console;
    // Counts the three submissions; the listing reports through its own optional.
    int done = 0;
    BankCardApi::addBankCard(&context, {std::nullopt, QStringLiteral("6225880012347777"), QStringLiteral("HKIB"), QStringLiteral("中环分行"),
                              QStringLiteral("852"), QStringLiteral("8521"), QStringLiteral("85211"), code},
                             [&](const BaseResponse&) { ++done; }, {});
    // Sent with a code that was not e-mailed and expected to be refused, so it counts from the
    // failure callback. If it were accepted, done would stop at 2 and the wait would fail.
    BankCardApi::addOrganBankCard(&context, {std::nullopt, QStringLiteral("某公司"), QStringLiteral("998877665544"), QStringLiteral("港岛银行"),
                                   QString(), QString(), QString(), QStringLiteral("000000")},
                                  {}, [&](const BaseResponse&) { ++done; });
    // These fields are logged as key=value text and not as JSON, so the masking is exercised in
    // both forms.
    TradeSubmitApi::cash(&context, {{QStringLiteral("accountNo"), AccountSeed::kAccountNo}, {QStringLiteral("money"), QStringLiteral("100")},
                          {QStringLiteral("bankId"), 601}, {QStringLiteral("currency"), QStringLiteral("CNH")}},
                         [&](const BaseResponse&) { ++done; }, {});
    std::optional<QList<BankCardListModel>> listed;
    BankCardApi::getBankCardList(&context, {QStringLiteral("1")}, [&](const QList<BankCardListModel>& l) { listed = l; }, {});
    ASSERT_TRUE(waitUntil([&] { return done == 3 && listed.has_value(); }));
    const QString log = console.all();
    // The last two numbers are sent by none of these calls, so only a reply, such as the
    // listing's, could bring them into the log.
    for (const QString& secret : {QStringLiteral("6225880012347777"), QStringLiteral("998877665544"), AccountSeed::kAccountNo, code,
                                  QStringLiteral("012345678901"), QStringLiteral("556889900221")})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    // These checks keep the test from passing on an empty log. The mask is six asterisks whatever
    // the length: the card number has 16 digits and the bank account 12.
    EXPECT_TRUE(log.contains(QStringLiteral("\"cardNo\" : \"******\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("\"bankAccount\" : \"******\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("accountNo=******")));
    EXPECT_TRUE(log.contains(QStringLiteral("中环分行")));  // the rest of the form is still printed
    // Asks the key check directly, which also covers cardNoEdit, a key that none of the requests
    // above sets.
    for (const char* key : {"cardNo", "cardNoEdit", "bankAccount", "accountNo"})
        EXPECT_TRUE(HttpLogInterceptor::isSecretKey(QLatin1String(key), true)) << key;
}
