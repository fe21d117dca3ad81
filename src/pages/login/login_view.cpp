#include "pages/login/login_view.h"

#include "common/controller_registry.h"
#include "pages/login/login_logic.h"
#include "widgets/placeholder_page.h"

LoginPage::LoginPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginPage"));
    m_logic = ControllerRegistry::instance().put(std::make_unique<LoginLogic>());
    PlaceholderPage::fill(this, QStringLiteral("登录"));
}

LoginPage::~LoginPage()
{
    ControllerRegistry::instance().remove(m_logic);
}
