#include "dialog/bank_card/email_vef_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "dialog/bank_card/card_email_code_body.h"
#include "widgets/control_paint.h"

namespace {

constexpr QSize kSize(350, 190);

}  // namespace

EmailVefPage::EmailVefPage(std::unique_ptr<EmailVefLogic> logic, QWidget* parent)
    : RouteDialog(parent), m_host(this, &EmailVefPage::refresh, std::move(logic))
{
    setObjectName(QStringLiteral("email_vef_page"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize);
    m_body = new CardEmailCodeBody(&m_host.logic(), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    refresh(QString());
}

EmailVefPage::~EmailVefPage() = default;

void EmailVefPage::refresh(const QString&)
{
    m_body->show(m_host.state());
}

void EmailVefPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void EmailVefPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}

RouteDialog* EmailVefPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new EmailVefPage(std::make_unique<EmailVefLogic>(), parent);
}
