#include "dialog/bank_card/my_email_code_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "common/controller_registry.h"
#include "dialog/bank_card/card_email_code_body.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "widgets/control_paint.h"

namespace {

constexpr QSize kSize(350, 190);

}  // namespace

MyEmailCodePage::MyEmailCodePage(std::unique_ptr<MyEmailCodeLogic> logic, QWidget* parent)
    : RouteDialog(parent), m_host(this, &MyEmailCodePage::refresh, std::move(logic))
{
    setObjectName(QStringLiteral("my_email_code_page"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize);
    m_body = new CardEmailCodeBody(&m_host.logic(), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    refresh(QString());
}

MyEmailCodePage::~MyEmailCodePage() = default;

void MyEmailCodePage::refresh(const QString&)
{
    m_body->show(m_host.state());
}

void MyEmailCodePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void MyEmailCodePage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}

RouteDialog* MyEmailCodePage::fromRoute(const QVariant& argument, QWidget* parent)
{
    const MyBankCardLogic* list = ControllerRegistry::instance().find<MyBankCardLogic>();
    const bool isModify = list && list->state().isModify;
    if (argument.metaType() == QMetaType::fromType<ReqAddOrganBankCard>())
        return new MyEmailCodePage(std::make_unique<MyEmailCodeLogic>(argument.value<ReqAddOrganBankCard>(), isModify),
                                   parent);
    if (argument.metaType() == QMetaType::fromType<ReqAddBankCard>())
        return new MyEmailCodePage(std::make_unique<MyEmailCodeLogic>(argument.value<ReqAddBankCard>(), isModify), parent);
    // Nothing to save: no dialog.
    return nullptr;
}
