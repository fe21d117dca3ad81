#include "dialog/setting/account_safety_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

AccountSafetyPage::AccountSafetyPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountSafetyPage"));
    m_title = PlaceholderPage::fill(this);
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

AccountSafetyPage::~AccountSafetyPage() = default;

void AccountSafetyPage::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("账户设置")));
}
