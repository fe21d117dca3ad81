#include "pages/mine/mine_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls/button_switch_options.h"
#include "pages/mine/account/my_account_view.h"
#include "pages/mine/capital_flow_view.h"
#include "pages/mine/finance_apply_view.h"
#include "pages/mine/finance_record_view.h"
#include "pages/mine/my_bank_card_view.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"

namespace {
namespace mine_view {

constexpr int kFinanceWidth = 400;
constexpr double kUpperShare = 0.6;
constexpr int kDividerHeight = 2;
// The least the tab pages keep under the tab bar: a head row and a few records.
constexpr int kLowerLeast = 140;

const ColorRef kPanel = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kDivider = ColorRef::key("COLOR_111111_EEF1F3");

ButtonSwitchOptions tabOptions(int selected)
{
    ButtonSwitchOptions tabs;
    tabs.background = kPanel;
    tabs.labelColor = ColorRef::key("#COLOR_C5CDD8_222222");
    tabs.itemWidth = 185;
    tabs.itemHeight = 42;
    tabs.selectedIndex = selected;
    tabs.selectedBackground = ColorRef::key("COLOR_2A2E34_F1F6FB");
    tabs.selectedLabelColor = ColorRef::key("#COLOR_FCBD31_DD8A06");
    tabs.labels = QStringList{QStringLiteral("资金流水"), QStringLiteral("融资申请记录"), QStringLiteral("银行卡")};
    tabs.borderColor = kDivider;
    tabs.borderWidth = 0;
    tabs.textSelectedSize = 15;
    return tabs;
}

}  // namespace mine_view
}  // namespace

MinePage::MinePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MinePage"));

    m_upper = new QWidget(this);
    m_upper->setObjectName(QStringLiteral("mine_upper"));
    auto* upper = new QHBoxLayout(m_upper);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(0);
    m_account = new MyAccountPage(m_upper);
    auto* finance = new FinanceApplyPage(m_upper);
    finance->setFixedWidth(mine_view::kFinanceWidth);
    upper->addWidget(m_account, 1);
    upper->addWidget(finance);

    m_tabs = new ButtonSwitchPage(mine_view::tabOptions(m_host.state().listSelectedType), [this](int index) { logic().changeListType(index); },
                                  this);
    m_tabs->setObjectName(QStringLiteral("mine_tabs"));
    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("mine_divider"));
    divider->setFixedHeight(mine_view::kDividerHeight);

    // A stack, not a scroll view: dragging or scrolling inside a tab never turns the page.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("mine_pages"));
    // The two record tabs are built when first shown: their controllers query at once. The
    // bank-card tab starts its own controller when first shown.
    m_pages->addWidget(KeepAlivePage::builtWhenShown([] { return new CapitalFlowPage; }));
    m_pages->addWidget(KeepAlivePage::builtWhenShown([] { return new FinanceRecordPage; }));
    m_pages->addWidget(new KeepAlivePage(new MyBankCardPage));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_upper);
    column->addWidget(m_tabs, 0, Qt::AlignLeft);
    column->addWidget(divider);
    column->addWidget(m_pages, 1);
    fitUpperBand();
}

MinePage::~MinePage() = default;

void MinePage::refresh(const QString&)
{
    const int selected = m_host.state().listSelectedType;
    if (m_tabs->options().selectedIndex != selected)
        m_tabs->setOptions(mine_view::tabOptions(selected));
    m_pages->setCurrentIndex(selected);
    // A tab page made on its first showing may need more room than the one before.
    fitUpperBand();
    update();
}

void MinePage::fitUpperBand()
{
    const QWidget* host = window();
    const int windowHeight = host && host != this ? host->height() : height();
    // The band takes 60 per cent of the window where the tabs below keep their least height;
    // on a lower window it takes what they leave, but never less than its panels need: the
    // operation row stays above the tab bar.
    const int lower = m_tabs->sizeHint().height() + mine_view::kDividerHeight + qMax(mine_view::kLowerLeast, m_pages->minimumSizeHint().height());
    const int least = m_upper->minimumSizeHint().height();
    m_upper->setFixedHeight(qMax(least, qMin(int(windowHeight * mine_view::kUpperShare), height() - lower)));
}

void MinePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitUpperBand();
}

bool MinePage::event(QEvent* event)
{
    // A panel of the band that needs another height (labels that wrap in another language, or at
    // another width) asks for a new layout: the band is sized again first.
    if (event->type() == QEvent::LayoutRequest && m_pages)
        fitUpperBand();
    return QWidget::event(event);
}

void MinePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), mine_view::kPanel.resolve());
    if (QWidget* divider = findChild<QWidget*>(QStringLiteral("mine_divider")))
        painter.fillRect(divider->geometry(), mine_view::kDivider.resolve());
}
