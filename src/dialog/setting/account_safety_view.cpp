#include "dialog/setting/account_safety_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "dialog/setting/account_safety_placeholder.h"
#include "dialog/setting/setting_info_colors.h"
#include "dialog/setting/setting_section_heading.h"
#include "pages/setting/setting_controllers.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"

namespace {

constexpr int kHeight = 346;
constexpr int kInset = 30;
constexpr QSize kBoxSize(220, 26);
constexpr QSize kSwitchSize(38, 23);
constexpr int kSwitchRowWidth = 400;

const QString kSwitchOn = QStringLiteral("assets/images/mine_trade_confirm_open.png");
const QString kSwitchOff = QStringLiteral("assets/images/mine_daytime_close.png");

}  // namespace

AccountSafetyPage::AccountSafetyPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountSafetyPage"));
    setMinimumHeight(kHeight);
    m_logic = SettingControllers::adopt<AccountSafetyLogic>();

    m_stack = new QStackedLayout(this);
    m_stack->addWidget(buildSafety());
    m_unLogin = new AccountSafetyPlaceholder(AccountSafetyPlaceholder::unLoginAccount(),
                                             [this] {
                                                 if (m_logic)
                                                     m_logic->signInTradeAccount();
                                             },
                                             this);
    m_unopen = new AccountSafetyPlaceholder(AccountSafetyPlaceholder::unopenAccount(),
                                            [this] {
                                                if (m_logic)
                                                    m_logic->openAccount();
                                            },
                                            this);
    m_stack->addWidget(m_unLogin);
    m_stack->addWidget(m_unopen);

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

AccountSafetyPage::~AccountSafetyPage() = default;

QWidget* AccountSafetyPage::buildSafety()
{
    m_safety = new QWidget(this);
    m_safety->setObjectName(QStringLiteral("account_safety_view"));
    auto* column = new QVBoxLayout(m_safety);
    column->setContentsMargins(kInset, 20, kInset, 20);
    column->setSpacing(16);
    column->addWidget(new SettingSectionHeading(QStringLiteral("账户安全"), m_safety));
    column->addWidget(buildPasswordRow(m_safety, m_tradePwdLabel, m_modifyTradePwd, QStringLiteral("trade_pwd")));
    column->addWidget(buildPasswordRow(m_safety, m_loginPwdLabel, m_modifyLoginPwd, QStringLiteral("login_pwd")));
    column->addSpacing(6);
    column->addWidget(new SettingSectionHeading(QStringLiteral("权限设置"), m_safety));
    column->addWidget(buildSwitchRow(m_safety, m_grantLabel, m_grantSwitch, QStringLiteral("grant")));
    column->addWidget(buildSwitchRow(m_safety, m_algoLabel, m_algoSwitch, QStringLiteral("algo")));
    column->addStretch(1);

    connect(m_modifyTradePwd, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyTradePwd();
    });
    connect(m_modifyLoginPwd, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyLoginPwd();
    });
    connect(m_grantSwitch, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->authorizedAction(m_logic->state().grantLoginState);
    });
    connect(m_algoSwitch, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->algoSwitch();
    });
    return m_safety;
}

QWidget* AccountSafetyPage::buildPasswordRow(QWidget* parent, QLabel*& label, QPushButton*& modify, const QString& name)
{
    auto* rowWidget = new QWidget(parent);
    label = new QLabel(rowWidget);
    label->setFont(ControlPaint::font(this, 14));
    auto* box = new QLineEdit(QStringLiteral("********"), rowWidget);
    box->setObjectName(QStringLiteral("safety_%1_box").arg(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedSize(kBoxSize);
    box->setFont(ControlPaint::font(this, 14));
    m_pwdBoxes.append(box);
    modify = new QPushButton(rowWidget);
    modify->setObjectName(QStringLiteral("safety_%1_modify").arg(name));
    modify->setMinimumSize(50, 32);
    modify->setFont(ControlPaint::font(this, 14));
    modify->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(label);
    row->addWidget(box);
    row->addWidget(modify);
    row->addStretch(1);
    return rowWidget;
}

QWidget* AccountSafetyPage::buildSwitchRow(QWidget* parent, QLabel*& label, QPushButton*& toggle, const QString& name)
{
    auto* rowWidget = new QWidget(parent);
    rowWidget->setFixedWidth(kSwitchRowWidth);
    label = new QLabel(rowWidget);
    label->setFont(ControlPaint::font(this, 14));
    toggle = new QPushButton(rowWidget);
    toggle->setObjectName(QStringLiteral("safety_%1_switch").arg(name));
    toggle->setFixedSize(kSwitchSize);
    toggle->setIconSize(kSwitchSize);
    toggle->setFlat(true);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(toggle);
    return rowWidget;
}

void AccountSafetyPage::refresh()
{
    if (!m_logic)
        return;
    m_logic->readLoginType();
    const AccountSafetyState& state = m_logic->state();
    switch (state.loginType) {
    case 2:
        m_stack->setCurrentWidget(m_safety);
        break;
    case 1:
        m_stack->setCurrentWidget(m_unLogin);
        break;
    default:
        m_stack->setCurrentWidget(m_unopen);
        break;
    }
    const auto show = [this](QPushButton* toggle, bool on) {
        toggle->setProperty("on", on);
        toggle->setIcon(QIcon(OBSvgImage::render(on ? kSwitchOn : kSwitchOff, kSwitchSize, devicePixelRatioF())));
    };
    show(m_grantSwitch, state.grantLoginState);
    show(m_algoSwitch, state.algorithmOn);
}

void AccountSafetyPage::restyle()
{
    const int labelWidth = Translator::localeName() == QLatin1String("zh_CN") ? 70 : 110;
    const QString text = ControlPaint::css(SettingInfoColors::text().resolve());
    for (QLabel* label : {m_tradePwdLabel, m_loginPwdLabel}) {
        label->setFixedWidth(labelWidth);
        ControlPaint::setTextColor(label, SettingInfoColors::text().resolve());
    }
    for (QLabel* label : {m_grantLabel, m_algoLabel})
        ControlPaint::setTextColor(label, SettingInfoColors::text().resolve());
    m_tradePwdLabel->setText(Translator::tr(QStringLiteral("交易密码")));
    m_loginPwdLabel->setText(Translator::tr(QStringLiteral("登录密码")));
    m_grantLabel->setText(Translator::tr(QStringLiteral("自动登录交易账户")));
    m_algoLabel->setText(Translator::tr(QStringLiteral("算法交易")));
    for (QLineEdit* box : m_pwdBoxes)
        box->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: 1px solid %2;"
                                          " padding: 0 6px; }")
                               .arg(text, ControlPaint::css(SettingInfoColors::boxBorder().resolve())));
    for (QPushButton* modify : {m_modifyTradePwd, m_modifyLoginPwd}) {
        modify->setText(Translator::tr(QStringLiteral("修改")));
        modify->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                                             " border-radius: 2px; padding: 0 8px; }")
                                  .arg(ControlPaint::css(SettingInfoColors::blue().resolve()),
                                       ControlPaint::css(SettingInfoColors::modifyBorder().resolve())));
    }
    refresh();
}

void AccountSafetyPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingInfoColors::pageBackground().resolve());
}
