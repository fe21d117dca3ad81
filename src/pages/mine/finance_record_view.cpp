#include "pages/mine/finance_record_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

FinanceRecordPage::FinanceRecordPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanceRecordPage"));
    m_title = PlaceholderPage::fill(this);
    const auto retitle = [this] { m_title->setText(Translator::tr(QStringLiteral("融资申请记录"))); };
    new ControlWatch(this, retitle);
    retitle();
}

FinanceRecordPage::~FinanceRecordPage() = default;
