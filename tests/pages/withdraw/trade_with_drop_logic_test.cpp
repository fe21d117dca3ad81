// The withdrawal controller on a signed-in session against the devserver: the quote of each
// currency and the replies that come back too late, the submit's checks in order, the direct post
// with "money" as text and the preview path whose post sends it as a number.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "pages/withdraw/fund_controls.h"
#include "pages/withdraw/fx_preview_request.h"
#include "pages/withdraw/penalty_figures.h"
#include "pages/withdraw/trade_with_drop_logic.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/eventbus/finance_events.h"

namespace {
namespace trade_with_drop_logic_test {

// Plays the customer's part in the withdrawal dialog and watches the controller's state, toasts,
// dialogs and requests. Funds are set on the devserver first, then open() creates the controller
// and waits for its bank cards. Choosing a currency fetches the quote, with the withdrawable
// amount and the penalty rate that the submit relies on. A rate of 0 posts directly; a positive
// rate hands the post to a preview dialog, whose answer decides whether the withdrawal dialog
// closes. `logic` belongs to the registry, so a test drops the pointer when the controller goes.
const QString kWithdrawInterestPath = QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest");
const QString kCashPath = QStringLiteral("ZadovodAvuVUD/charge/withdrawal");

// Gives each test a signed-in user with an open trade account. The helpers follow the dialog's
// steps: open(), chooseCurrency(), chooseFirstCard(), then submitToast(). Tests about late or
// failing quotes call getCashIndex() directly, because chooseCurrency() waits for a quote to
// arrive.
class TradeWithDropLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        // The user and the trade account have to be stored before the session signs in with them.
        StartedAppTest::SetUp();
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
    }
    void TearDown() override
    {
        // Looked up afresh because `logic` may already be null here; after a successful withdrawal
        // the registry no longer holds the controller.
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<TradeWithDropLogic>());
        StartedAppTest::TearDown();
    }

    // Call setFunds() and any change to the stored account before this. It returns once the bank
    // cards have arrived, which chooseFirstCard() needs because it takes the first of them. A
    // failed ASSERT ends only the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void open()
    {
        // The dialog itself, which a successful post closes.
        navigator.modalRoutes = 1;
        // Ownership passes to the registry and the returned pointer is only borrowed.
        logic = ControllerRegistry::instance().put(std::make_unique<TradeWithDropLogic>());
        ASSERT_TRUE(waitUntil([this] { return !logic->state().cardList.isEmpty(); }));
    }

    // Index 1 is HKD and index 2 is CNH. Choosing a currency clears the previous quote, so the
    // wait ends with the new currency's quote and not with an old one.
    void chooseCurrency(int index)
    {
        logic->getCashIndex(index);
        ASSERT_TRUE(waitUntil([this] { return logic->state().fxCashModel.has_value(); }));
    }

    // Delivers the card as the card pop-up's result event and waits until the controller has taken
    // it.
    void chooseFirstCard()
    {
        publish(EventWithDropResult{logic->state().cardList.first()});
        ASSERT_TRUE(waitUntil([this] { return logic->state().withDropCard.has_value(); }));
    }

    // Returns the last toast caused by this press, or an empty string when the press said nothing,
    // as when it opens a preview. Replies from the server are not waited for, so the outcome of a
    // post has to be awaited separately.
    QString submitToast()
    {
        overlay.toasts.clear();
        logic->tradeSubmitApply();
        drainEvents();
        return overlay.toasts.isEmpty() ? QString() : overlay.toasts.last();
    }

    // The withdrawal's own keys, without the session's common keys that follow them.
    QJsonObject cashBody() const
    {
        // Parsing keeps the type of a value, which tells money sent as text from money sent as a
        // number; the order of the keys has to be checked on the raw body.
        return QJsonDocument::fromJson(server->lastRequest(kCashPath).body).object();
    }
    // The body as sent, because QJsonObject would sort the keys. It is cut before the session's
    // common keys and given its closing brace back; if they are not found, the full body is
    // returned.
    std::string cashKeys() const
    {
        const QByteArray body = server->lastRequest(kCashPath).body;
        const qsizetype common = body.indexOf(R"(,"marketNo":)");
        return (common < 0 ? body : body.left(common) + '}').toStdString();
    }

    // Null until open(), and set back to null when the controller has been removed.
    TradeWithDropLogic* logic = nullptr;
};

TEST_F(TradeWithDropLogicTest, ARateOfZeroPostsAtOnceWithTheMoneyAsText)
{
    setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    // The card list shows the tails; a short card number has none.
    EXPECT_EQ(logic->state().cardList.first().cardNoTail, QStringLiteral("8901"));
    // A tail needs more than four characters; a number of exactly four gives an empty one.
    EXPECT_EQ(TradeWithDropLogic::cardTail(QStringLiteral("1234")), QString());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("10,000.00"));
    logic->moneyChanged(QStringLiteral("1000.5"));
    // Thousands separators are put in while typing, but the decimals stay as typed: "1000.5" is
    // not padded to "1,000.50".
    EXPECT_EQ(logic->controller()->text(), QStringLiteral("1,000.5"));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    server->clearRequests();

    // The result is not used, since success is only known after the server's reply.
    submitToast();
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("提交成功")); }));
    // The separators are removed again for the request, so "1,000.5" in the field is sent as the
    // text "1000.5".
    EXPECT_EQ(cashKeys(), R"({"accountNo":"80012345","money":"1000.5","bankId":601,"currency":"HKD"})");
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    ASSERT_TRUE(waitUntil([this] { return navigator.closedModalRoutes == 1; }));
    // Closing the dialog also removes its controller, so `logic` now dangles and is dropped below.
    EXPECT_EQ(ControllerRegistry::instance().find<TradeWithDropLogic>(), nullptr);
    logic = nullptr;
}

TEST_F(TradeWithDropLogicTest, ARateOpensThePreviewWhosePostSendsTheMoneyAsANumber)
{
    setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", 0.05}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    logic->moneyChanged(QStringLiteral("1000.00"));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    server->clearRequests();

    // Opening the preview is silent, and nothing has been posted yet.
    EXPECT_EQ(submitToast(), QString());
    EXPECT_EQ(server->requestCount(kCashPath), 0);
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, QStringLiteral("cash_fx"));
    const auto preview = navigator.dialogs.first().argument.value<FxPreviewRequest>();
    EXPECT_EQ(preview.currency(), QStringLiteral("HKD"));
    const auto rows = PenaltyFigures::of(preview.fx.currentCash, preview.amountText, preview.fx.interest);
    // 1,000 × 0.05 = 50 penalty and 950 paid out; 10,000 − 1,000 leaves 9,000.
    EXPECT_EQ(rows, (std::array<QString, 5>{"10,000.00", "1,000.00", "50.00", "950.00", "9,000.00"}));

    bool posted = false;
    QObject context;
    // Takes the preview's place and runs the post it was given. The callbacks write to `posted`,
    // so the wait must end before it leaves scope.
    preview.submit(&context, [&](const BaseResponse&) { posted = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return posted; }));
    // As a number the typed "1000.00" loses its decimals and is sent as 1000; the direct post
    // would have kept the text.
    EXPECT_EQ(cashKeys(), R"({"accountNo":"80012345","money":1000,"bankId":601,"currency":"HKD"})");
    EXPECT_TRUE(cashBody().value(QStringLiteral("money")).isDouble());
    // The preview answers once it has posted; the withdrawal dialog then goes too.
    ASSERT_TRUE(navigator.answerDialog(true));
    ASSERT_TRUE(waitUntil([this] { return navigator.closedModalRoutes == 1; }));
    logic = nullptr;
}

TEST_F(TradeWithDropLogicTest, TheChecksRunInTheirOrder)
{
    // The limit of 2,500.50 has a trailing zero, which matters for the text that is posted at the
    // end.
    setFunds(*server, {{"currency", "HKD"}, {"cash", 2500.5}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    server->clearRequests();
    // Before a currency: "0.00", which "全部" copies, and the currency check comes first.
    EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("0.00"));
    logic->withdrawAll();
    EXPECT_EQ(logic->controller()->text(), QStringLiteral("0.00"));
    // "0.00" would also fail the amount check, so this toast shows which of the two runs first.
    EXPECT_EQ(submitToast(), QStringLiteral("请选择提现币种!"));

    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    logic->moneyChanged(QString());
    EXPECT_EQ(submitToast(), QStringLiteral("请输入提现金额"));
    for (const char* zero : {"0", "0.00", "0."}) {
        logic->moneyChanged(QString::fromLatin1(zero));
        EXPECT_EQ(submitToast(), QStringLiteral("提现金额需大于0!")) << zero;
    }
    // One cent above the limit.
    logic->moneyChanged(QStringLiteral("2500.51"));
    EXPECT_EQ(submitToast(), QStringLiteral("需小于当前可提现金额!"));
    // "全部" puts the limit itself in: equal passes the amount check and stops at the card.
    logic->withdrawAll();
    EXPECT_EQ(logic->controller()->text(), QStringLiteral("2,500.50"));
    EXPECT_EQ(submitToast(), QStringLiteral("请选择银行卡"));
    // The refusals up to here sent nothing, so the count of 1 below belongs to the one complete
    // submit.
    EXPECT_EQ(server->requestCount(kCashPath), 0);

    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    submitToast();
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("提交成功")); }));
    EXPECT_EQ(server->requestCount(kCashPath), 1);
    // Sent as text, the amount keeps its last zero and loses only the separator: "2,500.50"
    // becomes "2500.50".
    EXPECT_EQ(cashBody().value(QStringLiteral("money")).toString(), QStringLiteral("2500.50"));
}

TEST_F(TradeWithDropLogicTest, AnEarlierCurrencysLateReplyIsDropped)
{
    // HKD answers 600 ms late while CNH is not delayed, so the replies come in the opposite order
    // to the queries.
    setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", 0.05}, {"delayMs", 600}});
    setFunds(*server, {{"currency", "CNH"}, {"cash", 300.0}, {"interest", 0.0}});
    ConsoleCapture console;
    ASSERT_NO_FATAL_FAILURE(open());
    // The baseline is taken before the first choice; the two queries below must add exactly two
    // replies.
    const int replies = console.replies(kWithdrawInterestPath);
    logic->getCashIndex(1);
    // Without this wait the currency could change before the HKD query was on its way, and no late
    // reply would follow.
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kWithdrawInterestPath) == 1; }));
    logic->getCashIndex(2);
    // Until the new currency's reply, nothing of another currency stands.
    EXPECT_FALSE(logic->state().fxCashModel.has_value());
    EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("0.00"));
    ASSERT_TRUE(waitUntil([this] { return logic->state().fxCashModel.has_value(); }));
    EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("300.00"));
    // The HKD reply arrives after CNH's and changes nothing.
    ASSERT_TRUE(waitUntil([&] { return console.replies(kWithdrawInterestPath) == replies + 2; }));
    drainEvents();
    EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("300.00"));
    EXPECT_EQ(logic->state().fxCashModel->interest, 0.0);
    // 300.01 is over the CNH limit but far below the 10,000 of HKD, so it would pass if the late
    // reply had replaced the limit.
    logic->moneyChanged(QStringLiteral("300.01"));
    EXPECT_EQ(submitToast(), QStringLiteral("需小于当前可提现金额!"));
}

TEST_F(TradeWithDropLogicTest, AFailedQueryLeavesTheFiguresClearedAndPostsNothing)
{
    setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    logic->moneyChanged(QStringLiteral("100"));
    server->injectFault(kWithdrawInterestPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                        QStringLiteral("查询失败"), 1});
    overlay.toasts.clear();
    // Leaves a working HKD quote for a currency whose query fails. Card and amount stay valid, so
    // only the missing quote can stop the submit.
    logic->getCashIndex(2);
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("查询失败")); }));
    EXPECT_FALSE(logic->state().fxCashModel.has_value());
    EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("0.00"));
    // The amount typed stays; the HKD limit no longer lets it through.
    EXPECT_EQ(logic->controller()->text(), QStringLiteral("100"));
    server->clearRequests();
    // With the limit back at 0, an amount of 100 counts as too much.
    EXPECT_EQ(submitToast(), QStringLiteral("需小于当前可提现金额!"));
    EXPECT_EQ(server->requestCount(kCashPath), 0);
}

TEST_F(TradeWithDropLogicTest, WithoutAStoredAccountNumberTheKeyIsLeftOutAndARefusalKeepsEverything)
{
    // Has to happen before open(), so that the controller works with the account that has no
    // number.
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.accountNo.clear(); });
    setFunds(*server, {{"currency", "CNH"}, {"cash", 500.0}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(2));
    logic->moneyChanged(QStringLiteral("20"));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    submitToast();
    // The server refuses a withdrawal without the account; the dialog stays as it was.
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("交易账户不存在")); }));
    // The key is missing altogether, not sent as an empty text.
    EXPECT_EQ(cashKeys(), R"({"money":"20","bankId":601,"currency":"CNH"})");
    // Lets pending work finish first; otherwise a dialog that closes a moment later would go
    // unnoticed.
    drainEvents();
    EXPECT_EQ(navigator.closedModalRoutes, 0);
    EXPECT_EQ(logic->controller()->text(), QStringLiteral("20"));
    EXPECT_EQ(logic->state().cashIndex, 2);
    EXPECT_TRUE(logic->state().withDropCard.has_value());
}

TEST_F(TradeWithDropLogicTest, OnlyAnAmountAboveZeroInWholeCentsUpToTheWithdrawableGoesOut)
{
    struct Case {
        double cash;         // the withdrawable amount the server quotes
        const char* amount;  // as it stands in the field (typed, pasted or put in by "全部")
        const char* toast;
    };
    const Case cases[] = {
        {2500.5, "-50", "提现金额需大于0!"},
        {2500.5, "abc", "提现金额需大于0!"},
        {2500.5, "1e3", "提现金额需大于0!"},
        {2500.5, "10.005", "金额最多两位小数"},
        {2500.5, "2500.51", "需小于当前可提现金额!"},
        {2500.5, "99999999999999999999999", "需小于当前可提现金额!"},
        // Nothing withdrawable, or a negative amount that "全部" would copy: no amount passes.
        {0, "0.01", "需小于当前可提现金额!"},
        {-50, "-50.00", "提现金额需大于0!"},
        {-50, "10", "需小于当前可提现金额!"},
    };
    // With a penalty rate the preview would open and post whatever passed.
    for (const double interest : {0.0, 0.05}) {
        // Currency, quote and card are valid in each round, which leaves the amount as the only
        // reason for a refusal.
        for (const Case& c : cases) {
            setFunds(*server, {{"currency", "HKD"}, {"cash", c.cash}, {"interest", interest}});
            ASSERT_NO_FATAL_FAILURE(open());
            ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
            ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
            // Set directly in the field, as moneyChanged() would reformat the text.
            logic->controller()->setText(QString::fromLatin1(c.amount));
            server->clearRequests();
            EXPECT_EQ(submitToast(), QString::fromUtf8(c.toast)) << c.cash << " " << c.amount;
            EXPECT_EQ(server->requestCount(kCashPath), 0) << c.amount;
            EXPECT_TRUE(navigator.dialogs.isEmpty()) << c.amount;
            // The registry owns the controller, so it is removed there; the next round's open()
            // then starts from an empty form.
            ControllerRegistry::instance().remove(logic);
            logic = nullptr;
        }
    }
    // "全部" over a negative withdrawable amount is refused too.
    setFunds(*server, {{"currency", "HKD"}, {"cash", -50.0}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    logic->withdrawAll();
    // The negative amount is copied unchanged, so the refusal has to come from the submit itself.
    EXPECT_EQ(logic->controller()->text(), QStringLiteral("-50.00"));
    EXPECT_EQ(submitToast(), QStringLiteral("提现金额需大于0!"));
    EXPECT_EQ(server->requestCount(kCashPath), 0);
}

TEST_F(TradeWithDropLogicTest, ASecondPressWhileTheFirstIsOnItsWaySendsNothing)
{
    setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", 0.0}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    logic->moneyChanged(QStringLiteral("100"));
    server->clearRequests();
    // The reply is held back for 400 ms to keep the first post open while the second press comes.
    server->injectFault(kCashPath, DevServer::Fault{DevServer::FaultKind::Delay, {}, {}, 1, 400});
    logic->tradeSubmitApply();
    logic->tradeSubmitApply();
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("提交成功")); }));
    // A second request that had only been queued would get out here and be counted.
    drainEvents();
    EXPECT_EQ(server->requestCount(kCashPath), 1);
    logic = nullptr;
}

TEST_F(TradeWithDropLogicTest, ASecondPressWhileThePreviewIsOpenOpensNoOther)
{
    setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", 0.05}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    logic->moneyChanged(QStringLiteral("100"));
    logic->tradeSubmitApply();
    // Nothing has been posted at this point, so a guard that only looked at running posts would
    // let this press through.
    logic->tradeSubmitApply();
    EXPECT_EQ(navigator.dialogs.size(), 1);
    // Closed without posting, the preview lets the dialog submit again.
    ASSERT_TRUE(navigator.answerDialog(false));
    drainEvents();
    logic->tradeSubmitApply();
    // The list still holds the preview that was answered, so 2 means that exactly one new preview
    // opened.
    EXPECT_EQ(navigator.dialogs.size(), 2);
}

TEST_F(TradeWithDropLogicTest, AHalfCentBalanceReadsTheSameInTheDialogAndThePreview)
{
    setFunds(*server, {{"currency", "HKD"}, {"cash", 1.005}, {"interest", 0.05}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
    ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
    EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("1.00"));
    logic->withdrawAll();
    // "1.00" must not exceed the limit and must have at most two decimals; an empty toast shows
    // that both hold for a balance quoted as 1.005.
    EXPECT_EQ(submitToast(), QString());
    ASSERT_EQ(navigator.dialogs.size(), 1);
    const auto preview = navigator.dialogs.first().argument.value<FxPreviewRequest>();
    const auto rows = PenaltyFigures::of(preview.fx.currentCash, preview.amountText, preview.fx.interest);
    // The whole balance leaves nothing behind.
    EXPECT_EQ(rows, (std::array<QString, 5>{"1.00", "1.00", "0.05", "0.95", "0.00"}));
}

// The server refuses an amount it no longer has (the account changed since the dialog asked): the
// dialog tells the customer what it can take now, whether the post went at once or through the
// preview, and "全部" then puts that in.
TEST_F(TradeWithDropLogicTest, ARefusalTellsTheAmountTheServerCanTakeNow)
{
    // A rate of 0 takes the direct post and 0.05 takes the preview; both must end with the same
    // updated amount.
    for (const double interest : {0.0, 0.05}) {
        SCOPED_TRACE(interest);
        setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", interest}});
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(chooseCurrency(1));
        ASSERT_NO_FATAL_FAILURE(chooseFirstCard());
        logic->withdrawAll();
        // The balance falls after the quote. The dialog still holds 10,000.00, so its own checks
        // pass and the refusal has to come from the server.
        setFunds(*server, {{"currency", "HKD"}, {"cash", 8000.0}});
        // Toasts of the previous round would otherwise satisfy the waits below at once.
        overlay.toasts.clear();
        logic->tradeSubmitApply();
        if (interest > 0) {
            ASSERT_EQ(navigator.dialogs.size(), 1);
            QObject context;
            bool refused = false;
            // Only the failure callback is given. It compares the message, so another kind of
            // failure does not count as this refusal.
            navigator.dialogs.first().argument.value<FxPreviewRequest>().submit(
                &context, {}, [&](const BaseResponse& failure) { refused = failure.msg == QStringLiteral("可提现金额不足"); });
            ASSERT_TRUE(waitUntil([&] { return refused; }));
            // A false answer closes the preview without a withdrawal, so the dialog below it stays
            // open.
            ASSERT_TRUE(navigator.answerDialog(false));
        } else {
            ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("可提现金额不足")); }));
        }
        ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("可提现金额已更新为 8,000.00 HKD")); }));
        EXPECT_EQ(logic->state().canWithDropMoney, QStringLiteral("8,000.00"));
        logic->withdrawAll();
        // The field still held the old amount until "全部" was pressed again; the new limit replaces
        // it.
        EXPECT_EQ(logic->controller()->text(), QStringLiteral("8,000.00"));
        EXPECT_EQ(navigator.closedModalRoutes, 0);
        ControllerRegistry::instance().remove(logic);
        logic = nullptr;
        // The check for exactly one preview counts this list, so a round must not leave its
        // dialogs behind.
        navigator.dialogs.clear();
    }
}

}  // namespace trade_with_drop_logic_test
}  // namespace
