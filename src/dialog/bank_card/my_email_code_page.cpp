/*
 * Turns a route argument into the dialog that finishes a card save: fromRoute() picks the request
 * type out of the QVariant, builds the matching logic and hands its ownership through the
 * constructor to the base dialog.
 */
#include "dialog/bank_card/my_email_code_page.h"

#include "common/controller_registry.h"
#include "pages/bank_card/my_bank_card_logic.h"

MyEmailCodePage::MyEmailCodePage(std::unique_ptr<MyEmailCodeLogic> logic, QWidget* parent)
    : CardEmailCodeDialog(QStringLiteral("my_email_code_page"), std::move(logic), parent)
{
}

MyEmailCodePage::~MyEmailCodePage() = default;

RouteDialog* MyEmailCodePage::fromRoute(const QVariant& argument, QWidget* parent)
{
    const MyBankCardLogic* list = ControllerRegistry::instance().find<MyBankCardLogic>();
    // Without a registered card list logic the save counts as adding a card.
    const bool isModify = list && list->state().isModify;
    // Compares the exact stored type, with no conversion, so an empty argument matches neither
    // request.
    if (argument.metaType() == QMetaType::fromType<ReqAddOrganBankCard>())
        return new MyEmailCodePage(std::make_unique<MyEmailCodeLogic>(argument.value<ReqAddOrganBankCard>(), isModify),
                                   parent);
    if (argument.metaType() == QMetaType::fromType<ReqAddBankCard>())
        return new MyEmailCodePage(std::make_unique<MyEmailCodeLogic>(argument.value<ReqAddBankCard>(), isModify), parent);
    // Nothing to save: no dialog.
    return nullptr;
}
