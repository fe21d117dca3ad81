#include "pages/stock/stock_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

StockPage::StockPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockPage"));
    m_title = PlaceholderPage::fill(this);
}

void StockPage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("个股")));
}
