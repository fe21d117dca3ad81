#include "pages/main/main_view.h"

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "widgets/placeholder_page.h"

MainPage::MainPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    m_logic = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    PlaceholderPage::fill(this, QStringLiteral("首页"));
}

MainPage::~MainPage()
{
    ControllerRegistry::instance().remove(m_logic);
}
