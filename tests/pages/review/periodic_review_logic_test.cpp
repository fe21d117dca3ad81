// The periodic review: which prompt the session opens, what it does with the prompt's answer,
// and the prompt's own requests against the devserver.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "common/controller_registry.h"
#include "config/build_config.h"
#include "dev_accounts.h"
#include "pages/main/main_logic.h"
#include "pages/review/periodic_review_logic.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/database/db_manager.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace periodic_review_logic_test {

// Runs the session's controller and the prompt's own controller against the devserver to check the
// periodic review from both ends. setReview() puts the same review state on the server and in the
// stored user, checkAnnualState() then picks a dialog from it, and the recording navigator
// supplies the scripted answer. The prompt's controller is tested apart from the session, with one
// refused update followed by one that succeeds. Request counts by path show which of the two sent
// what.
const QString kOneClickPath = QStringLiteral("Customer/user/oneClickUpdate");
const QString kUserInfoPath = QStringLiteral("ZadovodAvuVUD/user/queryLoginTradeAccount");

class PeriodicReviewLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemo();
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        // The queue manager is a process-wide singleton that outlives the fixture, so it is closed
        // here to keep its connection out of the next test.
        MQManager::getInstance().close();
    }

    // The demo user's settings on the server, after `changes` (none: as they are).
    QJsonObject devUser(QJsonObject changes = {})
    {
        changes.insert(QStringLiteral("email"), DevAccounts::kDemoMail);
        // The manager is local to this call, so the reply has to be finished, read and deleted
        // before the return.
        QNetworkAccessManager http;
        QNetworkRequest request(QUrl(server->restBaseUrl() + QStringLiteral("dev/user")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = http.post(request, QJsonDocument(changes).toJson(QJsonDocument::Compact));
        waitUntil([&] { return reply->isFinished(); });
        // An answer that is not valid JSON ends up as an empty object here, whose annualState
        // reads as 0; the check in setReview() then fails for the states 1 and 2 used by the
        // tests.
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
        delete reply;
        return answer;
    }

    // The review state on both sides: the server (which every user reload brings back) and the
    // stored user that the session reads.
    void setReview(qint64 state, const QString& mark)
    {
        const QJsonObject set = devUser({{QStringLiteral("annualState"), state}, {QStringLiteral("annualMark"), mark}});
        // The server is written and checked first, so a failed write stops the helper before the
        // stored user is changed.
        ASSERT_EQ(set.value(QStringLiteral("annualState")).toInteger(), state);
        DBUser user = DBManager::getInstance().getUser();
        user.annualState = state;
        user.annualMark = mark;
        ASSERT_EQ(DBManager::getInstance().saveUserByDBUser(user), 1);
        // A user reload stores the server's trade accounts again: signed in, as the review needs.
        SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
    }
};

TEST_F(PeriodicReviewLogicTest, TheSessionReloadsTheUserOnlyWhenThePromptSaysTheUpdateWentThrough)
{
    struct Case {
        const char* name;
        QVariant answer;
        bool reloads;
    };
    const Case cases[] = {
        {"updated", QVariant(true), true},
        {"closed without answer", QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setReview(1, QString());
        // The recorded dialogs and toasts belong to the fixture and outlive a case; left in place,
        // the first case's dialog and success toast would be found again in the second.
        navigator.dialogs.clear();
        navigator.dialogAnswers.insert(MainLogic::kPeriodicReviewDialog, c.answer);
        overlay.toasts.clear();
        MainLogic* logic = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        drainEvents();
        // Counted after the drain, so requests handled while the controller starts are not taken
        // for the reload.
        const int before = server->requestCount(kUserInfoPath);
        logic->checkAnnualState();
        drainEvents();
        ASSERT_EQ(navigator.dialogs.size(), 1);
        EXPECT_EQ(navigator.dialogs.first().id, MainLogic::kPeriodicReviewDialog);
        if (c.reloads) {
            EXPECT_TRUE(waitUntil([&] { return server->requestCount(kUserInfoPath) > before; }));
            EXPECT_TRUE(overlay.toasts.contains(QStringLiteral("提交更新成功")));
        } else {
            EXPECT_FALSE(overlay.toasts.contains(QStringLiteral("提交更新成功")));
        }
        // The prompt sends the update itself; the session never does.
        EXPECT_EQ(server->requestCount(kOneClickPath), 0);
        // The registry owns the controller. Removing it lets the next case start a new one from
        // the user that setReview() has just stored.
        ControllerRegistry::instance().remove(logic);
    }
}

TEST_F(PeriodicReviewLogicTest, ARefusalOpensTheNoticeWithTheRemark)
{
    setReview(2, QStringLiteral("地址证明已过期"));
    MainLogic* logic = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    // Cleared after the controller is in place, so that the single dialog expected below is the
    // one checkAnnualState() opens.
    navigator.dialogs.clear();
    logic->checkAnnualState();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    // State 2 leads to the notice, where state 1 led to the prompt, and the stored mark travels
    // along in the dialog's argument.
    EXPECT_EQ(navigator.dialogs.first().id, MainLogic::kPeriodicReviewNoticeDialog);
    EXPECT_EQ(navigator.dialogs.first().argument.toMap().value(QStringLiteral("annualMark")).toString(),
              QStringLiteral("地址证明已过期"));
    ControllerRegistry::instance().remove(logic);
}

TEST_F(PeriodicReviewLogicTest, OneClickUpdateReportsSuccessOrToastsTheServersMessage)
{
    setReview(1, QString());
    PeriodicReviewLogic* logic = ControllerRegistry::instance().put(
        std::make_unique<PeriodicReviewLogic>(PeriodicReviewState::Kind::Due, QString()));
    // The fault hits one request: the first update is refused with this message and the second one
    // goes through, so the two calls below cover both outcomes.
    server->injectFault(kOneClickPath,
                        DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("请勿重复提交"), 1});
    logic->oneClickUpdate();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("请勿重复提交")); }));
    // A refusal must leave `updated` false; the same controller is then used for the second
    // attempt.
    EXPECT_FALSE(logic->state().updated);
    logic->oneClickUpdate();
    ASSERT_TRUE(waitUntil([&] { return logic->state().updated; }));
    // Two requests but a single refusal toast: the successful attempt must not repeat the message.
    EXPECT_EQ(server->requestCount(kOneClickPath), 2);
    EXPECT_EQ(overlay.toasts.count(QStringLiteral("请勿重复提交")), 1);
    // Checked after a refusal and a success, so neither may leave the loading overlay up.
    EXPECT_FALSE(overlay.loading);
    // The server counts the review as done: the next sign-in prompts no more.
    EXPECT_EQ(devUser().value(QStringLiteral("annualState")).toInteger(), 0);

    // The site is the configured root page over TLS.
    logic->openDataUpdateSite();
    EXPECT_EQ(platform.opened, QStringList{QString::fromUtf8(BuildConfig::kDataUpdateUrl)});
    EXPECT_EQ(PeriodicReviewLogic::dataUpdateSite().scheme(), QStringLiteral("https"));
    ControllerRegistry::instance().remove(logic);
}

}  // namespace periodic_review_logic_test
}  // namespace
