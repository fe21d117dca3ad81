#include "pages/mine/mine_view.h"

#include "common/controller_registry.h"
#include "pages/mine/mine_logic.h"
#include "widgets/placeholder_page.h"

MinePage::MinePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MinePage"));
    m_logic = ControllerRegistry::instance().put(std::make_unique<MineLogic>());
    PlaceholderPage::fill(this, QStringLiteral("我的"));
}

MinePage::~MinePage()
{
    ControllerRegistry::instance().remove(m_logic);
}
