#include "pages/mine/mine_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

MinePage::MinePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MinePage"));
    m_title = PlaceholderPage::fill(this);
}

void MinePage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("我的")));
}
