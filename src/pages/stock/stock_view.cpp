#include "pages/stock/stock_view.h"

#include "common/controller_registry.h"
#include "pages/stock/stock_logic.h"
#include "widgets/placeholder_page.h"

StockPage::StockPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockPage"));
    m_logic = ControllerRegistry::instance().put(std::make_unique<StockLogic>());
    PlaceholderPage::fill(this, QStringLiteral("个股"));
}

StockPage::~StockPage()
{
    ControllerRegistry::instance().remove(m_logic);
}
