#include "pages/mine/my_bank_card_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "dialog/bank_card/my_card_list_page.h"
#include "dialog/bank_card/my_card_operate_page.h"

namespace {

const ColorRef kPanel = ColorRef::key(QStringLiteral("COLOR_1E1F22_FFFFFF"));

}  // namespace

MyBankCardPage::MyBankCardPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyBankCardPage"));
    MyBankCardLogic* logic = &m_host.logic();
    MyCardOperatePage::Actions actions;
    actions.add = [logic] { logic->addCard(); };
    actions.modify = [logic] { logic->modifyCard(); };
    actions.remove = [logic] { logic->deleteCard(); };
    actions.refresh = [logic] { logic->initBankCardListData(); };
    actions.view = [logic] { logic->checkCard(); };
    m_operate = new MyCardOperatePage(std::move(actions), this);
    m_list = new MyCardListPage([logic](int index) { logic->clickBankIndex(index); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_operate);
    column->addWidget(m_list, 1);
    refresh(QString());
}

MyBankCardPage::~MyBankCardPage() = default;

void MyBankCardPage::refresh(const QString&)
{
    const MyBankCardState& s = m_host.state();
    m_operate->show(s);
    m_list->show(s);
}

void MyBankCardPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPanel.resolve());
}
