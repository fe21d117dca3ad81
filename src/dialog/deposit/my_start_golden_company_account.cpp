#include "dialog/deposit/my_start_golden_company_account.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "pages/deposit/deposit_colors.h"
#include "pages/deposit/receiving_accounts.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace my_start_golden_company_account {

constexpr int kWidth = 460;
constexpr int kLabelWidth = 120;
// The rows get their air from the gap between them and the room each value keeps under its
// text, not from a larger line height.
constexpr int kRowGap = 8;
constexpr int kDescenderRoom = 4;

// A value the customer may select. Qt lays it out as a document whose height, at a scale of
// 150 %, falls a few pixels short of the descenders of its last line ("Hong Kong"), and cuts
// them there: the value keeps that room under its text.
class SelectableValue final : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override { return QLabel::heightForWidth(width) + kDescenderRoom; }
    QSize sizeHint() const override { return QLabel::sizeHint() + QSize(0, kDescenderRoom); }
    QSize minimumSizeHint() const override { return QLabel::minimumSizeHint() + QSize(0, kDescenderRoom); }
};

}  // namespace my_start_golden_company_account
}  // namespace

MyStartGoldenCompanyAccount::MyStartGoldenCompanyAccount(QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("deposit_company_account_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(my_start_golden_company_account::kWidth);

    auto* head = new MyAlertHeadPage([this] { reject(); }, Translator::tr(QStringLiteral("Orba公司银行账户")), this);
    head->setObjectName(QStringLiteral("deposit_company_account_head"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);
    for (int i = 0; i < int(ReceivingAccounts::configured().banks.size()); ++i)
        column->addWidget(buildBank(i));

    // The texts stand as they are in both languages; a switch only repaints the background.
    new ControlWatch(this, {});
}

MyStartGoldenCompanyAccount::~MyStartGoldenCompanyAccount() = default;

RouteDialog* MyStartGoldenCompanyAccount::fromRoute(const QVariant&, QWidget* parent)
{
    return new MyStartGoldenCompanyAccount(parent);
}

QWidget* MyStartGoldenCompanyAccount::buildBank(int index)
{
    const ReceivingAccounts& accounts = ReceivingAccounts::configured();
    const ReceivingAccounts::Bank& bank = accounts.banks.at(index);
    QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Account Name"), accounts.accountName},
        {QStringLiteral("SWIFT BIC"), bank.swiftBic},
        {QStringLiteral("Bank Name"), bank.bankName},
        {QStringLiteral("Main Address"), bank.mainAddress},
        // Looked up like any text; no table has it, so it shows as configured.
        {QStringLiteral("Bank Code"), Translator::tr(bank.bankCodeText())},
    };
    for (const ReceivingAccounts::Account& account : bank.accounts)
        rows.append({account.currency + QStringLiteral(" Current"), QStringLiteral("a/c # ") + account.number});

    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("deposit_company_bank_%1").arg(index));
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(20, 15, 25, 20);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(my_start_golden_company_account::kRowGap);
    grid->setColumnMinimumWidth(0, my_start_golden_company_account::kLabelWidth);
    grid->setColumnStretch(1, 1);
    for (int r = 0; r < int(rows.size()); ++r) {
        // The labels stand as they are in both languages.
        auto* label = new QLabel(rows.at(r).first, block);
        label->setObjectName(QStringLiteral("deposit_company_label_%1_%2").arg(index).arg(r));
        label->setTextFormat(Qt::PlainText);
        label->setFixedWidth(my_start_golden_company_account::kLabelWidth);
        label->setFont(ControlPaint::font(this, ControlPaint::kTextSize, true));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ThemeRole::setText(label, DepositColors::text());
        auto* value = new my_start_golden_company_account::SelectableValue(QStringLiteral(": ") + rows.at(r).second, block);
        value->setObjectName(QStringLiteral("deposit_company_value_%1_%2").arg(index).arg(r));
        value->setTextFormat(Qt::PlainText);
        value->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setCursor(Qt::IBeamCursor);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ThemeRole::setText(value, DepositColors::text());
        grid->addWidget(label, r, 0, Qt::AlignTop);
        grid->addWidget(value, r, 1, Qt::AlignTop);
    }
    grid->setRowStretch(int(rows.size()), 1);
    return block;
}

void MyStartGoldenCompanyAccount::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DepositColors::background().resolve());
}

void MyStartGoldenCompanyAccount::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    // As high as the wrapped rows need at the fixed width.
    adjustSize();
    ControlPaint::centreOnScreen(this);
}
