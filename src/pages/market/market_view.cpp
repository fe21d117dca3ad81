#include "pages/market/market_view.h"

#include "common/controller_registry.h"
#include "pages/market/market_logic.h"
#include "widgets/placeholder_page.h"

MarketPage::MarketPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarketPage"));
    m_logic = ControllerRegistry::instance().put(std::make_unique<MarketLogic>());
    PlaceholderPage::fill(this, QStringLiteral("行情"));
}

MarketPage::~MarketPage()
{
    ControllerRegistry::instance().remove(m_logic);
}
