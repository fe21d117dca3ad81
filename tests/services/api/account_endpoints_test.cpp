// Option, financing, capital-flow and money-movement endpoints against the devserver.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "services/api/account_test_support.h"
#include "dev_accounts.h"
#include "multipart.h"
#include "seed_account.h"
#include "services/api/account_transfer_api.h"
#include "services/api/mine_api.h"
#include "services/api/statement_api.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_option_api.h"
#include "services/api/trade_submit_api.h"
#include "services/bean/finance_record.h"
#include "services/bean/model_list.h"
#include "support/test_support.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace account_endpoints_test {

// Fixture that signs the client in without a login request. The user id and token go straight into
// the preferences, and the same token is registered as a session on the devserver, so both sides
// agree before a test sends its first call.
class AccountEndpoints : public DevServerTest {
protected:
    void SetUp() override
    {
        // The base class has to run first: the last line of this method dereferences `server`,
        // which this class doesn't set itself.
        DevServerTest::SetUp();
        // The checks below name the server's Chinese words; the client asks for the language of
        // its locale, which would otherwise be the machine's.
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
        // The stored id and token are what the client later sends by itself. The agreement upload
        // test finds them again as the form fields uid = 42 and token = TOKEN-42, so changing them
        // here means changing those checks too.
        PrefKeys::userId.set(42);
        PrefKeys::token.set(QStringLiteral("TOKEN-42"));
        // A live session of the demo user under a token the checks below can name.
        DevAccounts::of(*server).addSession(DevAccounts::kDemoUserId, PrefKeys::token.get());
    }

    // A file of the test's own temporary folder.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        // The QFile is closed by its destructor on return, which flushes the bytes before a caller
        // hands the path to an upload. Writing the same name twice replaces the earlier content,
        // since WriteOnly alone truncates.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Passed as the first argument of the API calls. Their callbacks capture locals of the test by
    // reference, which is why a test waits for its replies before those locals go out of scope.
    QObject context;

private:
    // Removes the folder with its files when the fixture is destroyed, which googletest does after
    // each test, so a path from writeFile() is good for one test only.
    QTemporaryDir m_dir;
};

}  // namespace account_endpoints_test
}  // namespace

using account_endpoints_test::AccountEndpoints;

// Runs two list queries and one history query in turn, each awaited before the next starts, so
// lastRequest() and the overlay counters refer to a known call.
TEST_F(AccountEndpoints, OptionListSendsItsKeysAndReadsContracts)
{
    // The optional doubles as the arrival flag: it stays empty until the callback runs, so an
    // empty list that has arrived can be told from a reply that is still due. The other tests wait
    // in the same way.
    std::optional<QList<TradeOptionModel>> contracts;
    TradeOptionApi::getOptionList(&context, {QString(), QString(), QString(), 42},
                                  [&](const QList<TradeOptionModel>& c) { contracts = c; }, {});
    ASSERT_TRUE(waitUntil([&] { return contracts.has_value(); }));
    // The four initialisers go out as status, contractno, codeOrName and userid, in this order and
    // with empty texts kept rather than dropped. The match stops after the marketNo key, so
    // neither its value nor what follows it is pinned.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/trade/getUsersOption"))
                    .body.startsWith(R"({"status":"","contractno":"","codeOrName":"","userid":42,"marketNo":)"));
    // ASSERT leaves the test on a wrong size; the at() calls below would otherwise run past the
    // end of a shorter list.
    ASSERT_EQ(contracts->size(), 4);
    EXPECT_EQ(contracts->at(0).id, 301);
    EXPECT_EQ(contracts->at(0).optionexerciseList.size(), 1);
    EXPECT_EQ(contracts->at(1).checkOptionexerciseList.id, 0);  // the server leaves it out
    EXPECT_EQ(contracts->at(3).checkOptionexerciseList.id, 3042);
    // Checked while only one call has been made: the indicator was shown once and is gone again
    // after the reply.
    EXPECT_EQ(overlay.loadingShows, 1);
    EXPECT_FALSE(overlay.loading);

    // A selection the server answers with null data is an empty list, not a failure.
    std::optional<QList<TradeOptionModel>> none;
    TradeOptionApi::getOptionList(&context, {QStringLiteral("6"), QString(), QStringLiteral("NOSUCH"), 42},
                                  [&](const QList<TradeOptionModel>& c) { none = c; }, {});
    ASSERT_TRUE(waitUntil([&] { return none.has_value(); }));
    EXPECT_TRUE(none->isEmpty());

    std::optional<QList<TradeOptionModel>> ended;
    // The history query takes its keys as a map, and asks for status 5 between 365 days ago and
    // today. The same status must come back in the contracts.
    TradeOptionApi::getHistoryOptionList(&context, {{QStringLiteral("status"), 5}, {QStringLiteral("startDate"), isoDaysAgo(365)}, {QStringLiteral("endDate"), isoDaysAgo(0)},
         {QStringLiteral("name"), QString()}, {QStringLiteral("codeOrName"), QString()}},
        [&](const QList<TradeOptionModel>& c) { ended = c; }, {});
    ASSERT_TRUE(waitUntil([&] { return ended.has_value(); }));
    ASSERT_EQ(ended->size(), 2);
    EXPECT_EQ(ended->at(0).status, 5);
}

TEST_F(AccountEndpoints, OptionDetailAndAttachmentHandRefusalsToTheFailureCallback)
{
    // The accepted detail comes first and gets no failure callback, so a refusal here would show
    // up as a wait that runs out.
    std::optional<TradeOptionModel> detail;
    TradeOptionApi::optionDetail(&context, {{QStringLiteral("id"), QStringLiteral("304")}},
                                 [&](const TradeOptionModel& c) { detail = c; }, {});
    ASSERT_TRUE(waitUntil([&] { return detail.has_value(); }));
    // The expected text means "exercise in full".
    EXPECT_EQ(detail->checkOptionexerciseList.exerciseStyle, QStringLiteral("全部行权"));

    // A refused detail or attachment reaches the failure callback with the server's envelope; the
    // indicator still goes away.
    bool called = false;
    // The two refused calls are in flight together. Each has its own optional, so both failures
    // must arrive, while one shared flag catches a success callback from either.
    std::optional<BaseResponse> noDetail;
    std::optional<BaseResponse> notAttached;
    TradeOptionApi::optionDetail(&context, {{QStringLiteral("id"), QStringLiteral("999")}},
                                 [&](const TradeOptionModel&) { called = true; }, [&](const BaseResponse& e) { noDetail = e; });
    // Contract 302 does accept an attachment in the agreement upload test; what differs here is
    // the object id, which no upload has returned.
    TradeOptionApi::optionUpload(&context, AddOptionFile{{{QStringLiteral("a.pdf"), QStringLiteral("obj-unknown")}}, 302},
                                 [&](const BaseResponse&) { called = true; }, [&](const BaseResponse& e) { notAttached = e; });
    ASSERT_TRUE(waitUntil([&] { return noDetail && notAttached; }));
    EXPECT_FALSE(called);
    for (const BaseResponse& refusal : {*noDetail, *notAttached}) {
        EXPECT_FALSE(refusal.isOk());
        // Tells a refusal by the server from a failure raised in the client, such as a file that
        // can't be read, which carries kClientFailureCode.
        EXPECT_NE(refusal.code, BaseResponse::kClientFailureCode);
        EXPECT_FALSE(refusal.msg.isEmpty());
    }
    EXPECT_FALSE(overlay.loading);
}

// Follows one document through three calls: the upload returns an object id, the attachment sends
// that id for contract 302, and the list query finds it again on the contract. Each step uses the
// result of the one before, so their order can't change.
TEST_F(AccountEndpoints, AgreementUploadIsAMultipartFormThenAttached)
{
    const QByteArray pdf = "%PDF-1.4\n1 0 obj <<>> endobj\n%%EOF\n";
    std::optional<RespUploadPicture> upload;
    // The name on disk and the name given to the API differ on purpose of the check below: the
    // form must carry the given one, not signed.pdf.
    TradeOptionApi::uploadPDF(&context, writeFile(QStringLiteral("signed.pdf"), pdf), QStringLiteral("协议302.pdf"),
                              [&](const RespUploadPicture& u) { upload = u; }, {});
    ASSERT_TRUE(waitUntil([&] { return upload.has_value(); }));
    EXPECT_EQ(upload->fileName, QStringLiteral("协议302.pdf"));

    const HttpRequest sent = server->lastRequest(QStringLiteral("ZadovodAvuVUD/upload/uploadFile"));
    // The parser needs the Content-Type header as well as the body, because the boundary between
    // the parts is named there.
    const QList<MultipartField> fields = parseMultipart(sent.header("Content-Type"), sent.body);
    // Pins the number and the order of the parts: the file, then uid, then token. It also guards
    // the indexing that follows.
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name, QStringLiteral("file"));
    EXPECT_EQ(fields[0].fileName, QStringLiteral("协议302.pdf"));
    // The bytes must arrive exactly as written, line ends included.
    EXPECT_EQ(fields[0].data, pdf);
    EXPECT_EQ(fields[1].name, QStringLiteral("uid"));
    EXPECT_EQ(fields[1].data, QByteArray("42"));
    EXPECT_EQ(fields[2].name, QStringLiteral("token"));
    EXPECT_EQ(fields[2].data, QByteArray("TOKEN-42"));

    // Holds the reply's data whatever it is: even a JSON null fills the optional, so the wait
    // depends on the reply and not on its content.
    std::optional<QJsonValue> attached;
    TradeOptionApi::optionUpload(&context, AddOptionFile{{{upload->fileName, upload->objectId}}, 302},
                                 [&](const BaseResponse& e) { attached = e.data; }, {});
    ASSERT_TRUE(waitUntil([&] { return attached.has_value(); }));
    // The "url" key carries the object id of the upload, not an address. The expected text is
    // built with arg() because the id is known only at run time, and turned to UTF-8 because the
    // file name isn't ASCII.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/option/addOptionFile"))
                    .body.startsWith(QStringLiteral(R"({"file":[{"fileName":"协议302.pdf","url":"%1"}],"id":302,)")
                                         .arg(upload->objectId).toUtf8()));
    // The contract now waits for review.
    std::optional<QList<TradeOptionModel>> underReview;
    TradeOptionApi::getOptionList(&context, {QStringLiteral("1"), QString(), QString(), 42},
                                  [&](const QList<TradeOptionModel>& c) { underReview = c; }, {});
    ASSERT_TRUE(waitUntil([&] { return underReview.has_value(); }));
    ASSERT_EQ(underReview->size(), 2);
    // The contract just attached must come first in the list, with the uploaded object id in
    // file1.
    EXPECT_EQ(underReview->at(0).file1, upload->objectId);
}

TEST_F(AccountEndpoints, UploadReplyWithoutFileNameSendsAnEmptyName)
{
    // This reply has a url and an object_id but no file name. The object_id is what the client
    // reads as objectId, as the body checked at the end shows.
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/upload/uploadFile"), [](const HttpRequest&) {
        return DevServer::ok(QJsonObject{{"url", "http://files/obj-7"}, {"object_id", "obj-7"}});
    });
    std::optional<RespUploadPicture> upload;
    TradeSubmitApi::getUploadPicture(&context, writeFile(QStringLiteral("proof.jpg"), "JPEG"),
                                     [&](const RespUploadPicture& u) { upload = u; }, {});
    ASSERT_TRUE(waitUntil([&] { return upload.has_value(); }));
    EXPECT_TRUE(upload->fileName.isEmpty());
    const HttpRequest sent = server->lastRequest(QStringLiteral("ZadovodAvuVUD/upload/uploadFile"));
    // This upload call is given only a path, yet the part still needs a file name; the check asks
    // just for the ending of the file on disk, .jpg.
    EXPECT_TRUE(parseMultipart(sent.header("Content-Type"), sent.body)[0].fileName.endsWith(QStringLiteral(".jpg")));

    // Both callbacks are empty, so there is nothing to set a flag. The test waits for the request
    // to be counted on the server instead.
    TradeOptionApi::optionUpload(&context, AddOptionFile{{{upload->fileName, upload->objectId}}, 302}, {}, {});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(QStringLiteral("ZadovodAvuVUD/option/addOptionFile")) == 1; }));
    // The missing name goes out as an empty text under its key; the key itself isn't left out.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/option/addOptionFile"))
                    .body.startsWith(R"({"file":[{"fileName":"","url":"obj-7"}],"id":302,)"));
}

TEST_F(AccountEndpoints, UnreadableUploadFailsBeforeSendingAndHidesTheIndicator)
{
    // Only the PDF call records its failure. The picture call takes part through the shared
    // success flag and the overlay counters.
    std::optional<BaseResponse> failure;
    bool succeeded = false;
    TradeOptionApi::uploadPDF(&context, QStringLiteral("/nonexistent/agreement.pdf"), QStringLiteral("a.pdf"),
                              [&](const RespUploadPicture&) { succeeded = true; }, [&](const BaseResponse& e) { failure = e; });
    TradeSubmitApi::getUploadPicture(&context, QStringLiteral("/nonexistent/proof.jpg"),
                                     [&](const RespUploadPicture&) { succeeded = true; }, [&](const BaseResponse&) {});
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    // The wait ends with the first call's failure, so the remaining events are run before the
    // checks that cover both calls.
    drainEvents();
    EXPECT_EQ(failure->code, BaseResponse::kClientFailureCode);
    EXPECT_FALSE(failure->msg.isEmpty());
    EXPECT_FALSE(succeeded);
    // One show for each of the two calls; with `loading` false afterwards, neither has left the
    // indicator standing.
    EXPECT_EQ(overlay.loadingShows, 2);
    EXPECT_FALSE(overlay.loading);
    // No request was counted, so the file is opened before anything goes to the network.
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/upload/uploadFile")), 0);
}

// Three routes answer with a success envelope whose data lacks keys the models need. The envelope
// alone would count as success, so the test shows that reading the data can still turn a reply
// into a failure.
TEST_F(AccountEndpoints, SuccessfulRepliesThatDoNotFitFailAsUnreadable)
{
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/trade/getUsersOption"),
                         [](const HttpRequest&) { return DevServer::ok(QJsonArray{QJsonObject{{"id", 1}, {"price", 2}}}); });
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"),
                         [](const HttpRequest&) { return DevServer::ok(QJsonArray{QJsonObject{{"type", "4"}}}); });
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest"),
                         [](const HttpRequest&) { return DevServer::ok(QJsonObject{{"currentCash", 1}}); });
    // Has to exist before the calls are made, or the lines they log would be missed.
    ConsoleCapture console;
    int successes = 0;
    QStringList failures;
    // One handler serves all three calls. The order in which they fail doesn't matter, because the
    // same code is expected from each.
    const auto failed = [&](const BaseResponse& r) { failures.append(r.code); };
    TradeOptionApi::getOptionList(&context, {}, [&](const QList<TradeOptionModel>&) { ++successes; }, failed);
    MineApi::queryCashFlow(&context, {}, [&](const RespFundDetails&) { ++successes; }, failed);
    TradeSubmitApi::queryCanCashMoney(&context, {}, [&](const FxCashModel&) { ++successes; }, failed);
    // Counts failures only, so a call that wrongly succeeded would let this wait run out.
    ASSERT_TRUE(waitUntil([&] { return failures.size() == 3; }));
    // Gives a late success callback the chance to run before the counter is compared with 0.
    drainEvents();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, (QStringList{"999999", "999999", "999999"}));
    EXPECT_EQ(console.all().count(QStringLiteral("does not fit")), 3);
    // The log names the key at fault: the option entry above has an id and a price but no
    // openPrice.
    EXPECT_TRUE(console.all().contains(QStringLiteral("\"openPrice\" is missing")));
    EXPECT_FALSE(overlay.loading);
}

TEST_F(AccountEndpoints, FinancingRecordsAndChoices)
{
    std::optional<QList<RespFinanceRecord>> records;
    MineApi::queryFinanceRecord(&context, {}, [&](const QList<RespFinanceRecord>& r) { records = r; }, {}, false);
    std::optional<QJsonValue> choices;
    MineApi::queryConfigure(&context, {}, [&](const BaseResponse& e) { choices = e.data; }, {});
    // The two queries run side by side and may finish in either order; the wait needs both.
    ASSERT_TRUE(waitUntil([&] { return records && choices; }));
    ASSERT_EQ(records->size(), 7);
    EXPECT_EQ(records->at(0).statusVal, QStringLiteral("effect"));
    // The amounts are texts and keep differing decimals: none, two and one. Forcing them into a
    // common number format would break these three checks.
    EXPECT_EQ(records->at(0).enRealCash, QStringLiteral("500000"));
    EXPECT_EQ(records->at(1).enRealCash, QStringLiteral("300000.00"));
    EXPECT_EQ(records->at(3).enRealCash, QStringLiteral("200000.5"));
    const auto periods = readModelList<ConfigurationItem>(choices->toObject().value(QStringLiteral("effectMonthList")));
    // The list is optional, and empty when an entry doesn't fit the model; the test must stop here
    // before it is dereferenced.
    ASSERT_TRUE(periods);
    // The second choice reads "6 months". Its id is used in the application below and appears in
    // the body as "effectMonth":"6".
    EXPECT_EQ(periods->at(1).content, QStringLiteral("6个月"));

    // Apply with the chosen ids; the second application is refused while the first is reviewed.
    const ParamMap apply{{QStringLiteral("businessType"), QStringLiteral("3")}, {QStringLiteral("leverRate"), QStringLiteral("2")},
                         {QStringLiteral("effectMonth"), periods->at(1).id}, {QStringLiteral("accountNo"), AccountSeed::kAccountNo}};
    std::optional<BaseResponse> applied;
    std::optional<BaseResponse> refused;
    MineApi::submitFinancing(&context, apply, [&](const BaseResponse& r) { applied = r; }, {});
    // The first application must be answered before the second is sent, since the refusal rests on
    // the first one being on record.
    ASSERT_TRUE(waitUntil([&] { return applied.has_value(); }));
    MineApi::submitFinancing(&context, apply, {}, [&](const BaseResponse& e) { refused = e; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    // The text says that a financing application is already under review.
    EXPECT_EQ(refused->msg, QStringLiteral("您已有审核中的融资申请"));
    // The keys leave in the order they were listed in the map, not sorted: businessType is ahead
    // of accountNo.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/userApplyRecord/saveRecord"))
                    .body.startsWith(R"({"businessType":"3","leverRate":"2","effectMonth":"6","accountNo":"80012345",)"));

    // A record query answered with null data is an empty table.
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryRecord"),
                         [](const HttpRequest&) { return DevServer::ok(QJsonValue()); });
    // `records` still holds the seven entries of the first query. Without the reset the next wait
    // would end at once and the old list would be checked.
    records.reset();
    MineApi::queryFinanceRecord(&context, {{QStringLiteral("id"), 7004}}, [&](const QList<RespFinanceRecord>& r) { records = r; }, {}, true);
    ASSERT_TRUE(waitUntil([&] { return records.has_value(); }));
    EXPECT_TRUE(records->isEmpty());
}

TEST_F(AccountEndpoints, FinanceReminderOptOutAndReviewHandTheEnvelopeBothWays)
{
    std::optional<BaseResponse> ok;
    std::optional<BaseResponse> failed;
    // The same call is made for a record that exists, 7004, and for one that doesn't, 1. The
    // outcome is kept in separate envelopes because the calls overlap.
    MineApi::financeNoRemind(&context, {{QStringLiteral("id"), 7004}}, [&](const BaseResponse& r) { ok = r; }, {});
    MineApi::financeNoRemind(&context, {{QStringLiteral("id"), 1}}, {}, [&](const BaseResponse& r) { failed = r; });
    std::optional<BaseResponse> reviewed;
    MineApi::oneClickUpdate(&context, [&](const BaseResponse& r) { reviewed = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return ok && failed && reviewed; }));
    // The two texts mean "set successfully" and "the financing record does not exist".
    EXPECT_EQ(ok->msg, QStringLiteral("设置成功"));
    EXPECT_EQ(failed->msg, QStringLiteral("融资记录不存在"));
    EXPECT_EQ(reviewed->code, QStringLiteral("0"));
    const QByteArray reviewBody = server->lastRequest(QStringLiteral("Customer/user/oneClickUpdate")).body;
    // This call has no keys of its own, so the body opens with marketNo, the key that came after
    // the caller's keys in the option list request. The body is printed if the check fails.
    EXPECT_TRUE(reviewBody.startsWith(R"({"marketNo":)")) << reviewBody.constData();
}

TEST_F(AccountEndpoints, CapitalFlowsByKindAndRange)
{
    // Four different queries are sent without waiting in between; each fills its own optional, so
    // the replies can arrive in any order.
    std::optional<RespFundDetails> withdrawals;
    MineApi::queryCashFlow(&context, {{QStringLiteral("startDate"), isoDaysAgo(90)}, {QStringLiteral("endDate"), isoDaysAgo(0)}, {QStringLiteral("type"), 4}},
                           [&](const RespFundDetails& r) { withdrawals = r; }, {});
    std::optional<RespFundTransferDetails> dividends;
    // This query names its range dateStart and dateEnd, while the other three use startDate and
    // endDate. The last check of the test guards the difference.
    MineApi::queryCashFlowEquity(&context, {{QStringLiteral("dateStart"), isoDaysAgo(30)}, {QStringLiteral("dateEnd"), isoDaysAgo(0)}},
                                 [&](const RespFundTransferDetails& r) { dividends = r; }, {});
    std::optional<RespFundTransferDetails> exchanges;
    MineApi::transferAccount(&context, {{QStringLiteral("startDate"), isoDaysAgo(90)}, {QStringLiteral("endDate"), isoDaysAgo(0)}, {QStringLiteral("type"), 28}},
                             [&](const RespFundTransferDetails& r) { exchanges = r; }, {});
    std::optional<RespFundDetails> fees;
    MineApi::queryTradeSxf(&context, {{QStringLiteral("startDate"), isoDaysAgo(90)}, {QStringLiteral("endDate"), isoDaysAgo(0)}},
                           [&](const RespFundDetails& r) { fees = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return withdrawals && dividends && exchanges && fees; }));
    // The devserver writes the code as the number 0, as the server does.
    EXPECT_EQ(withdrawals->code, QStringLiteral("0"));
    ASSERT_EQ(withdrawals->data.size(), 2);
    // The kind asked for as the number 4 comes back with the text for a withdrawal of funds.
    EXPECT_EQ(withdrawals->data[0].typestr, QStringLiteral("出金"));
    // The newest entry comes first.
    EXPECT_GT(withdrawals->data[0].createDate, withdrawals->data[1].createDate);
    ASSERT_EQ(dividends->data.size(), 2);  // one dividend with its tax within 30 days
    EXPECT_EQ(exchanges->data.size(), 1);
    EXPECT_EQ(exchanges->data[0].targetCurrency, QStringLiteral("CNH"));
    EXPECT_EQ(fees->data.size(), 24);
    EXPECT_FALSE(fees->data[0].stockCode.isEmpty());
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/charge/queryCashFlowEquity")).body.startsWith(R"({"dateStart":)"));
}

TEST_F(AccountEndpoints, WithdrawalWithAndWithoutPenalty)
{
    // Asks for both currencies of the same account, one with a penalty and one without, and then
    // withdraws from each.
    std::optional<FxCashModel> hkd;
    std::optional<FxCashModel> cnh;
    TradeSubmitApi::queryCanCashMoney(&context, {{QStringLiteral("currency"), QStringLiteral("HKD")}}, [&](const FxCashModel& m) { hkd = m; }, {});
    TradeSubmitApi::queryCanCashMoney(&context, {{QStringLiteral("currency"), QStringLiteral("CNH")}}, [&](const FxCashModel& m) { cnh = m; }, {});
    ASSERT_TRUE(waitUntil([&] { return hkd && cnh; }));
    EXPECT_GT(hkd->interest, 0.0);  // the financing contract in effect charges a penalty
    EXPECT_DOUBLE_EQ(cnh->interest, 0.0);
    EXPECT_DOUBLE_EQ(cnh->currentCash, 88000.0);

    // Without penalty the typed amount goes as a text; from the preview as a number.
    std::optional<BaseResponse> plain;
    TradeSubmitApi::cash(&context, {{QStringLiteral("accountNo"), AccountSeed::kAccountNo}, {QStringLiteral("money"), QStringLiteral("8000")},
                          {QStringLiteral("bankId"), 601}, {QStringLiteral("currency"), QStringLiteral("CNH")}},
                         [&](const BaseResponse& r) { plain = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return plain.has_value(); }));
    EXPECT_EQ(plain->msg, QStringLiteral("提现申请已提交"));
    // QJsonValue compares the type too: the text "8000" and the number 8000 are different values,
    // so this fails if the amount is converted on the way.
    EXPECT_EQ(bodyOf(server->lastRequest(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"))).value(QStringLiteral("money")),
              QJsonValue(QStringLiteral("8000")));
    std::optional<BaseResponse> previewed;
    TradeSubmitApi::cash(&context, {{QStringLiteral("accountNo"), AccountSeed::kAccountNo}, {QStringLiteral("money"), 20000.0},
                          {QStringLiteral("bankId"), 601}, {QStringLiteral("currency"), QStringLiteral("HKD")}},
                         [&](const BaseResponse& r) { previewed = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return previewed.has_value(); }));
    // The reverse of the check above: a number passed in must still be a number in the body.
    EXPECT_EQ(bodyOf(server->lastRequest(QStringLiteral("ZadovodAvuVUD/charge/withdrawal"))).value(QStringLiteral("money")),
              QJsonValue(20000));

    // More than is left: the failure callback gets the msg text itself.
    std::optional<QString> refusal;
    // One unit too many: of the 88000 CNH at the start, 8000 were withdrawn above, which leaves
    // 80000. The 20000 came out of HKD and don't count here.
    TradeSubmitApi::cash(&context, {{QStringLiteral("accountNo"), AccountSeed::kAccountNo}, {QStringLiteral("money"), QStringLiteral("80001")},
                          {QStringLiteral("bankId"), 601}, {QStringLiteral("currency"), QStringLiteral("CNH")}},
                         {}, [&](const BaseResponse& e) { refusal = e.msg; });
    ASSERT_TRUE(waitUntil([&] { return refusal.has_value(); }));
    // The text says that the withdrawable amount is not sufficient.
    EXPECT_EQ(*refusal, QStringLiteral("可提现金额不足"));
    EXPECT_FALSE(overlay.loading);
}

TEST_F(AccountEndpoints, ExchangeAndInnerTransferCheckTheBalance)
{
    std::optional<BaseResponse> exchanged;
    TradeSubmitApi::exchange(&context, {{QStringLiteral("currency"), QStringLiteral("HKD")}, {QStringLiteral("amount"), QStringLiteral("10912")},
                              {QStringLiteral("remark"), QString()}},
                             [&](const BaseResponse& r) { exchanged = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return exchanged.has_value(); }));
    std::optional<FxCashModel> cnh;
    TradeSubmitApi::queryCanCashMoney(&context, {{QStringLiteral("currency"), QStringLiteral("CNH")}}, [&](const FxCashModel& m) { cnh = m; }, {});
    ASSERT_TRUE(waitUntil([&] { return cnh.has_value(); }));
    // The withdrawal test finds 88000 CNH before any movement. 98000 here means that 10912 HKD
    // bought 10000 CNH, a rate of 1.0912 HKD to one CNH.
    EXPECT_DOUBLE_EQ(cnh->currentCash, 98000.0);

    std::optional<QList<MyTransferListModel>> accounts;
    AccountTransferApi::getTransferList(&context, {{QStringLiteral("userid"), 42}},
                                        [&](const QList<MyTransferListModel>& l) { accounts = l; }, {});
    ASSERT_TRUE(waitUntil([&] { return accounts.has_value(); }));
    ASSERT_EQ(accounts->size(), 3);
    EXPECT_EQ(accounts->at(0).id, QStringLiteral("88001"));     // sent as a number
    EXPECT_EQ(accounts->at(1).money, QStringLiteral("35,200.00"));  // sent as a text
    EXPECT_EQ(accounts->at(2).money, QStringLiteral("null"));   // not sent

    // The source account holds 35,200.00, so 35200.01 is over by the smallest step. The refusal
    // must not move anything, because the next transfer needs the full balance.
    std::optional<BaseResponse> refused;
    AccountTransferApi::transferSubmit(&context, {accounts->at(1).id, accounts->at(2).id, 35200.01, QString(), QStringLiteral("HKD")},
                                       {}, [&](const BaseResponse& e) { refused = e; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(refused->msg, QStringLiteral("转出金额超过可转出金额"));
    std::optional<QJsonValue> moved;
    AccountTransferApi::transferSubmit(&context, {accounts->at(1).id, accounts->at(2).id, 35200.0, QStringLiteral("备用金"), QStringLiteral("HKD")},
                                       [&](const BaseResponse& e) { moved = e.data; }, {});
    ASSERT_TRUE(waitUntil([&] { return moved.has_value(); }));
    // The double 35200.0 is written without decimals, and the ids stay texts.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"))
                    .body.startsWith(QStringLiteral(R"({"sourceid":"88002","targetid":"88003","money":35200,"mark":"备用金","currency":"HKD",)").toUtf8()));
    std::optional<FxCashModel> left;
    // Naming the source account as userid asks for its cash instead of the main account's. It is 0
    // because the accepted transfer took all of it.
    TradeSubmitApi::queryCanCashMoney(&context, {{QStringLiteral("userid"), QStringLiteral("88002")}, {QStringLiteral("currency"), QStringLiteral("HKD")}},
                                      [&](const FxCashModel& m) { left = m; }, {});
    ASSERT_TRUE(waitUntil([&] { return left.has_value(); }));
    EXPECT_DOUBLE_EQ(left->currentCash, 0.0);
}

TEST_F(AccountEndpoints, DepositNoticeWithTheSecondProofOnly)
{
    std::optional<RespUploadPicture> proof;
    // The content starts with the usual JPEG signature. The last hex escape ends by itself at the
    // "r", which isn't a hex digit.
    TradeSubmitApi::getUploadPicture(&context, writeFile(QStringLiteral("receipt.jpg"), "\xFF\xD8\xFF\xE0receipt"),
                                     [&](const RespUploadPicture& u) { proof = u; }, {});
    ASSERT_TRUE(waitUntil([&] { return proof.has_value(); }));
    // The first proof is left empty. joinFiles() must skip it: the "files" value checked below is
    // the second object id alone, with no separator before it.
    const ReqTradeOfflineGolden notice{602, 2, QStringLiteral("150000.00"), ReqTradeOfflineGolden::joinFiles({QString(), proof->objectId}),
                                       QStringLiteral("HKD")};
    std::optional<QJsonValue> sent;
    TradeSubmitApi::getOfflineGolden(&context, notice, [&](const BaseResponse& e) { sent = e.data; }, {});
    ASSERT_TRUE(waitUntil([&] { return sent.has_value(); }));
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/charge/xianxia"))
                    .body.startsWith(QStringLiteral(R"({"bankid":602,"cyn":2,"money":"150000.00","files":"%1","targetCurrency":"HKD",)")
                                         .arg(proof->objectId).toUtf8()));
    EXPECT_EQ(overlay.loadingShows, 2);  // the upload and the notice

    std::optional<RespTradeGoldenList> deposits;
    TradeInfoApi::getGoldenList(&context, [&](const RespTradeGoldenList& l) { deposits = l; }, {});
    ASSERT_TRUE(waitUntil([&] { return deposits.has_value(); }));
    ASSERT_EQ(deposits->data.size(), 5);  // the four seeded and this one
    // The new deposit is listed first, and the amount sent as the text "150000.00" is read back as
    // a number.
    EXPECT_DOUBLE_EQ(deposits->data[0].price, 150000.0);
    EXPECT_EQ(deposits->data[0].status, 0);  // being credited
}

TEST_F(AccountEndpoints, StatementsOfARangeAndTheirDelivery)
{
    // The two ranges are queried at the same time: one in 2001 without statements, one over the
    // last 100 days with some.
    std::optional<QList<RespStatement>> none;
    StatementApi::getStatementList(&context, {PrefKeys::token.get(), QStringLiteral("2001-01-01"), QStringLiteral("2001-01-31")},
                                   [&](const QList<RespStatement>& l) { none = l; }, {});
    std::optional<QList<RespStatement>> statements;
    StatementApi::getStatementList(&context, {PrefKeys::token.get(), isoDaysAgo(100), isoDaysAgo(0)},
                                   [&](const QList<RespStatement>& l) { statements = l; }, {});
    ASSERT_TRUE(waitUntil([&] { return none && statements; }));
    EXPECT_TRUE(none->isEmpty());  // null data clears the list; no failure
    ASSERT_FALSE(statements->isEmpty());
    // Both queries use this path and either may have been recorded last, so the match stops before
    // the date.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/trade/querysettlement")).body.startsWith(R"({"token":"TOKEN-42","startDate":)"));

    std::optional<BaseResponse> delivered;
    // The date comes from a listed statement, which makes it one the server knows; 1999-12-31
    // below is not.
    StatementApi::sendBill(&context, {statements->at(0).date}, [&](const BaseResponse& r) { delivered = r; }, {});
    std::optional<BaseResponse> unknown;
    StatementApi::sendBill(&context, {QStringLiteral("1999-12-31")}, {}, [&](const BaseResponse& e) { unknown = e; });
    ASSERT_TRUE(waitUntil([&] { return delivered && unknown; }));
    // The texts mean "sent successfully" and "the statement does not exist".
    EXPECT_EQ(delivered->msg, QStringLiteral("发送成功"));
    EXPECT_EQ(unknown->msg, QStringLiteral("结单不存在"));
}
