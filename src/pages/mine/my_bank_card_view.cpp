#include "pages/mine/my_bank_card_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

MyBankCardPage::MyBankCardPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyBankCardPage"));
    m_title = PlaceholderPage::fill(this);
    const auto retitle = [this] { m_title->setText(Translator::tr(QStringLiteral("银行卡"))); };
    new ControlWatch(this, retitle);
    retitle();
}

MyBankCardPage::~MyBankCardPage() = default;
