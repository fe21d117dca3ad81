/*
 * Fills six boxes, checks them and turns them into a save request for the e-mail dialog. Box is
 * the index into m_boxes, and check() walks the boxes in that order, so Box, kBoxCount and the
 * table of outcomes have to stay in step. When a card is changed, onInit() copies it from the
 * bank-card tab's state and keeps its id for request(); when one is added, the boxes stay empty
 * and no id is set.
 */
#include "pages/bank_card/my_card_organ_pop_logic.h"

#include <QVariant>

#include "common/controller_registry.h"
#include "common/dialog_close.h"
#include "common/text_editing_controller.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "pages/bank_card/my_email_code_logic.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

MyCardOrganPopLogic::MyCardOrganPopLogic(QObject* parent) : BaseLogic(parent)
{
    for (auto& box : m_boxes)
        box = new TextEditingController(this);
}

MyCardOrganPopLogic::~MyCardOrganPopLogic() = default;

void MyCardOrganPopLogic::onInit()
{
    const MyBankCardLogic* list = ControllerRegistry::instance().find<MyBankCardLogic>();
    if (!list)
        return;
    const MyBankCardState& s = list->state();
    m_state.isModify = s.isModify;
    // Adding a card ends here with empty boxes and no cardId.
    if (!s.isModify || !s.selectCard)
        return;
    const BankCardListModel& card = *s.selectCard;
    m_state.cardId = card.id;
    // The card names the holder "bankAccount" and the number "cardNoEdit"; the save request
    // calls them "bankUser" and "bankAccount".
    controller(Box::BankAccount)->setText(card.bankAccount);
    controller(Box::BankNumber)->setText(card.cardNoEdit);
    controller(Box::BankName)->setText(card.bankName);
    controller(Box::SwiftCode)->setText(card.swiftCode);
    controller(Box::Route)->setText(card.pathCode);
    controller(Box::BankAddress)->setText(card.bankAddress);
}

MyCardOrganPopLogic::Check MyCardOrganPopLogic::check() const
{
    // Entry i is the outcome for box i: index 3 is Box::SwiftCode and gives NoSwiftCode.
    static constexpr std::array<Check, kBoxCount> kEmpty{Check::NoBankAccountName, Check::NoBankAccount,
                                                         Check::NoBankName,        Check::NoSwiftCode,
                                                         Check::NoRoute,           Check::NoBankAddress};
    // The first blank box decides: with boxes 2 and 4 blank the result is NoBankName. Spaces alone
    // count as blank.
    for (int i = 0; i < kBoxCount; ++i)
        if (m_boxes[size_t(i)]->text().trimmed().isEmpty())
            return kEmpty[size_t(i)];
    return Check::Passed;
}

QString MyCardOrganPopLogic::checkKey(Check check)
{
    switch (check) {
    case Check::Passed:
        return QString();
    case Check::NoBankAccountName:
        return QStringLiteral("请输入银行账户名");
    case Check::NoBankAccount:
        return QStringLiteral("请输入银行账号");
    case Check::NoBankName:
        return QStringLiteral("请输入银行名称");
    case Check::NoSwiftCode:
        return QStringLiteral("请输入SWIFT代码");
    case Check::NoRoute:
        return QStringLiteral("请输入汇款路径号码");
    case Check::NoBankAddress:
        return QStringLiteral("请输入银行地址");
    }
    // Reached only by a value outside the enum; without a default label the compiler can warn when
    // a new outcome has no case.
    return QString();
}

ReqAddOrganBankCard MyCardOrganPopLogic::request() const
{
    ReqAddOrganBankCard r;
    if (m_state.isModify && m_state.cardId)
        r.id = QString::number(*m_state.cardId);
    // Each as typed, spaces included.
    r.bankUser = controller(Box::BankAccount)->text();
    r.bankAccount = controller(Box::BankNumber)->text();
    r.bankName = controller(Box::BankName)->text();
    r.swiftCode = controller(Box::SwiftCode)->text();
    r.pathCode = controller(Box::Route)->text();
    r.bankAddress = controller(Box::BankAddress)->text();
    return r;
}

void MyCardOrganPopLogic::submit()
{
    if (const Check failed = check(); failed != Check::Passed) {
        Overlay::current().toast(Translator::tr(checkKey(failed)));
        return;
    }
    // Built before the close, while the boxes still exist; the e-mail dialog then works from this
    // value and not from the form.
    const QVariant argument = QVariant::fromValue(request());
    closeDialog();
    DialogClose::openAfter(MyEmailCodeLogic::kDialogId, argument);
}

void MyCardOrganPopLogic::closeDialog()
{
    m_close.request(this);
}
