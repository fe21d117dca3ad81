#include "pages/trade/trade_view.h"

#include "common/controller_registry.h"
#include "pages/trade/trade_logic.h"
#include "widgets/placeholder_page.h"

TradePage::TradePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradePage"));
    m_logic = ControllerRegistry::instance().put(std::make_unique<TradeLogic>());
    PlaceholderPage::fill(this, QStringLiteral("交易"));
}

TradePage::~TradePage()
{
    ControllerRegistry::instance().remove(m_logic);
}
