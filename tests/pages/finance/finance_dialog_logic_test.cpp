// The controllers of the contract dialogs against the devserver: the ratio change, the expiry
// method and the signing of an early termination, with the bodies they send.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "pages/finance/contract_change_logic.h"
#include "pages/finance/finance_ahead_over_logic.h"
#include "pages/finance/finance_expire_way_logic.h"
#include "pages/finance/finance_letter_data.h"
#include "pages/finance/finance_record_logic.h"
#include "services/api/mine_api.h"
#include "support/signed_in_user.h"
#include "utils/eventbus/finance_events.h"
#include "utils/eventbus/settings_events.h"

namespace {
namespace finance_dialog_logic_test {

// Drives three dialog controllers directly, with no widgets, and checks both what they keep in
// their state and what the server received. A test puts a controller in the registry, calls it as
// the dialog would, then waits on its state, the toasts or a count of requests, because replies
// arrive through the event loop. Refusals and delayed replies come from faults injected per path
// before the call they should hit. Toasts, dialogs and request counts add up over a whole test, so
// later expectations depend on the steps before them. The last two tests cover an API call made
// without a controller, and the formatting of the letter's figures.
const QString kRatePath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/changeContractRate");
const QString kRenewalPath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/renewalLevelRecord");
const QString kSignPath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/confirmSignLevelRecord");

// The registry owns the controllers; the raw pointers that put() hands to the tests stay usable
// only until remove() or clear().
class FinanceDialogLogicTest : public SignedInDevServerTest {
protected:
    void TearDown() override
    {
        // Controllers go before the base class takes down its own setup, so none of them outlives
        // the session and server it was working with.
        ControllerRegistry::instance().clear();
        SignedInDevServerTest::TearDown();
    }
    // Counts RefreshFinanceRecord while the test runs.
    void listenForRefresh()
    {
        // The subscription is kept in a member so that it lasts beyond this method. A test has to
        // call this before the action that publishes, or the event goes uncounted.
        m_refresh = ::subscribe<RefreshFinanceRecord>(&m_context, [this](const RefreshFinanceRecord&) { ++refreshes; });
    }
    // Makes the next request to the path come back refused with this message. The closing 1 spends
    // the fault on a single request, which is why the retry in each test gets the normal reply.
    static void fail(DevServer& server, const QString& path, const char* msg)
    {
        server.injectFault(path, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"), QString::fromUtf8(msg), 1});
    }

    // Stays 0 in a test that never calls listenForRefresh().
    int refreshes = 0;

private:
    QObject m_context;
    EventSubscription m_refresh;
};

TEST_F(FinanceDialogLogicTest, RatioChangeSendsTheContentAfterItsConfirmation)
{
    listenForRefresh();
    auto* logic = ControllerRegistry::instance().put(std::make_unique<ContractChangeLogic>(7004, QStringLiteral("1:2")));
    // The ratios are loaded asynchronously; the test goes on only when the list has arrived.
    ASSERT_TRUE(waitUntil([logic] { return !logic->state().levelRateList.isEmpty(); }));
    logic->getPortConfirm();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请先选择融资比例")});
    EXPECT_TRUE(navigator.dialogs.isEmpty());

    publish(EventFinancePortResult{QStringLiteral("1:1")});
    drainEvents();
    EXPECT_EQ(logic->state().warnLineStr, QStringLiteral("140%"));
    EXPECT_EQ(logic->state().closeLineStr, QStringLiteral("120%"));
    // Choosing 1:3 after 1:1 must empty both lines; 140% and 120% left standing would belong to
    // the ratio given up.
    publish(EventFinancePortResult{QStringLiteral("1:3")});
    drainEvents();
    EXPECT_TRUE(logic->state().warnLineStr.isEmpty());
    EXPECT_TRUE(logic->state().closeLineStr.isEmpty());

    // The confirmation closes without "确定": nothing is sent.
    logic->getPortConfirm();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs[0].id, ContractChangeLogic::kConfirmDialog);
    // An invalid QVariant stands for a dialog closed without an answer, while true stands for
    // "确定".
    navigator.answerDialog(QVariant());
    drainEvents();
    EXPECT_EQ(server->requestCount(kRatePath), 0);

    // A refused change keeps the dialog and its choice; the next "确定" goes through.
    fail(*server, kRatePath, "变更失败");
    logic->getPortConfirm();
    navigator.answerDialog(true);
    // Two toasts: the earlier demand to choose a ratio and this refusal. The dismissed
    // confirmation must have added none.
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.size() == 2; }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("变更失败"));
    EXPECT_FALSE(logic->state().finished);
    logic->getPortConfirm();
    navigator.answerDialog(true);
    ASSERT_TRUE(waitUntil([&] { return logic->state().finished; }));
    EXPECT_TRUE(server->lastRequest(kRatePath).body.startsWith(R"({"rate":"1:3",)"));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("融资比例变更申请成功"));
    ASSERT_TRUE(waitUntil([&] { return refreshes == 1; }));
}

TEST_F(FinanceDialogLogicTest, RatioChangeConfirmedTwiceSendsOnce)
{
    auto* logic = ControllerRegistry::instance().put(std::make_unique<ContractChangeLogic>(7004, QStringLiteral("1:2")));
    ASSERT_TRUE(waitUntil([logic] { return !logic->state().levelRateList.isEmpty(); }));
    publish(EventFinancePortResult{QStringLiteral("1:3")});
    drainEvents();
    server->injectFault(kRatePath, DevServer::Fault{DevServer::FaultKind::Hold, {}, {}, 1});
    // Two confirmations answered "确定" before the first change has its reply.
    logic->getPortConfirm();
    // Both dialogs are opened before either is answered, so the repeat has to be caught when the
    // change is sent, not when the confirmation opens.
    logic->getPortConfirm();
    navigator.answerDialog(true);
    navigator.answerDialog(true);
    // The release must wait until the server holds the request; released earlier, there would be
    // nothing to let go.
    ASSERT_TRUE(waitUntil([&] { return server->heldCount(kRatePath) == 1; }));
    server->releaseHeld(kRatePath);
    ASSERT_TRUE(waitUntil([logic] { return logic->state().finished; }));
    drainEvents();
    // Answered after both confirmations went: the only change the server read.
    EXPECT_EQ(server->requestCount(kRatePath), 1);
    // The second confirmation is told why nothing more happens.
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("相同的请求正在处理中，请等待其结果"),
                                           QStringLiteral("融资比例变更申请成功")}));
}

TEST_F(FinanceDialogLogicTest, ExpiryMethodSendsTheShownValue)
{
    struct Case {
        int renewalType;
        std::vector<int> taps;
        int sent;
    };
    // Starting value, taps, value sent. Without a tap the starting value goes out; otherwise the
    // last tap wins, so {2, {1, 2}, 2} starts at 2, moves to 1 and sends 2.
    const Case cases[] = {{2, {}, 2}, {1, {}, 1}, {1, {2}, 2}, {2, {1, 2}, 2}, {2, {1}, 1}};
    for (const Case& c : cases) {
        auto* logic = ControllerRegistry::instance().put(std::make_unique<FinanceExpireWayLogic>(7004, c.renewalType));
        for (int tap : c.taps)
            logic->getChange(tap);
        logic->renewalLevelRecord();
        // The values sent are 1 or 2, which leaves 0 to mean that nothing has been saved yet.
        ASSERT_TRUE(waitUntil([logic] { return logic->state().savedValue != 0; }));
        EXPECT_EQ(logic->state().savedValue, c.sent);
        EXPECT_TRUE(server->lastRequest(kRenewalPath).body.startsWith(QStringLiteral(R"({"id":7004,"types":%1,)").arg(c.sent).toUtf8()));
        // Each row gets a fresh controller, so a savedValue left by the row before cannot end the
        // wait early.
        ControllerRegistry::instance().remove(logic);
    }
    EXPECT_EQ(overlay.toasts.count(QStringLiteral("修改到期方式成功")), 5);

    // A refusal keeps the choice; the second "确定" sends the same value again.
    auto* logic = ControllerRegistry::instance().put(std::make_unique<FinanceExpireWayLogic>(7004, 1));
    logic->getChange(2);
    fail(*server, kRenewalPath, "修改失败");
    logic->renewalLevelRecord();
    // Reading last() needs a non-empty list; the five successes above see to that.
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.last() == QStringLiteral("修改失败"); }));
    EXPECT_EQ(logic->state().savedValue, 0);
    logic->renewalLevelRecord();
    ASSERT_TRUE(waitUntil([logic] { return logic->state().savedValue == 2; }));
    // Five rows, the refused request and its repeat make 7, as the server counts refused requests
    // too.
    EXPECT_EQ(server->requestCount(kRenewalPath), 7);
}

TEST_F(FinanceDialogLogicTest, SigningIsRefusedUntilTheLetterIsAccepted)
{
    listenForRefresh();
    auto* logic = ControllerRegistry::instance().put(std::make_unique<FinanceAheadOverLogic>(7007));
    logic->confirmSignLevelRecord();
    // This tick stays set until getProtocolTwo(false) near the end, so the first signing that goes
    // out carries "defaultDraw" 1.
    logic->getProtocolTwo(true);
    logic->confirmSignLevelRecord();
    logic->getProtocolOne(true);
    logic->getProtocolOne(false);
    logic->confirmSignLevelRecord();
    drainEvents();
    // One toast for each attempt: nothing ticked, only the second box ticked, and the first box
    // ticked and then cleared.
    EXPECT_EQ(overlay.toasts, QStringList(3, QStringLiteral("请确认融资提前终止书")));
    EXPECT_EQ(server->requestCount(kSignPath), 0);

    // The letter opens with the figures; opening it ticks nothing.
    logic->signLevelRecordDetail();
    ASSERT_TRUE(waitUntil([&] { return navigator.dialogs.size() == 1; }));
    EXPECT_EQ(navigator.dialogs[0].id, FinanceRecordLogic::kOverConfirmDialog);
    // The figure travels without separators; grouping is left to the display.
    EXPECT_EQ(navigator.dialogs[0].argument.toMap().value(QStringLiteral("drawTotal")).toString(), QStringLiteral("399000.00"));  // 400,000 less 0.25 %
    EXPECT_TRUE(navigator.dialogs[0].argument.toMap().value(QStringLiteral("keepOnOutsideTap")).toBool());
    EXPECT_FALSE(logic->state().protocolOne);

    // Withdrawal ticked and not: "defaultDraw" 1 and 2; a refusal keeps the ticks.
    logic->getProtocolOne(true);
    fail(*server, kSignPath, "签署失败");
    logic->confirmSignLevelRecord();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.last() == QStringLiteral("签署失败"); }))
        << overlay.toasts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(server->lastRequest(kSignPath).body.startsWith(R"({"applyId":7007,"defaultDraw":1,)"));
    EXPECT_TRUE(logic->state().protocolOne && logic->state().protocolTwo);
    logic->getProtocolTwo(false);
    logic->confirmSignLevelRecord();
    ASSERT_TRUE(waitUntil([logic] { return logic->state().finished; }));
    EXPECT_TRUE(server->lastRequest(kSignPath).body.startsWith(R"({"applyId":7007,"defaultDraw":2,)"));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("已确认融资终止"));
    ASSERT_TRUE(waitUntil([&] { return refreshes == 1; }));
}

TEST_F(FinanceDialogLogicTest, NoRemindHoldsForTheNextSignIn)
{
    DevAccounts::User* user = DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail);
    // Set to 1 first, so that the 0 read below can only come from the call.
    user->expireRemind = 1;
    QObject context;
    std::optional<BaseResponse> ok;
    // No failure handler is given: a refused call leaves `ok` empty and the wait runs out.
    MineApi::financeNoRemind(&context, {{QStringLiteral("id"), 7004}}, [&](const BaseResponse& r) { ok = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_EQ(user->expireRemind, 0);
}

TEST(FinanceLetterData, FiguresAreWrittenWithTwoDecimalsAndGroupedForShow)
{
    // A number and the same number as text give one result, null counts as zero, and text that is
    // no number passes through unchanged.
    const std::pair<QJsonValue, const char*> figures[] = {
        {1234567.5, "1,234,567.50"}, {QStringLiteral("1234567.5"), "1,234,567.50"}, {0, "0.00"},
        {-12.5, "-12.50"}, {QStringLiteral("n/a"), "n/a"}, {QJsonValue(), "0.00"}};
    for (const auto& [value, shown] : figures)
        EXPECT_EQ(AppTool::formatMoney(FinanceLetterData::twoDecimals(value)), QString::fromUtf8(shown)) << shown;
    // Only the amount is rewritten, from 1234567.5 to "1234567.50" and still ungrouped; the date
    // stays as it came.
    const QVariantMap letter = FinanceLetterData::fromData(QJsonObject{{"realName", "陈小明"}, {"stopDate", "2026-03-10"},
                                                                       {"penaltyInterest", 1234567.5}});
    EXPECT_EQ(letter.value(QStringLiteral("stopDate")).toString(), QStringLiteral("2026-03-10"));
    EXPECT_EQ(letter.value(QStringLiteral("penaltyInterest")).toString(), QStringLiteral("1234567.50"));
}

}  // namespace finance_dialog_logic_test
}  // namespace
