#include "pages/optional/optional_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

OptionalPage::OptionalPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionalPage"));
    m_title = PlaceholderPage::fill(this);
}

void OptionalPage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("自选")));
}
