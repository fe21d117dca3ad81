#include "pages/market/market_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

MarketPage::MarketPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarketPage"));
    m_title = PlaceholderPage::fill(this);
}

void MarketPage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("行情")));
}
