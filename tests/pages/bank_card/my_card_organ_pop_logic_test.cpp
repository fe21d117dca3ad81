// The institution card form's controller: the checks in their order, values sent as typed, the
// pre-fill of a change from the keys the card uses, and the hand-over to the code check.
#include <gtest/gtest.h>

#include "common/text_editing_controller.h"
#include "pages/bank_card/bank_card_fixture.h"
#include "pages/bank_card/my_card_organ_pop_logic.h"
#include "pages/bank_card/my_email_code_logic.h"

namespace {
namespace my_card_organ_pop_logic_test {

using Box = MyCardOrganPopLogic::Box;

// Tests the controller of the institution's card form by filling its boxes and reading the toasts
// or the request it builds. The form takes its mode and its pre-filled values from the tab's
// state, so a test opens the tab and calls addCard() or modifyCard() before openForm(). When every
// check passes, submit() closes the form and opens the code-check dialog with the request as its
// argument, the code still empty.
class MyCardOrganPopLogicTest : public BankCardTest {
protected:
    MyCardOrganPopLogic* openForm()
    {
        return ControllerRegistry::instance().put(std::make_unique<MyCardOrganPopLogic>());
    }

    static void fill(MyCardOrganPopLogic* form, Box box, const QString& text) { form->controller(box)->setText(text); }
};

TEST_F(MyCardOrganPopLogicTest, ChecksRunInTheOrderOfTheBoxes)
{
    storeUser(2);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->addCard();
    MyCardOrganPopLogic* form = openForm();
    // The order matters: each step relies on the boxes before it being filled, so that its own
    // toast is the first to appear.
    const std::pair<Box, const char*> steps[] = {
        {Box::BankAccount, "请输入银行账户名"}, {Box::BankNumber, "请输入银行账号"},
        {Box::BankName, "请输入银行名称"},      {Box::SwiftCode, "请输入SWIFT代码"},
        {Box::Route, "请输入汇款路径号码"},     {Box::BankAddress, "请输入银行地址"},
    };
    // Each box in turn: empty, then only spaces, fails with its own toast; then it is filled.
    for (const auto& [box, toast] : steps) {
        for (const char* blank : {"", " \t "}) {
            fill(form, box, QString::fromLatin1(blank));
            overlay.toasts.clear();
            form->submit();
            EXPECT_EQ(overlay.toasts, QStringList{QString::fromUtf8(toast)}) << blank;
        }
        // Text with outer spaces passes, so the checks ask only for something other than blanks,
        // not for a format.
        fill(form, box, QStringLiteral(" x "));
    }
    drainEvents();
    // Twelve submits failed, two for each of six boxes, and none closed the form.
    EXPECT_EQ(navigator.closedModalRoutes, 0);
    EXPECT_EQ(navigator.dialogs.size(), 1);  // the form itself, opened by the tab
    // check() only reports the result; the complete form is not submitted here.
    EXPECT_EQ(form->check(), MyCardOrganPopLogic::Check::Passed);
}

TEST_F(MyCardOrganPopLogicTest, AChangeIsPrefilledFromTheCardAndSentUnderTheRequestKeys)
{
    storeUser(2);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->clickBankIndex(2);  // the institution's account
    list->modifyCard();
    MyCardOrganPopLogic* form = openForm();
    EXPECT_TRUE(form->state().isModify);
    // The names cross over: Box::BankAccount holds the account's name and is sent as bankUser,
    // while Box::BankNumber holds the number and is sent as bankAccount.
    EXPECT_EQ(form->controller(Box::BankAccount)->text(), QStringLiteral("嘉明贸易有限公司"));
    EXPECT_EQ(form->controller(Box::BankNumber)->text(), QStringLiteral("556889900221"));
    EXPECT_EQ(form->controller(Box::BankName)->text(), QStringLiteral("九龙商业银行"));
    EXPECT_EQ(form->controller(Box::SwiftCode)->text(), QStringLiteral("KLCBHKHH"));
    EXPECT_EQ(form->controller(Box::Route)->text(), QStringLiteral("004"));
    EXPECT_EQ(form->controller(Box::BankAddress)->text(), QStringLiteral("九龙弥敦道 238 号"));

    fill(form, Box::BankAddress, QStringLiteral(" 九龙弥敦道 240 号 "));
    navigator.modalRoutes = 1;
    form->submit();
    drainEvents();
    EXPECT_EQ(navigator.closedModalRoutes, 1);
    // The form's controller is gone after a successful submit, so form must not be used below.
    EXPECT_EQ(ControllerRegistry::instance().find<MyCardOrganPopLogic>(), nullptr);
    ASSERT_EQ(navigator.dialogs.size(), 2);
    EXPECT_EQ(navigator.dialogs.last().id, MyEmailCodeLogic::kDialogId);
    const QVariant argument = navigator.dialogs.last().argument;
    // The type is checked first, because value() would return a default request for a wrong type.
    ASSERT_EQ(argument.metaType(), QMetaType::fromType<ReqAddOrganBankCard>());
    const ReqAddOrganBankCard r = argument.value<ReqAddOrganBankCard>();
    EXPECT_EQ(r.id, std::optional<QString>(QStringLiteral("603")));
    EXPECT_EQ(r.bankUser, QStringLiteral("嘉明贸易有限公司"));
    EXPECT_EQ(r.bankAccount, QStringLiteral("556889900221"));
    EXPECT_EQ(r.bankName, QStringLiteral("九龙商业银行"));
    EXPECT_EQ(r.swiftCode, QStringLiteral("KLCBHKHH"));
    EXPECT_EQ(r.pathCode, QStringLiteral("004"));
    EXPECT_EQ(r.bankAddress, QStringLiteral(" 九龙弥敦道 240 号 "));
    EXPECT_TRUE(r.code.isEmpty());
}

TEST_F(MyCardOrganPopLogicTest, AnAddStartsEmptyAndSendsNoId)
{
    storeUser(2);
    ASSERT_NO_FATAL_FAILURE(openTab());
    // A change comes first, so that leftovers of its mode or values would show in the add.
    list->modifyCard();
    list->addCard();
    MyCardOrganPopLogic* form = openForm();
    EXPECT_FALSE(form->state().isModify);
    for (int i = 0; i < MyCardOrganPopLogic::kBoxCount; ++i) {
        EXPECT_TRUE(form->controller(Box(i))->text().isEmpty()) << i;
        // Each box gets its own text, "00", "01" and so on, so the value of bankAccount below
        // shows that it comes from the box with index 1.
        fill(form, Box(i), QStringLiteral("0%1").arg(i));
    }
    EXPECT_FALSE(form->request().id.has_value());
    EXPECT_EQ(form->request().bankAccount, QStringLiteral("01"));
}

}  // namespace my_card_organ_pop_logic_test
}  // namespace
