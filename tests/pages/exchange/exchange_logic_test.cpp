// The exchange controller on a signed-in session against the devserver: the available principal
// of each currency, the submit's checks in their order, exact amounts and the request it sends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "pages/exchange/exchange_logic.h"
#include "pages/main/main_logic.h"
#include "seed_trade.h"
#include "services/api/api_call.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace exchange_logic_test {

const QString kAssetsPath = QStringLiteral("ZadovodAvuVUD/cash/queryUnitAssetsList");
const QString kExchangePath = QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency");

class ExchangeLogicTest : public StartedAppTest {
protected:
    void TearDown() override
    {
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<ExchangeLogic>());
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
        MQManager::getInstance().close();
    }

    // Signs the demo user in with the seeded asset records, each first passed through `edit`
    // (which may drop one by returning an empty object), and opens the controller.
    void start(const std::function<QJsonObject(const QJsonObject&)>& edit = {})
    {
        const QJsonArray seeded = server->tradeAccount().assets();
        QJsonArray records;
        for (const QJsonValue& record : seeded) {
            const QJsonObject changed = edit ? edit(record.toObject()) : record.toObject();
            if (!changed.isEmpty())
                records.append(changed);
        }
        server->addRestRoute(kAssetsPath, [records](const HttpRequest&) { return DevServer::ok(records, QStringLiteral("success")); });
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([this] { return main->state().hkdAsset.has_value(); }));
        drainEvents();
        logic = ControllerRegistry::instance().put(std::make_unique<ExchangeLogic>());
    }

    // The CNH record with its available principal set to `fycash`.
    static std::function<QJsonObject(const QJsonObject&)> cnhPrincipal(double fycash)
    {
        return [fycash](const QJsonObject& record) {
            QJsonObject edited = record;
            if (record.value(QStringLiteral("currency")).toString() == QLatin1String("CNH"))
                edited.insert(QStringLiteral("fycash"), fycash);
            return edited;
        };
    }

    // Types as the field would after its own rules: the shown text comes back with separators.
    void type(const QString& amount) { logic->moneyChanged(amount); }

    QString submitToast()
    {
        overlay.toasts.clear();
        logic->submitApply();
        return overlay.toasts.isEmpty() ? QString() : overlay.toasts.last();
    }

    // The last exchange body up to the session's common keys, closed as its own object.
    std::string ownKeys() const
    {
        const QByteArray body = server->lastRequest(kExchangePath).body;
        const qsizetype common = body.indexOf(R"(,"marketNo":)");
        return (common < 0 ? body : body.left(common) + '}').toStdString();
    }

    MainLogic* main = nullptr;
    ExchangeLogic* logic = nullptr;
    QObject context;
};

TEST_F(ExchangeLogicTest, ChoosingACurrencyShowsItsPrincipalAndTheOtherAsReceived)
{
    ASSERT_NO_FATAL_FAILURE(start(cnhPrincipal(12345.6)));
    EXPECT_EQ(logic->state().currencyIndex, -1);
    EXPECT_TRUE(logic->state().availableText.isEmpty());
    EXPECT_TRUE(logic->state().inCurrencyText.isEmpty());

    logic->changeIndex(0);
    EXPECT_EQ(logic->state().availableText, AppTool::formatMoney(main->state().hkdAsset->fycash, 2));
    EXPECT_EQ(logic->state().inCurrencyText, QStringLiteral("CNH"));
    logic->changeIndex(1);
    EXPECT_EQ(logic->state().availableText, QStringLiteral("12,345.60"));
    EXPECT_EQ(logic->state().inCurrencyText, QStringLiteral("HKD"));
}

TEST_F(ExchangeLogicTest, AMissingCnhRecordShowsNoPrincipal)
{
    ASSERT_NO_FATAL_FAILURE(start([](const QJsonObject& record) {
        return record.value(QStringLiteral("currency")).toString() == QLatin1String("CNH") ? QJsonObject() : record;
    }));
    ASSERT_FALSE(main->state().cnhAsset.has_value());
    logic->changeIndex(1);
    EXPECT_EQ(logic->state().availableText, QStringLiteral("0.00"));
    type(QStringLiteral("0.01"));
    EXPECT_EQ(submitToast(), QStringLiteral("请输入不超过可用本金的金额!"));
}

TEST_F(ExchangeLogicTest, TheChecksRunInTheirOrderAndSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(start(cnhPrincipal(-0.01)));
    server->clearRequests();
    const int loadingShows = overlay.loadingShows;
    // An amount alone does not make up for a missing currency.
    type(QStringLiteral("100"));
    EXPECT_EQ(submitToast(), QStringLiteral("请选择换出币种!"));
    logic->changeIndex(1);
    type(QString());
    EXPECT_EQ(submitToast(), QStringLiteral("请输入换出金额"));
    for (const char* notPositive : {"0", "0.00", "0.", "."}) {
        type(QString::fromLatin1(notPositive));
        EXPECT_EQ(submitToast(), QStringLiteral("换出金额需大于0!")) << notPositive;
    }
    // A negative principal is refused before the amount is compared with it.
    EXPECT_EQ(logic->state().availableText, QStringLiteral("-0.01"));
    type(QStringLiteral("0.01"));
    EXPECT_EQ(submitToast(), QStringLiteral("可用本金不足!"));
    logic->changeIndex(0);
    type(QStringLiteral("99999999999999999"));
    EXPECT_EQ(submitToast(), QStringLiteral("请输入不超过可用本金的金额!"));
    drainEvents();
    EXPECT_TRUE(server->lastRequest(kExchangePath).path.isEmpty());
    EXPECT_EQ(overlay.loadingShows, loadingShows);
    // Every failed check keeps what was typed.
    EXPECT_EQ(logic->moneyController()->text(), QStringLiteral("99,999,999,999,999,999"));
}

TEST_F(ExchangeLogicTest, AnAmountEqualToThePrincipalPassesAndOneCentMoreFails)
{
    ASSERT_NO_FATAL_FAILURE(start(cnhPrincipal(12345.6)));
    logic->changeIndex(1);
    type(QStringLiteral("12345.61"));
    EXPECT_EQ(submitToast(), QStringLiteral("请输入不超过可用本金的金额!"));
    type(QStringLiteral("12345.6"));
    EXPECT_EQ(logic->moneyController()->text(), QStringLiteral("12,345.6"));
    EXPECT_TRUE(submitToast().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("提交成功"));
}

TEST_F(ExchangeLogicTest, TheRequestCarriesTheAmountWithoutSeparatorsAndSuccessCloses)
{
    ASSERT_NO_FATAL_FAILURE(start());
    navigator.modalRoutes = 1;
    logic->changeIndex(0);
    type(QStringLiteral("12345.5"));
    EXPECT_EQ(logic->moneyController()->text(), QStringLiteral("12,345.5"));
    overlay.toasts.clear();
    logic->submitApply();
    EXPECT_TRUE(overlay.loading);
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    // The dialog's three keys in order, the amount as text; the session's common keys follow.
    EXPECT_EQ(ownKeys(), std::string(R"({"currency":"HKD","amount":"12345.5","remark":""})"));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("提交成功")});
    EXPECT_FALSE(overlay.loading);
    ASSERT_TRUE(waitUntil([&] { return navigator.closedModalRoutes == 1; }));
    EXPECT_EQ(ControllerRegistry::instance().find<ExchangeLogic>(), nullptr);
    logic = nullptr;
}

TEST_F(ExchangeLogicTest, ARefusalShowsTheServersMessageAndKeepsEveryField)
{
    // The client allows what the server's books do not: the server has 88,000.00 CNH.
    ASSERT_NO_FATAL_FAILURE(start(cnhPrincipal(100000)));
    logic->changeIndex(1);
    type(QStringLiteral("90000"));
    logic->remarkController()->setText(QStringLiteral("学费"));
    logic->submitApply();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("可兑换金额不足"));
    drainEvents();
    EXPECT_EQ(navigator.closedModalRoutes, 0);
    EXPECT_EQ(ControllerRegistry::instance().find<ExchangeLogic>(), logic);
    EXPECT_EQ(logic->moneyController()->text(), QStringLiteral("90,000"));
    EXPECT_EQ(logic->remarkController()->text(), QStringLiteral("学费"));
    EXPECT_EQ(logic->state().currencyIndex, 1);
    EXPECT_EQ(logic->state().availableText, QStringLiteral("100,000.00"));

    // Once the server's cash allows it, the same entries go through, remark and all.
    server->clearRequests();
    logic->moneyController()->setText(QStringLiteral("88,000"));
    logic->submitApply();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.last() == QStringLiteral("提交成功"); }));
    EXPECT_EQ(ownKeys(), std::string(R"({"currency":"CNH","amount":"88000","remark":"学费"})"));
}

TEST_F(ExchangeLogicTest, OneExchangeAtATimeWithTheAmountAsChecked)
{
    ASSERT_NO_FATAL_FAILURE(start());
    logic->changeIndex(0);
    // Pasted with spaces around: the check reads past them, and so does what goes out.
    logic->moneyController()->setText(QStringLiteral(" 12.5 "));
    server->injectFault(kExchangePath, DevServer::Fault{DevServer::FaultKind::Hold, {}, {}, 1});
    logic->submitApply();
    logic->submitApply();  // a second press while the first is on its way
    // The second press is told why nothing happens beyond the first one's veil.
    EXPECT_EQ(overlay.toasts.count(QStringLiteral("相同的请求正在处理中，请等待其结果")), 1);
    ASSERT_TRUE(waitUntil([&] { return server->heldCount(kExchangePath) == 1; }));
    EXPECT_EQ(ownKeys(), std::string(R"({"currency":"HKD","amount":"12.5","remark":""})"));

    // Its screen goes before the reply: the next screen's exchange is not held back by it.
    const QPointer<ExchangeLogic> gone = logic;
    ControllerRegistry::instance().remove(logic);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    logic = ControllerRegistry::instance().put(std::make_unique<ExchangeLogic>());
    logic->changeIndex(0);
    logic->moneyController()->setText(QStringLiteral("10"));
    server->injectFault(kExchangePath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                        QStringLiteral("可兑换金额不足"), 1});
    logic->submitApply();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("可兑换金额不足")); }));
    // The second press above sent nothing: this is the second exchange the server reads.
    EXPECT_EQ(server->requestCount(kExchangePath), 2);
    // Its reply frees it: the same press goes again.
    logic->submitApply();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("提交成功")); }));
    EXPECT_EQ(server->requestCount(kExchangePath), 3);
    EXPECT_EQ(server->releaseHeld(kExchangePath), 1);
    logic = nullptr;
}

TEST_F(ExchangeLogicTest, ASessionThatEndsMidExchangeSaysSoOnTheWayToTheLogin)
{
    ASSERT_NO_FATAL_FAILURE(start());
    PrefKeys::emailLogin.set(true);
    bool expired = false;
    ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/session/expire"), false,
                                {{QStringLiteral("session"), PrefKeys::token.get()}}, ApiCall::envelope,
                                [&](const BaseResponse&) { expired = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return expired; }));
    overlay.toasts.clear();
    navigator.routes.clear();
    logic->changeIndex(0);
    logic->moneyController()->setText(QStringLiteral("100"));
    logic->submitApply();
    ASSERT_TRUE(waitUntil([&] { return navigator.routes.contains(QStringLiteral("replace:/login")); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("登录过期，请重新登录")});
    EXPECT_FALSE(overlay.loading);
    EXPECT_FALSE(PrefKeys::emailLogin.get());
}

TEST_F(ExchangeLogicTest, ClosingTwiceClosesOnlyTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The dialog above a route that must stay open.
    navigator.modalRoutes = 2;
    logic->closeDialog();
    logic->closeDialog();
    drainEvents();
    EXPECT_EQ(navigator.closedModalRoutes, 1);
    EXPECT_EQ(ControllerRegistry::instance().find<ExchangeLogic>(), nullptr);
    EXPECT_TRUE(server->lastRequest(kExchangePath).path.isEmpty());
    logic = nullptr;
}

}  // namespace exchange_logic_test
}  // namespace
