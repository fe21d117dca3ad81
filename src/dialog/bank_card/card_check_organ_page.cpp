/*
 * Shows the stored details of one selected account in a fixed-size modal dialog. The route
 * function finds the tab's logic in the controller registry and hands its selected card to the
 * constructor, which copies the values into label rows under a header. Nothing is refreshed
 * afterwards, so later changes to the card do not reach an open dialog. The header's close action
 * goes through the navigator.
 */
#include "dialog/bank_card/card_check_organ_page.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/controls/control_colors.h"
#include "dialog/bank_card/card_check_rows.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "utils/common/navigator.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/my_alert_head_page.h"

namespace {
namespace card_check_organ_page {

constexpr QSize kSize(360, 410);
constexpr int kLabelWidth = 100;

}  // namespace card_check_organ_page
}  // namespace

CardCheckOrganPage::CardCheckOrganPage(const BankCardListModel& card, QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("bank_card_check_organ"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Closing deletes the dialog, so it must be made with new, and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(card_check_organ_page::kSize);
    auto* head = new MyAlertHeadPage([] { Navigator::current().closeModalRoute(); },
                                     Translator::tr(QStringLiteral("查看银行卡")), this);
    QGridLayout* grid = CardCheckRows::grid();
    // The label column is 100 pixels wide in Chinese and 100 + 40 = 140 in other languages.
    const int width = Translator::isChinese() ? card_check_organ_page::kLabelWidth : card_check_organ_page::kLabelWidth + 40;
    // The name is read from "bankAccount" and the number from "cardNoEdit", as the form fills them.
    CardCheckRows::add(this, grid, QStringLiteral("银行账户名"), card.bankAccount, width, "check_organ_account");
    CardCheckRows::add(this, grid, QStringLiteral("银行账号"), card.cardNoEdit, width, "check_organ_number");
    CardCheckRows::add(this, grid, QStringLiteral("银行名称"), card.bankName, width, "check_organ_bank");
    CardCheckRows::add(this, grid, QStringLiteral("SWIFT代码"), card.swiftCode, width, "check_organ_swift");
    CardCheckRows::add(this, grid, QStringLiteral("汇款路径号码"), card.pathCode, width, "check_organ_route");
    CardCheckRows::add(this, grid, QStringLiteral("银行地址"), card.bankAddress, width, "check_organ_address");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(20);
    column->addLayout(grid);
    // The stretch takes the height left over in the 410 pixels, so the rows stay packed below the
    // header.
    column->addStretch(1);
}

CardCheckOrganPage::~CardCheckOrganPage() = default;

RouteDialog* CardCheckOrganPage::fromRoute(const QVariant&, QWidget* parent)
{
    const MyBankCardLogic* list = ControllerRegistry::instance().find<MyBankCardLogic>();
    // With no tab logic registered or no card selected there is nothing to show, and the caller
    // gets null instead of a dialog.
    if (!list || !list->state().selectCard)
        return nullptr;
    return new CardCheckOrganPage(*list->state().selectCard, parent);
}

void CardCheckOrganPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void CardCheckOrganPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}
