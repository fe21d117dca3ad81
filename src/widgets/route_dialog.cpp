#include "widgets/route_dialog.h"

RouteDialog::RouteDialog(QWidget* parent) : QDialog(parent) {}

RouteDialog::~RouteDialog() = default;

void RouteDialog::answer(const QVariant& answer)
{
    m_answer = answer;
    accept();
}

QVariant RouteDialog::answerValue() const
{
    return result() == QDialog::Accepted ? m_answer : QVariant();
}
