#include "pages/login/login_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

LoginPage::LoginPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginPage"));
    m_title = PlaceholderPage::fill(this);
}

void LoginPage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("登录")));
}
