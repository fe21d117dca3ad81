/*
 * Sets up the common window of the e-mail code dialogs and passes the logic's state on to the
 * body. The templated constructor stores the logic before it calls build, since the body takes
 * that pointer. A refresh rewrites the whole body, whichever part is named.
 */
#include "dialog/bank_card/card_email_code_dialog.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "dialog/bank_card/card_email_code_body.h"
#include "pages/bank_card/card_email_code_logic.h"
#include "widgets/control_paint.h"

namespace {
namespace card_email_code_dialog {

constexpr QSize kSize(350, 190);

}  // namespace card_email_code_dialog
}  // namespace

CardEmailCodeDialog::~CardEmailCodeDialog() = default;

void CardEmailCodeDialog::build(const QString& objectName)
{
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(card_email_code_dialog::kSize);
    m_body = new CardEmailCodeBody(m_logic, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    // First fill; it has to follow the creation of m_body, which refresh uses unchecked.
    refresh(QString());
}

void CardEmailCodeDialog::refresh(const QString&)
{
    m_body->show(m_logic->state());
}

void CardEmailCodeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void CardEmailCodeDialog::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}
