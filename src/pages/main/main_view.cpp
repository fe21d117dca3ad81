#include "pages/main/main_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/placeholder_page.h"

MainPage::MainPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    m_title = PlaceholderPage::fill(this);
}

void MainPage::refresh(const QString&)
{
    m_title->setText(Translator::tr(QStringLiteral("首页")));
}
