// The e-mail code checks of card changes against the devserver: the code button's countdown on
// a clock of the test's own, the address read at each opening, and the save and delete bodies.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonDocument>

#include "common/text_editing_controller.h"
#include "pages/bank_card/bank_card_fixture.h"
#include "pages/bank_card/email_vef_logic.h"
#include "pages/bank_card/my_email_code_logic.h"
#include "support/manual_ticker.h"
#include "utils/database/db_manager.h"

namespace {
namespace card_email_code_logic_test {

// Tests the two code-check controllers, EmailVefLogic for deletes and MyEmailCodeLogic for saves,
// through their common type CardEmailCodeLogic. openDelete() and openSave() give each controller
// its own ManualTicker and keep that ticker's log in clock, so a test moves time with
// ManualTicker::advance() instead of waiting. A delete takes its card from the tab's selection, so
// the tab must be open before one is submitted; a save brings its whole request along. The usual
// path is to ask for a code, put it into the controller, submit, and then look at the request
// body, the toasts and the list.
class CardEmailCodeLogicTest : public BankCardTest {
protected:
    // A delete check on the tab's selection, on the test's clock.
    EmailVefLogic* openDelete()
    {
        auto ticker = std::make_unique<ManualTicker>();
        // The log is taken before the ticker is moved into the controller; afterwards the local
        // pointer is null.
        clock = ticker->log;
        return ControllerRegistry::instance().put(std::make_unique<EmailVefLogic>(std::move(ticker)));
    }

    // The request's type selects the kind of save: ReqAddOrganBankCard goes to kOrganSavePath,
    // ReqAddBankCard to kSavePath.
    template <class Request>
    MyEmailCodeLogic* openSave(const Request& request, bool isModify)
    {
        auto ticker = std::make_unique<ManualTicker>();
        clock = ticker->log;
        return ControllerRegistry::instance().put(std::make_unique<MyEmailCodeLogic>(request, isModify, std::move(ticker)));
    }

    // Asks for a code and waits for the answer; the code the devserver mailed.
    QString askCode(CardEmailCodeLogic* logic)
    {
        // Counted before the press, so that requests from earlier steps don't satisfy the wait. A
        // press the controller refuses sends nothing and would run into the timeout, so tests of a
        // blocked button call sendEmailCode() directly.
        const int before = server->requestCount(kCodePath);
        logic->sendEmailCode();
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(kCodePath) > before && !overlay.loading; }));
        drainEvents();
        return AccountSeed::of(*server).lastEmailCode();
    }

    void submitAndWait(CardEmailCodeLogic* logic, const QString& path)
    {
        // Meant for submits that reach the server. A blank code is answered by a toast alone, the
        // count never grows, and such tests call submit() themselves.
        const int before = server->requestCount(path);
        logic->submit();
        // A higher count only says that the request arrived; the end of loading says that the
        // reply was handled.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(path) > before && !overlay.loading; }));
        drainEvents();
    }

    // The log of the ticker in the controller opened last. It is shared, so it stays readable
    // although the controller owns the ticker, and the next opening replaces it.
    std::shared_ptr<ManualTicker::Log> clock;
};

TEST_F(CardEmailCodeLogicTest, TheButtonCountsDownFromASuccessfulRequest)
{
    storeUser(0);
    EmailVefLogic* logic = openDelete();
    // Held by reference, so every check below sees the state of that moment.
    const CardEmailCodeState& s = logic->state();
    EXPECT_EQ(s.sendString, QStringLiteral("获取验证码"));
    EXPECT_TRUE(s.codeButtonActive());
    askCode(logic);
    EXPECT_TRUE(server->lastRequest(kCodePath).body.startsWith(R"({"email":"demo@orbadesk.test","type":"2")"));
    // No count until the clock beats; the reply only starts it.
    EXPECT_TRUE(clock->active);
    EXPECT_EQ(clock->intervalMs, 1000);
    EXPECT_EQ(s.countdownTime, 60);

    // The first beat takes the count from 60 to 59 and blocks the button.
    ManualTicker::advance(clock);
    EXPECT_EQ(s.sendString, QStringLiteral("59S"));
    EXPECT_FALSE(s.isCanSend);
    EXPECT_FALSE(s.codeButtonActive());
    // Presses during the count send nothing.
    const int requests = server->requestCount(kCodePath);
    // Called on the controller directly, past the button, so the refusal has to come from the
    // controller itself.
    logic->sendEmailCode();
    drainEvents();
    EXPECT_EQ(server->requestCount(kCodePath), requests);

    // With these 59 beats the count goes from 59 to 0, which is still shown and still blocks; the
    // 61st beat in all restores the label and the 60.
    ManualTicker::advance(clock, 59);
    EXPECT_EQ(s.sendString, QStringLiteral("0S"));
    EXPECT_FALSE(s.isCanSend);
    ManualTicker::advance(clock);
    EXPECT_EQ(s.sendString, QStringLiteral("获取验证码"));
    EXPECT_TRUE(s.isCanSend);
    EXPECT_EQ(s.countdownTime, 60);
    EXPECT_FALSE(clock->active);
    EXPECT_TRUE(s.codeButtonActive());
}

TEST_F(CardEmailCodeLogicTest, AFailedCodeRequestToastsAndStartsNoCount)
{
    storeUser(0);
    EmailVefLogic* logic = openDelete();
    server->injectFault(kCodePath, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("发送太频繁")});
    askCode(logic);
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("发送太频繁")});
    // Without a count the button stays usable, so the user can ask again at once.
    EXPECT_FALSE(clock->active);
    EXPECT_TRUE(logic->state().codeButtonActive());
}

TEST_F(CardEmailCodeLogicTest, TheButtonStaysInactiveWithoutAValidAddress)
{
    storeUser(0);
    for (const char* stored : {"", "not-an-address"}) {
        // The stored user is read whole and only the mail replaced, so the other fields go back
        // unchanged.
        DBUser user = DBManager::getInstance().getUser();
        user.mail = QString::fromLatin1(stored);
        ASSERT_GT(DBManager::getInstance().saveUserByDBUser(user), 0);
        EmailVefLogic* logic = openDelete();
        EXPECT_FALSE(logic->state().codeButtonActive()) << stored;
        logic->sendEmailCode();
        drainEvents();
        // The requests are not cleared between the rounds, so this zero covers both addresses.
        EXPECT_EQ(server->requestCount(kCodePath), 0) << stored;
        // Each round needs a fresh controller, because the address is read when it opens.
        ControllerRegistry::instance().remove(logic);
    }
}

TEST_F(CardEmailCodeLogicTest, EachOpeningReadsTheAddressOfThatMoment)
{
    storeUser(0);
    EmailVefLogic* first = openDelete();
    EXPECT_EQ(first->state().email, DevAccounts::kDemoMail);
    // The address meant for display is masked: its beginning must not appear in plain text.
    EXPECT_FALSE(first->state().showEmail.contains(QStringLiteral("demo@")));
    ControllerRegistry::instance().remove(first);

    DBUser user = DBManager::getInstance().getUser();
    user.mail = QStringLiteral("new.box@orbadesk.test");
    ASSERT_GT(DBManager::getInstance().saveUserByDBUser(user), 0);
    // The second opening is the save check, so the rule is seen for both kinds; the request's
    // content plays no part here, hence an empty one.
    MyEmailCodeLogic* second = openSave(ReqAddOrganBankCard{}, false);
    EXPECT_EQ(second->state().email, QStringLiteral("new.box@orbadesk.test"));
}

TEST_F(CardEmailCodeLogicTest, DeleteSendsTheSelectedIdAndTheCodeAsTyped)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->clickBankIndex(1);
    EmailVefLogic* logic = openDelete();

    // Nothing typed, or only spaces: a toast and no request.
    for (const char* blank : {"", "   "}) {
        overlay.toasts.clear();
        logic->codeController()->setText(QString::fromLatin1(blank));
        // Submitted without submitAndWait(), because a blank code sends no request to wait for.
        logic->submit();
        EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请输入验证码")}) << blank;
    }
    drainEvents();
    EXPECT_EQ(server->requestCount(kDeletePath), 0);

    // A wrong code: the server's word, the dialog stays with its code.
    overlay.toasts.clear();
    logic->changeSendCode(QStringLiteral("000000x"));
    ASSERT_NO_FATAL_FAILURE(submitAndWait(logic, kDeletePath));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("验证码错误")});
    // A refused code changes nothing here: the dialog stays open, the typed code is kept and all
    // three cards remain.
    EXPECT_EQ(navigator.closedModalRoutes, 0);
    EXPECT_EQ(logic->state().sendCode, QStringLiteral("000000x"));
    EXPECT_EQ(list->state().cardCount(), 3);

    // Surrounding spaces go as typed; the devserver refuses them, so the body shows them.
    const QString code = askCode(logic);
    logic->changeSendCode(QLatin1Char(' ') + code);
    ASSERT_NO_FATAL_FAILURE(submitAndWait(logic, kDeletePath));
    // Row 1 is card 602, and the space in front of the code must still be inside the quotes. Only
    // the start of the body is compared, so later fields don't matter.
    EXPECT_TRUE(server->lastRequest(kDeletePath).body.startsWith(
        (QStringLiteral(R"({"id":"602","code":" )") + code + QStringLiteral(R"(",)")).toUtf8()))
        << server->lastRequest(kDeletePath).body.toStdString();

    // The code comes straight from the devserver's account data, without a press of the button, so
    // this step does not depend on the countdown.
    logic->changeSendCode(AccountSeed::of(*server).sendEmailCode(DevAccounts::kDemoMail));
    overlay.toasts.clear();
    // One dialog counts as open from here on, so that its closing shows in closedModalRoutes.
    navigator.modalRoutes = 1;
    ASSERT_NO_FATAL_FAILURE(submitAndWait(logic, kDeletePath));
    // No toast; the dialog closes and the list reloads without the card.
    EXPECT_TRUE(overlay.toasts.isEmpty());
    EXPECT_EQ(navigator.closedModalRoutes, 1);
    // The controller went with its dialog, so logic must not be used after this point.
    EXPECT_EQ(ControllerRegistry::instance().find<EmailVefLogic>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->state().cardCount() == 2; }));
    // With 602 gone, 603 moves up from index 2 to 1.
    EXPECT_EQ(list->state().cardList.at(1).id, 603);
}

TEST_F(CardEmailCodeLogicTest, SavesSendTheFormsRequestWithTheCodeAndToastByMode)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());

    ReqAddOrganBankCard organ;
    // The outer spaces here and the leading zeros of the account show that values are sent as
    // typed, neither trimmed nor turned into numbers.
    organ.bankUser = QStringLiteral(" 嘉明物流有限公司 ");
    organ.bankAccount = QStringLiteral("0012345678");
    organ.bankName = QStringLiteral("华南储蓄银行");
    organ.swiftCode = QStringLiteral("SCSBHKHH");
    organ.pathCode = QStringLiteral("250");
    organ.bankAddress = QStringLiteral("香港皇后大道中 99 号");
    MyEmailCodeLogic* logic = openSave(organ, false);
    EXPECT_TRUE(logic->isOrgan());
    const QString code = askCode(logic);
    logic->changeSendCode(code);
    ASSERT_NO_FATAL_FAILURE(submitAndWait(logic, kOrganSavePath));
    // Parsed instead of compared by prefix, so the order of the keys doesn't matter.
    const QJsonObject body = QJsonDocument::fromJson(server->lastRequest(kOrganSavePath).body).object();
    const QList<std::pair<const char*, QString>> sent{
        {"bankUser", QStringLiteral(" 嘉明物流有限公司 ")}, {"bankAccount", QStringLiteral("0012345678")},
        {"bankName", QStringLiteral("华南储蓄银行")},       {"swiftCode", QStringLiteral("SCSBHKHH")},
        {"pathCode", QStringLiteral("250")},                {"bankAddress", QStringLiteral("香港皇后大道中 99 号")},
        {"code", code}};
    for (const auto& [key, value] : sent)
        EXPECT_EQ(body.value(QLatin1String(key)).toString(), value) << key;
    // An add has no id; both a null and a missing key are accepted.
    EXPECT_TRUE(body.value(QStringLiteral("id")).isNull() || body.value(QStringLiteral("id")).isUndefined());
    // An institution's save closes without a toast; the list gains the account.
    EXPECT_TRUE(overlay.toasts.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return list->state().cardCount() == 4; }));
    EXPECT_EQ(list->state().cardList.last().cardNoEdit, QStringLiteral("0012345678"));

    struct Case {
        bool isModify;
        QString toast;
    };
    for (const Case& c : {Case{true, QStringLiteral("修改成功")}, Case{false, QStringLiteral("添加成功")}}) {
        ReqAddBankCard personal;
        // Only a change names the card it replaces; an add leaves the id unset.
        if (c.isModify)
            personal.id = QStringLiteral("601");
        personal.cardNo = c.isModify ? QStringLiteral("6222000011112222") : QStringLiteral("6222000033334444");
        personal.bankCode = QStringLiteral("HKIB");
        personal.branchName = QStringLiteral("中环分行");
        personal.country = QStringLiteral("852");
        personal.province = QStringLiteral("8521");
        personal.city = QStringLiteral("85211");
        MyEmailCodeLogic* save = openSave(personal, c.isModify);
        // A failed save first: the dialog stays, the next success toasts by its mode.
        overlay.toasts.clear();
        save->changeSendCode(QStringLiteral("999999x"));
        ASSERT_NO_FATAL_FAILURE(submitAndWait(save, kSavePath));
        EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("验证码错误")});
        overlay.toasts.clear();
        save->changeSendCode(askCode(save));
        ASSERT_NO_FATAL_FAILURE(submitAndWait(save, kSavePath));
        EXPECT_EQ(overlay.toasts, QStringList{c.toast});
        const QJsonObject saved = QJsonDocument::fromJson(server->lastRequest(kSavePath).body).object();
        // For an add the missing id reads as an empty string, which equals QString().
        EXPECT_EQ(saved.value(QStringLiteral("id")).toString(), c.isModify ? QStringLiteral("601") : QString());
        EXPECT_EQ(saved.value(QStringLiteral("cardNo")).toString(), personal.cardNo);
    }
}

}  // namespace card_email_code_logic_test
}  // namespace
