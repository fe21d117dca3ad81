// The bootstrap service list: cipher, reading, applying and the environment's server.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/services_config.h"
#include "services/api/common_api.h"
#include "support/test_support.h"
#include "utils/common/aes_util.h"
#include "utils/common/json_reader.h"
#include "utils/common/run_settings.h"
#include "utils/database/file_helpers.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace service_list_test {

// Takes a service list from JSON or ciphertext into the client's configuration and checks what
// arrives there. Small helpers build entries, a typed list and an enciphered body. The tests then
// apply lists, read bad bodies and pick bootstrap addresses, and the last one fetches a list from
// the dev server over HTTP. ServicesConfig, the preferences and the log outlive a single test, so
// a test that depends on them first calls ServicesConfig::reset or resetLocalState.
QJsonObject entry(const QString& name, const QString& addr, const QString& port, const QString& pwd = QString())
{
    return {{"cnf_name", name}, {"svr_name", "n"}, {"svr_type", 1}, {"svr_addr", addr},
            {"svr_port", port}, {"svr_user", "u"}, {"svr_pwd", pwd}, {"remark", ""}};
}

// Wraps the entries in a success envelope and reads it with JsonReader. The optional is
// dereferenced unchecked, so each entry must carry the keys the model requires; entry() writes the
// full set.
RespServicesConfig listOf(const QJsonArray& entries)
{
    const QJsonObject o{{"code", 0}, {"message", "ok"}, {"data", entries}};
    return *JsonReader::readObject<RespServicesConfig>(o);
}

// Produces a body that readServiceList can decipher and parse as JSON, so a failure in such a case
// comes from the content and not from the cipher.
QString encipher(const QJsonObject& o)
{
    return AesUtil::encrypt(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

}  // namespace service_list_test
}  // namespace

TEST(ServiceList, ApplyingFillsEveryServiceInAnyOrder)
{
    // The configuration is static, so values left by another test could otherwise satisfy the
    // checks below.
    ServicesConfig::reset();
    // The unknown name "other" must not make the call fail, and the order of the known names must
    // not matter.
    ASSERT_TRUE(ServicesConfig::applyServiceList(service_list_test::listOf({service_list_test::entry("mq", "10.0.0.9", "5673", "pw"),
                                                         service_list_test::entry("tradest", "10.0.0.7", "9001"),
                                                         service_list_test::entry("hqdataapistc", "http://q.example", "81"),
                                                         service_list_test::entry("zadovodavuvud", "http://A", "8080"),
                                                         service_list_test::entry("other", "http://x", "1")})));
    EXPECT_EQ(ServicesConfig::financeApiBaseUrl, QStringLiteral("http://A:8080/"));
    EXPECT_EQ(ServicesConfig::quoteApiBaseUrl, QStringLiteral("http://q.example:81/"));
    // Socket services keep host and port apart, and the port text "9001" becomes the number 9001.
    EXPECT_EQ(ServicesConfig::tradeHost, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(ServicesConfig::tradePort, 9001);
    EXPECT_EQ(ServicesConfig::mqHost, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(ServicesConfig::mqPort, 5673);
    EXPECT_EQ(ServicesConfig::mqUser, QStringLiteral("u"));
    EXPECT_EQ(ServicesConfig::mqPassword, QStringLiteral("pw"));

    // The transports get their addresses handed in; they never read the list themselves.
    EXPECT_EQ(HttpManager::getInstance().restBaseUrl(), QStringLiteral("http://A:8080/"));
    EXPECT_EQ(HttpManager::getInstance().quoteBaseUrl(), QStringLiteral("http://q.example:81/"));
    EXPECT_EQ(SocketManager::getInstance().host(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(SocketManager::getInstance().port(), 9001);
    const MQConnection::Settings broker = ServicesConfig::brokerSettings();
    EXPECT_EQ(broker.host, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(broker.port, 5673);
    EXPECT_EQ(broker.password, QStringLiteral("pw"));
}

TEST(ServiceList, ALaterEntryWinsAndABadPortStopsTheList)
{
    ServicesConfig::reset();
    // Entries are applied in list order, so "second" with port 2 overwrites "first" with port 1.
    EXPECT_TRUE(ServicesConfig::applyServiceList(
        service_list_test::listOf({service_list_test::entry("tradest", "first", "1"), service_list_test::entry("tradest", "second", "2")})));
    EXPECT_EQ(ServicesConfig::tradeHost, QStringLiteral("second"));
    EXPECT_EQ(ServicesConfig::tradePort, 2);

    // Without this reset the empty finance address expected below would prove nothing.
    ServicesConfig::reset();
    // "56x2" is not a whole number, so the call returns false at the second of three entries.
    EXPECT_FALSE(ServicesConfig::applyServiceList(
        service_list_test::listOf({service_list_test::entry("hqdataapistc", "http://q", "1"), service_list_test::entry("mq", "h", "56x2"), service_list_test::entry("zadovodavuvud", "http://r", "2")})));
    // There is no rollback: what was applied before the bad entry stays in force.
    EXPECT_EQ(ServicesConfig::quoteApiBaseUrl, QStringLiteral("http://q:1/"));
    EXPECT_TRUE(ServicesConfig::financeApiBaseUrl.isEmpty());  // after the bad entry: not applied
}

TEST(ServiceList, ThePasswordIsMaskedInTheTextForm)
{
    // The mask has six stars for a password of thirteen characters, so it does not give the length
    // away either.
    const RespServicesConfig list = service_list_test::listOf({service_list_test::entry("mq", "h", "5672", "broker-secret")});
    EXPECT_FALSE(list.toString().contains(QStringLiteral("broker-secret")));
    EXPECT_TRUE(list.toString().contains(QStringLiteral("svrPwd: ******")));
}

TEST(ServiceList, BadBodiesEndInTheFailurePathAndOnlyProductionLogs)
{
    // The log is compared as a whole further down, so it has to start empty.
    resetLocalState();
    struct Case {
        const char* name;
        QString body;
    };
    // The envelope is complete and its data is a valid empty list, so only code 1 makes it a
    // failure.
    const QJsonObject failing{{"code", 1}, {"msg", "maintenance"}, {"message", "m"}, {"data", QJsonArray()}};
    // Here the code is 0, and the failure comes from an entry that has a name and nothing else.
    const QJsonObject missingKey{{"code", 0}, {"message", "m"}, {"data", QJsonArray{QJsonObject{{"cnf_name", "mq"}}}}};
    // Each case gets further than the one before: decoding, deciphering, JSON, model, and finally
    // the code. The "bad padding" text is valid base64 for 32 bytes, two whole AES blocks, so it
    // passes the decoding step.
    const std::vector<Case> cases = {
        {"not base64", QStringLiteral("@@@not base64@@@")},
        {"bad padding", QString::fromLatin1(QByteArray(32, 'A').toBase64())},
        {"not json", AesUtil::encrypt(QStringLiteral("hello"))},
        {"missing key", service_list_test::encipher(missingKey)},
        {"failure code", service_list_test::encipher(failing)},
    };
    // Every failure must yield no list and also leave a reason in why.
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(CommonApi::readServiceList(c.body, false, &why).has_value()) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
    }
    EXPECT_TRUE(logFileText().isEmpty());  // the QA and development variants write no line

    QString why;
    EXPECT_FALSE(CommonApi::readServiceList(service_list_test::encipher(failing), true, &why).has_value());
    // Parsing and the code are judged separately: the same body is first logged as parsed, then as
    // failed. The reason comes from "msg" ("maintenance"), not from "message" ("m").
    EXPECT_EQ(logFileText(), QStringLiteral("获取服务器配置：解析成功\n获取服务器配置失败：maintenance\n"));
}

TEST(ServiceList, EachEnvironmentHasItsServer)
{
    // Default settings keep the addresses below independent of what another test installed.
    RunSettings::install(RunSettings());
    const QString prod = CommonApi::bootstrapBaseUrl(0);
    EXPECT_TRUE(prod.startsWith(QStringLiteral("https://")) && prod.endsWith(QStringLiteral(":53713/")));
    EXPECT_TRUE(CommonApi::bootstrapBaseUrl(1).startsWith(QStringLiteral("http://")));
    EXPECT_TRUE(CommonApi::bootstrapBaseUrl(1).endsWith(QStringLiteral(":52713/")));
    EXPECT_TRUE(CommonApi::bootstrapBaseUrl(2).endsWith(QStringLiteral(":52714/")));
    // Numbers without a server of their own, such as 3 and -1, fall back to the address of
    // environment 0.
    EXPECT_EQ(CommonApi::bootstrapBaseUrl(3), prod);
    EXPECT_EQ(CommonApi::bootstrapBaseUrl(-1), prod);

    // The stored number comes back unchanged, even 3 or -1; the fallback happens in
    // bootstrapBaseUrl and not here.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, -1}}) {
        // This also drops the remembered value; without it, every later round would still see the
        // first one.
        resetLocalState();
        PrefKeys::homeEnvironment.set(stored);
        EXPECT_EQ(ServicesConfig::getHomeEnvironment(), expected);
        PrefKeys::homeEnvironment.set(9);  // read once per run
        EXPECT_EQ(ServicesConfig::getHomeEnvironment(), expected);
    }
    resetLocalState();
    EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 0);  // absent
}

// A suite of its own, so that only the fetching test needs a running dev server.
class ServiceListFetch : public DevServerTest {};

TEST_F(ServiceListFetch, TheQaListFromTheDevserverPointsAtItsOwnPorts)
{
    // Has to come before the fetch, which would otherwise go to the environment's own address.
    useServerAsBootstrap();
    std::optional<RespServicesConfig> got;
    QObject context;
    CommonApi::getServicesConfig(&context, 1, [&](const RespServicesConfig& list) { got = list; }, {});
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    // Reset after the fetch, so the addresses checked next can only come from applying the fetched
    // list.
    ServicesConfig::reset();
    ASSERT_TRUE(ServicesConfig::applyServiceList(*got));
    EXPECT_EQ(ServicesConfig::financeApiBaseUrl, server->restBaseUrl());
    EXPECT_EQ(ServicesConfig::quoteApiBaseUrl, server->quoteBaseUrl());
    EXPECT_EQ(ServicesConfig::tradePort, server->ports().trade);
    EXPECT_EQ(ServicesConfig::mqHost, QStringLiteral("127.0.0.1"));

    // A fetch that fails reaches the failure path only, as the client failure.
    server->injectFault(CommonApi::kPath, DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1});
    std::optional<BaseResponse> failed;
    bool succeeded = false;
    // Both callbacks are recorded, because the test must show that the failure came and that the
    // success did not.
    CommonApi::getServicesConfig(&context, 1, [&](const RespServicesConfig&) { succeeded = true; },
                                   [&](const BaseResponse& e) { failed = e; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->code, BaseResponse::kClientFailureCode);
    EXPECT_FALSE(succeeded);
}
