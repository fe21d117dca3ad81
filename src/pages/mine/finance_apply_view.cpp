#include "pages/mine/finance_apply_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

FinanceApplyPage::FinanceApplyPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanceApplyPage"));
    m_title = PlaceholderPage::fill(this);
    const auto retitle = [this] { m_title->setText(Translator::tr(QStringLiteral("融资申请"))); };
    new ControlWatch(this, retitle);
    retitle();
}

FinanceApplyPage::~FinanceApplyPage() = default;
