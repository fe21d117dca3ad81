#include "widgets/route_dialog.h"

#include "widgets/screen_fit.h"

RouteDialog::RouteDialog(QWidget* parent) : QDialog(parent)
{
    // It stays on its screen when the screen shrinks or the dialog goes to a smaller one.
    ScreenFit::of(this);
}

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
