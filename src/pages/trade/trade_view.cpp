#include "pages/trade/trade_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

TradePage::TradePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradePage"));
    m_title = PlaceholderPage::fill(this);
}

void TradePage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("交易")));
}
