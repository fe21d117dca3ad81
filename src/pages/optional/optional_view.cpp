#include "pages/optional/optional_view.h"

#include "common/controller_registry.h"
#include "pages/optional/optional_logic.h"
#include "widgets/placeholder_page.h"

OptionalPage::OptionalPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionalPage"));
    m_logic = ControllerRegistry::instance().put(std::make_unique<OptionalLogic>());
    PlaceholderPage::fill(this, QStringLiteral("自选"));
}

OptionalPage::~OptionalPage()
{
    ControllerRegistry::instance().remove(m_logic);
}
