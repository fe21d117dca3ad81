/*
 * Ties the shared code dialog to its own logic type, with a new logic made for each opened route.
 */
#include "dialog/bank_card/email_vef_page.h"

EmailVefPage::EmailVefPage(std::unique_ptr<EmailVefLogic> logic, QWidget* parent)
    : CardEmailCodeDialog(QStringLiteral("email_vef_page"), std::move(logic), parent)
{
}

EmailVefPage::~EmailVefPage() = default;

RouteDialog* EmailVefPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new EmailVefPage(std::make_unique<EmailVefLogic>(), parent);
}
