#include "dialog/setting/version_info_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

VersionInfoPage::VersionInfoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VersionInfoPage"));
    m_title = PlaceholderPage::fill(this);
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

VersionInfoPage::~VersionInfoPage() = default;

void VersionInfoPage::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("版本信息")));
}
