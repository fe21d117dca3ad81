// The inner transfer controller on a signed-in session against the devserver: the accounts, the
// quote of the chosen (account transferred from, currency) and the replies of an earlier pair, the
// seven checks in order, the request's key order and the preview path.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "pages/withdraw/fund_controls.h"
#include "pages/withdraw/fx_preview_request.h"
#include "pages/withdraw/my_transfer_logic.h"
#include "pages/withdraw/penalty_figures.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/eventbus/pop_events.h"

namespace {
namespace my_transfer_logic_test {

// Drives the controller as the transfer dialog would and checks what comes out: its state, the
// toasts, the navigator's dialogs and the requests that reach the devserver. A test sets an
// account's funds first, then calls open(), chooses currency and accounts, enters an amount and
// presses submit. The sending account and the currency together start the quote, which fills the
// transferable amount and the penalty rate. A rate of 0 then posts directly, while a positive rate
// opens a preview that carries the post. `logic` is borrowed from the registry and must be dropped
// once the controller is gone.
const QString kInterestPath = QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest");
const QString kTransferPath = QStringLiteral("ZadovodAvuVUD/organ/innerTransefer");

class MyTransferLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the demo user must be stored before the session signs in
        // with it.
        StartedAppTest::SetUp();
        SignedInUser::storeDemo();
        signInDemo();
    }
    void TearDown() override
    {
        // The registry is asked again instead of using `logic`, which a test sets to null once its
        // controller has gone. The controller is removed before the base fixture's own teardown.
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<MyTransferLogic>());
        StartedAppTest::TearDown();
    }

    // Puts a fresh controller in place with the trade account signed in (status 1) or not (status
    // 2). When signed in, it returns only after the three accounts have arrived, because pick()
    // indexes that list. A failed ASSERT leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void open(bool signedInToTrade = true)
    {
        // The stored status has to be changed before the controller exists, as the account list
        // depends on it.
        SignedInUser::editTradeAccount([signedInToTrade](DBUserTradeAccount& a) { a.status = signedInToTrade ? 1 : 2; });
        // The dialog itself, which a successful post closes.
        navigator.modalRoutes = 1;
        // The registry takes ownership; only the raw pointer is kept here.
        logic = ControllerRegistry::instance().put(std::make_unique<MyTransferLogic>());
        if (signedInToTrade) {
            ASSERT_TRUE(waitUntil([this] { return logic->state().transferList.size() == 3; }));
        }
    }

    // Picks the account at `row` of the list for one side, as a tap in its pop-up does.
    void pick(bool isOut, int row)
    {
        // The event below carries just the account, so the side it is meant for has to be set
        // first.
        logic->transferClick(isOut);
        // A copy, so the id compared in the wait does not depend on the controller's list.
        const MyTransferListModel account = logic->state().transferList.at(row);
        publish(EventPopTransferResult{account});
        ASSERT_TRUE(waitUntil([&] { return (isOut ? logic->state().outAccountId : logic->state().inAccountId) == account.id; }));
    }

    // Returns at once if a quote is already held. It proves a new one only because choosing
    // another sending account or currency clears the old quote first.
    void waitForQuote()
    {
        ASSERT_TRUE(waitUntil([this] { return logic->state().fxCashModel.has_value(); }));
    }

    // The inner transfer from the first account, with its quote, to the second.
    void chooseFirstToSecond()
    {
        // Index 1 is HKD and index 2 is CNH, as the funds set and the request bodies show.
        logic->getTransferIndex(1);
        ASSERT_NO_FATAL_FAILURE(pick(true, 0));
        ASSERT_NO_FATAL_FAILURE(waitForQuote());
        ASSERT_NO_FATAL_FAILURE(pick(false, 1));
    }

    // Presses submit and returns the last toast of this press, or an empty string if there was
    // none. Old toasts are cleared first so that they cannot be taken for the answer. It does not
    // wait for a server reply, so the toast of a successful post needs its own waitUntil.
    QString submitToast()
    {
        overlay.toasts.clear();
        logic->subMit();
        drainEvents();
        return overlay.toasts.isEmpty() ? QString() : overlay.toasts.last();
    }

    // Compares raw text because a parsed QJsonObject sorts its keys and would hide their order.
    // The body is cut where the session's common keys begin and closed again:
    // {"currency":"CNH","marketNo":…} becomes {"currency":"CNH"}. Without that marker the whole
    // body is returned.
    std::string transferKeys() const
    {
        const QByteArray body = server->lastRequest(kTransferPath).body;
        const qsizetype common = body.indexOf(R"(,"marketNo":)");
        return (common < 0 ? body : body.left(common) + '}').toStdString();
    }

    // Not owned. Null before open() and after the controller has been removed.
    MyTransferLogic* logic = nullptr;
};

TEST_F(MyTransferLogicTest, TheSevenChecksRunInOrderThenTheRequestKeepsItsKeyOrder)
{
    // A rate of 0 lets the last step of this test post without a preview.
    setFunds(*server, {{"account", "88001"}, {"currency", "CNH"}, {"cash", 1234.5}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    // Counting starts here, so the quote queries below can be checked as exact totals.
    server->clearRequests();
    // An amount, a currency and the receiving side do not make up for the side transferred from.
    logic->changeMoneyValue(QStringLiteral("10"));
    logic->getTransferIndex(2);
    EXPECT_EQ(server->requestCount(kInterestPath), 0);
    EXPECT_EQ(logic->state().canTransferMoney, QStringLiteral("--"));
    EXPECT_EQ(submitToast(), QStringLiteral("请选择转出账号"));
    pick(true, 0);
    ASSERT_NO_FATAL_FAILURE(waitForQuote());
    EXPECT_TRUE(server->lastRequest(kInterestPath).body.startsWith(R"({"userid":"88001","currency":"CNH",)"));
    EXPECT_EQ(logic->state().outAccountName, logic->state().transferList.at(0).title());
    EXPECT_EQ(logic->state().canTransferMoney, QStringLiteral("1,234.50"));
    EXPECT_EQ(submitToast(), QStringLiteral("请选择转入账号"));
    pick(false, 0);
    // The receiving side queries nothing.
    EXPECT_EQ(server->requestCount(kInterestPath), 1);
    EXPECT_EQ(submitToast(), QStringLiteral("转入转出账号不能相同"));
    pick(false, 1);
    // Both accounts are now valid and different, so the amount checks are reached.
    logic->changeMoneyValue(QString());
    EXPECT_EQ(submitToast(), QStringLiteral("请输入转账金额"));
    for (const char* zero : {"0", "0.00", "0."}) {
        logic->changeMoneyValue(QString::fromLatin1(zero));
        EXPECT_EQ(submitToast(), QStringLiteral("转账金额不能为0")) << zero;
    }
    // One cent above the quoted 1,234.50.
    logic->changeMoneyValue(QStringLiteral("1234.51"));
    EXPECT_EQ(submitToast(), QStringLiteral("转账金额不能多于参考可转金额"));
    EXPECT_EQ(server->requestCount(kTransferPath), 0);

    // Equal passes, and goes straight out at a rate of 0.
    logic->changeMoneyValue(QStringLiteral("1234.50"));
    logic->changeRemarkValue(QStringLiteral("月底调拨"));
    // The returned toast is ignored: success is reported only after the reply, hence the wait
    // below.
    submitToast();
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("提交成功")); }));
    // The amount goes out as a JSON number, so "1234.50" is sent as 1234.5.
    EXPECT_EQ(transferKeys(), R"({"sourceid":"88001","targetid":"88002","money":1234.5,"mark":"月底调拨","currency":"CNH"})");
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    ASSERT_TRUE(waitUntil([this] { return navigator.closedModalRoutes == 1; }));
    // The dialog has closed and its controller goes with it.
    logic = nullptr;
}

TEST_F(MyTransferLogicTest, OnlyTheReplyOfTheChosenAccountAndCurrencyCounts)
{
    // With 600 ms here against 150 ms for the next account, the reply to the first query arrives
    // after the reply to the second.
    setFunds(*server, {{"account", "88002"}, {"currency", "HKD"}, {"cash", 35200.0}, {"interest", 0.01}, {"delayMs", 600}});
    // Slow enough that the cleared figures can be seen before it.
    setFunds(*server, {{"account", "88003"}, {"currency", "HKD"}, {"cash", 12000.0}, {"interest", 0.0}, {"delayMs", 150}});
    // A dropped reply leaves no trace in the state, so the replies are counted from the console
    // instead.
    ConsoleCapture console;
    ASSERT_NO_FATAL_FAILURE(open());
    logic->getTransferIndex(1);
    ASSERT_NO_FATAL_FAILURE(pick(true, 1));
    // The first query must have reached the server before the account changes; otherwise there
    // might be no late reply to test.
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kInterestPath) == 1; }));
    ASSERT_NO_FATAL_FAILURE(pick(true, 2));
    EXPECT_FALSE(logic->state().fxCashModel.has_value());
    EXPECT_EQ(logic->state().canTransferMoney, QStringLiteral("--"));
    ASSERT_NO_FATAL_FAILURE(waitForQuote());
    EXPECT_EQ(logic->state().canTransferMoney, QStringLiteral("12,000.00"));
    // The first account's reply comes in last and changes nothing.
    ASSERT_TRUE(waitUntil([&] { return console.replies(kInterestPath) == 2; }));
    // Gives the late reply the chance to do its damage before the figures are read again.
    drainEvents();
    EXPECT_EQ(logic->state().canTransferMoney, QStringLiteral("12,000.00"));
    EXPECT_EQ(logic->state().canTransferValue, 12000.0);
    // Account 88002 quotes 0.01, so a rate of 0 also shows that its reply was not used.
    EXPECT_EQ(logic->state().fxCashModel->interest, 0.0);

    // A currency change clears the figures too; a failed query leaves them cleared.
    server->injectFault(kInterestPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                        QStringLiteral("查询失败"), 1});
    logic->getTransferIndex(2);
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("查询失败")); }));
    EXPECT_FALSE(logic->state().fxCashModel.has_value());
    EXPECT_EQ(logic->state().canTransferValue, 0.0);
    // Row 0 differs from the sending row 2, so only the amount can stop the submit.
    pick(false, 0);
    logic->changeMoneyValue(QStringLiteral("1"));
    // The limit was reset to 0, so even an amount of 1 is too much without a quote.
    EXPECT_EQ(submitToast(), QStringLiteral("转账金额不能多于参考可转金额"));
}

TEST_F(MyTransferLogicTest, ARateOpensThePreviewThatPostsTheRequestUnchanged)
{
    setFunds(*server, {{"account", "88003"}, {"currency", "CNH"}, {"cash", 5000.0}, {"interest", 0.05}});
    ASSERT_NO_FATAL_FAILURE(open());
    logic->getTransferIndex(2);
    pick(true, 2);
    ASSERT_NO_FATAL_FAILURE(waitForQuote());
    pick(false, 0);
    logic->changeMoneyValue(QStringLiteral("5000"));
    server->clearRequests();
    // No toast and no post: with a rate above 0, a valid submit only opens the preview.
    EXPECT_EQ(submitToast(), QString());
    EXPECT_EQ(server->requestCount(kTransferPath), 0);
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, QStringLiteral("transfer_fx"));
    const auto preview = navigator.dialogs.first().argument.value<FxPreviewRequest>();
    EXPECT_EQ(preview.currency(), QStringLiteral("CNH"));
    // The whole balance: nothing of the principal is left.
    const auto rows = PenaltyFigures::of(preview.fx.currentCash, preview.amountText, preview.fx.interest);
    // 5,000 × 0.05 = 250 penalty, 5,000 − 250 = 4,750 paid out, and 5,000 − 5,000 = 0 left.
    EXPECT_EQ(rows, (std::array<QString, 5>{"5,000.00", "5,000.00", "250.00", "4,750.00", "0.00"}));
    bool posted = false;
    QObject context;
    // The test stands in for the preview and calls the post it was handed. `posted` and `context`
    // live until the wait has ended.
    preview.submit(&context, [&](const BaseResponse&) { posted = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return posted; }));
    // An empty remark is still sent, as "mark":"".
    EXPECT_EQ(transferKeys(), R"({"sourceid":"88003","targetid":"88001","money":5000,"mark":"","currency":"CNH"})");
    // Closed without posting: the transfer dialog stays.
    ASSERT_TRUE(navigator.answerDialog(QVariant()));
    drainEvents();
    EXPECT_EQ(navigator.closedModalRoutes, 0);
}

TEST_F(MyTransferLogicTest, WithoutTheTradeSignInNoAccountIsListed)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    drainEvents();
    // The list is not even requested, rather than requested and then ignored.
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/organ/queryOrganList")), 0);
    EXPECT_TRUE(logic->state().transferList.isEmpty());
    logic->getTransferIndex(1);
    logic->changeMoneyValue(QStringLiteral("10"));
    EXPECT_EQ(submitToast(), QStringLiteral("请选择转出账号"));
    EXPECT_EQ(MyTransferLogic::popHeight(0), 0);
    // Ten and eleven rows give the same height, so a longer list does not make the pop-up taller.
    EXPECT_EQ(MyTransferLogic::popHeight(10), 300);
    EXPECT_EQ(MyTransferLogic::popHeight(11), 300);
}

TEST_F(MyTransferLogicTest, OnlyAnAmountAboveZeroInWholeCentsUpToTheTransferableGoesOut)
{
    struct Case {
        double cash;
        const char* amount;  // as it stands in the field, typed or pasted
        const char* toast;
    };
    // The order of the checks matters for cash -50 with "-50.00": the amount equals the limit, so
    // only the check for more than zero refuses it.
    const Case cases[] = {
        {1234.5, "-50", "转账金额不能为0"},
        {1234.5, "abc", "转账金额不能为0"},
        {1234.5, "10.005", "金额最多两位小数"},
        {1234.5, "1234.51", "转账金额不能多于参考可转金额"},
        // A negative or no transferable amount lets nothing through.
        {-50, "-50.00", "转账金额不能为0"},
        {-50, "10", "转账金额不能多于参考可转金额"},
        {0, "0.01", "转账金额不能多于参考可转金额"},
    };
    // The rate decides between direct post and preview, so both paths are shown to be closed to a
    // bad amount.
    for (const double interest : {0.0, 0.05}) {
        for (const Case& c : cases) {
            setFunds(*server, {{"account", "88001"}, {"currency", "HKD"}, {"cash", c.cash}, {"interest", interest}});
            ASSERT_NO_FATAL_FAILURE(open());
            ASSERT_NO_FATAL_FAILURE(chooseFirstToSecond());
            // Written straight into the field, so the submit has to judge the raw text itself.
            logic->moneyController()->setText(QString::fromLatin1(c.amount));
            server->clearRequests();
            EXPECT_EQ(submitToast(), QString::fromUtf8(c.toast)) << c.cash << " " << c.amount;
            EXPECT_EQ(server->requestCount(kTransferPath), 0) << c.amount;
            EXPECT_TRUE(navigator.dialogs.isEmpty()) << c.amount;
            // Each case starts from a fresh controller, with no account, amount or quote left
            // over.
            ControllerRegistry::instance().remove(logic);
            logic = nullptr;
        }
    }
}

TEST_F(MyTransferLogicTest, ASecondPressSendsOneTransferAndOpensOnePreview)
{
    setFunds(*server, {{"account", "88001"}, {"currency", "HKD"}, {"cash", 1000.0}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseFirstToSecond());
    logic->changeMoneyValue(QStringLiteral("100"));
    server->clearRequests();
    // Holds the reply back for 400 ms, so the second press falls while the first post is still
    // under way.
    server->injectFault(kTransferPath, DevServer::Fault{DevServer::FaultKind::Delay, {}, {}, 1, 400});
    logic->subMit();
    logic->subMit();
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("提交成功")); }));
    drainEvents();
    EXPECT_EQ(server->requestCount(kTransferPath), 1);
    logic = nullptr;

    // The same double press with a rate: now the open preview, not a running post, has to block
    // the second one.
    setFunds(*server, {{"account", "88001"}, {"currency", "HKD"}, {"cash", 1000.0}, {"interest", 0.05}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseFirstToSecond());
    logic->changeMoneyValue(QStringLiteral("100"));
    logic->subMit();
    logic->subMit();
    EXPECT_EQ(navigator.dialogs.size(), 1);
}

}  // namespace my_transfer_logic_test
}  // namespace
