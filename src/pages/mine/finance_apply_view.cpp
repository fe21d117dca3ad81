#include "pages/mine/finance_apply_view.h"

#include <QLabel>
#include <QPainter>

#include "common/controls/color_ref.h"

#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/placeholder_page.h"

FinanceApplyPage::FinanceApplyPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanceApplyPage"));
    m_title = PlaceholderPage::fill(this);
    // The panel colour of the upper band, not the page's.
    setAttribute(Qt::WA_StyledBackground, false);
    const auto retitle = [this] { m_title->setText(Translator::tr(QStringLiteral("融资申请"))); };
    new ControlWatch(this, retitle);
    retitle();
}

FinanceApplyPage::~FinanceApplyPage() = default;

void FinanceApplyPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorRef::key(QStringLiteral("COLOR_1E1F22_FFFFFF")).resolve());
    painter.fillRect(QRect(0, height() - 1, width(), 1), ColorRef::key(QStringLiteral("COLOR_111111_EEF1F3")).resolve());
}
