#include "pages/mine/capital_flow_view.h"

#include <QLabel>

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

CapitalFlowPage::CapitalFlowPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CapitalFlowPage"));
    m_title = PlaceholderPage::fill(this);
    const auto retitle = [this] { m_title->setText(Translator::tr(QStringLiteral("资金流水"))); };
    new ControlWatch(this, retitle);
    retitle();
}

CapitalFlowPage::~CapitalFlowPage() = default;
