#include "pages/login/login_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>

#include "common/controls/login_colors.h"
#include "pages/login/ob_account_login_view.h"
#include "pages/login/ob_email_login_view.h"
#include "pages/login/ob_email_quick_login_view.h"
#include "widgets/control_watch.h"
#include "widgets/login_windows_buttons.h"
#include "widgets/ob_svg_image.h"
#include "widgets/screen_fit.h"

namespace {
namespace login_view {

const QString kBackground = QStringLiteral("assets/images/login_bg.png");

}  // namespace login_view
}  // namespace

LoginPage::LoginPage(QWidget* parent, ScreenHostCore::StartAt startAt)
    : QWidget(parent), m_host(this, &LoginPage::refresh, startAt)
{
    setObjectName(QStringLiteral("LoginPage"));
    m_forms = new QStackedWidget(this);
    m_forms->setObjectName(QStringLiteral("login_forms"));
    m_noForm = new QWidget(m_forms);
    m_forms->addWidget(m_noForm);
    // The forms are built when first shown (showForm): most starts show the e-mail form alone.
    m_titleBar = new LoginWindowButtons(this);
    m_titleBar->raise();
    // The window paints its own light ground (paintEvent); its controls carry marks in the login's
    // fixed colours, so it looks the same in both themes.
    new ControlWatch(this, [this] { refresh(QString()); });
    showForm();
}

LoginPage::~LoginPage()
{
    // The forms hold the logic by reference: they go before the screen host removes it.
    delete m_forms;
}

QWidget* LoginPage::currentForm() const
{
    return m_forms->currentWidget() == m_noForm ? nullptr : m_forms->currentWidget();
}

void LoginPage::refresh(const QString& part)
{
    if (part == QLatin1String("email_focus")) {
        if (m_email)
            m_email->focusEmail();
        return;
    }
    if (m_email)
        m_email->refresh();
    if (m_account)
        m_account->refresh();
    if (m_quick)
        m_quick->refresh();
    showForm();
}

void LoginPage::showForm()
{
    QWidget* form = nullptr;
    switch (formFor(logic().state().pageIndex)) {
    case Form::None:
        form = m_noForm;
        break;
    case Form::Email:
        if (!m_email)
            m_forms->addWidget(m_email = new OBEmailLoginPage(logic(), m_forms));
        form = m_email;
        break;
    case Form::Account:
        if (!m_account)
            m_forms->addWidget(m_account = new OBAccountLoginPage(logic(), m_forms));
        form = m_account;
        break;
    case Form::Quick:
        if (!m_quick)
            m_forms->addWidget(m_quick = new OBEmailQuickLoginPage(logic(), m_forms));
        form = m_quick;
        break;
    }
    if (m_forms->currentWidget() == form)
        return;
    // A form shown again starts as a new one: the trade tick box is clear.
    if (form == m_account)
        m_account->resetAuthorized();
    m_forms->setCurrentWidget(form);
    if (form == m_email)
        m_email->focusEmail();
    else if (form == m_account)
        m_account->focusFirstField();
    else if (form == m_quick)
        m_quick->focusLogin();
}

LoginPage::Form LoginPage::formFor(int pageIndex)
{
    switch (pageIndex) {
    case LoginState::kNoForm:
        return Form::None;
    case LoginState::kEmailForm:
        return Form::Email;
    case LoginState::kAccountForm:
        return Form::Account;
    default:
        return Form::Quick;
    }
}

void LoginPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter signs in only from the controls that say so (the code, password and check-code
        // fields, the quick-login form's focused login button); from anywhere else, the e-mail
        // field among them, it does nothing and goes no further.
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void LoginPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_sized)
        return;
    m_sized = true;
    // The login window has a fixed size, which is also its minimum, in the centre of the screen;
    // after a logout from a maximized main window it is a normal window again.
    const QSize size = logic().state().windowSize;
    QWidget* shell = window();
    if (shell->isMaximized() || shell->isFullScreen())
        shell->showNormal();
    ScreenFit::of(shell).give({size, size}, {});
}

void LoginPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize picture = OBSvgImage::naturalSize(login_view::kBackground);
    m_forms->setGeometry(picture.width(), 0, width() - picture.width(), height());
    m_titleBar->setGeometry(0, 0, width(), LoginWindowButtons::kHeight);
    m_titleBar->raise();
}

void LoginPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize picture = OBSvgImage::naturalSize(login_view::kBackground);
    painter.fillRect(rect(), LoginColors::formBackground().resolve());
    painter.drawPixmap(0, 0, OBSvgImage::render(login_view::kBackground, picture, painter.device()->devicePixelRatioF()));
}
