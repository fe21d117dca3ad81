#include "dialog/setting/basic_info_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

BasicInfoPage::BasicInfoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BasicInfoPage"));
    m_title = PlaceholderPage::fill(this);
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

BasicInfoPage::~BasicInfoPage() = default;

void BasicInfoPage::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("基本信息")));
}
