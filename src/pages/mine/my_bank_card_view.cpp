#include "pages/mine/my_bank_card_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "dialog/bank_card/my_card_list_page.h"
#include "dialog/bank_card/my_card_operate_page.h"

namespace {
namespace my_bank_card_view {

const ColorRef kPanel = ColorRef::key("COLOR_1E1F22_FFFFFF");

}  // namespace my_bank_card_view
}  // namespace

MyBankCardPage::MyBankCardPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyBankCardPage"));
    MyCardOperatePage::Actions actions;
    actions.add = [this] { logic().addCard(); };
    actions.modify = [this] { logic().modifyCard(); };
    actions.remove = [this] { logic().deleteCard(); };
    actions.refresh = [this] { logic().initBankCardListData(); };
    actions.view = [this] { logic().checkCard(); };
    m_operate = new MyCardOperatePage(std::move(actions), this);
    m_list = new MyCardListPage([this](int index) { logic().clickBankIndex(index); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_operate);
    column->addWidget(m_list, 1);
    // Until the controller starts, an empty table with the buttons of no card.
    const MyBankCardState none;
    m_operate->show(none);
    m_list->show(none);
}

MyBankCardPage::~MyBankCardPage() = default;

MyBankCardLogic& MyBankCardPage::logic()
{
    if (!m_host) {
        m_host = std::make_unique<ScreenHost<MyBankCardLogic>>(this, &MyBankCardPage::refresh);
        refresh(QString());
    }
    return m_host->logic();
}

void MyBankCardPage::showEvent(QShowEvent* event)
{
    // Started here, not when the account page is built: the list and its loading indicator
    // wait until the customer opens the tab.
    logic();
    QWidget::showEvent(event);
}

void MyBankCardPage::refresh(const QString&)
{
    if (!m_host)
        return;
    const MyBankCardState& s = m_host->state();
    m_operate->show(s);
    m_list->show(s);
}

void MyBankCardPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), my_bank_card_view::kPanel.resolve());
}
