/*
 * Puts one of three pages in front according to the login type and draws the two switches from the
 * controller's state. Clicks are handed to the logic and do not touch the pictures; these follow
 * when the logic announces a change and refresh() runs. The controller comes from
 * SettingControllers and may go before the page does, so m_logic is a guarded pointer that the
 * handlers test before use. The constructor builds all pages first, because retranslate() and
 * refresh() write to their widgets without checks.
 */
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
#include "dialog/setting/setting_modify_row.h"
#include "dialog/setting/setting_section_heading.h"
#include "pages/setting/setting_controllers.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"

namespace {
namespace account_safety_view {

constexpr int kHeight = 346;
constexpr int kInset = 30;
constexpr QSize kBoxSize(220, 26);
constexpr QSize kSwitchSize(38, 23);
constexpr int kSwitchRowWidth = 400;

const QString kSwitchOn = QStringLiteral("assets/images/mine_trade_confirm_open.png");
const QString kSwitchOff = QStringLiteral("assets/images/mine_daytime_close.png");

}  // namespace account_safety_view
}  // namespace

AccountSafetyPage::AccountSafetyPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountSafetyPage"));
    setMinimumHeight(account_safety_view::kHeight);
    m_logic = SettingControllers::adopt<AccountSafetyLogic>();

    m_stack = new QStackedLayout(this);
    // The first widget added to a stacked layout becomes its current one, so the switches page is
    // in front until the refresh() at the end of retranslate() picks the right page.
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

    // Needs a live controller as sender at this point, unlike the handlers, which run later and
    // allow for its absence. The name of the changed part is dropped because refresh() redraws
    // everything.
    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

AccountSafetyPage::~AccountSafetyPage() = default;

QWidget* AccountSafetyPage::buildSafety()
{
    // Must be set before the rows are made: passwordRow() takes m_safety as the parent.
    m_safety = new QWidget(this);
    m_safety->setObjectName(QStringLiteral("account_safety_view"));
    auto* column = new QVBoxLayout(m_safety);
    column->setContentsMargins(account_safety_view::kInset, 20, account_safety_view::kInset, 20);
    column->setSpacing(16);
    column->addWidget(new SettingSectionHeading(QStringLiteral("账户安全"), m_safety));
    m_tradePwd = passwordRow(QStringLiteral("trade_pwd"), QStringLiteral("交易密码"));
    m_loginPwd = passwordRow(QStringLiteral("login_pwd"), QStringLiteral("登录密码"));
    column->addWidget(m_tradePwd);
    column->addWidget(m_loginPwd);
    column->addSpacing(6);
    column->addWidget(new SettingSectionHeading(QStringLiteral("权限设置"), m_safety));
    column->addWidget(buildSwitchRow(m_safety, m_grantLabel, m_grantSwitch, QStringLiteral("grant")));
    column->addWidget(buildSwitchRow(m_safety, m_algoLabel, m_algoSwitch, QStringLiteral("algo")));
    column->addStretch(1);

    connect(m_tradePwd->modify(), &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyTradePwd();
    });
    connect(m_loginPwd->modify(), &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->modifyLoginPwd();
    });
    // Passes the grant as it stands at the moment of the click, read from the state and not
    // captured when the page was built.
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

// Makes a password row with a name such as safety_trade_pwd. The label key is handed over
// untranslated, and the row gets its label width later through retranslate(). The row is returned
// without being placed, so the caller adds it to the column.
SettingModifyRow* AccountSafetyPage::passwordRow(const QString& name, const QString& labelKey)
{
    auto* row = new SettingModifyRow(QStringLiteral("safety_%1").arg(name), labelKey, account_safety_view::kBoxSize, m_safety);
    // A password is never shown, only that there is one.
    row->box()->setText(QStringLiteral("********"));
    return row;
}

// Builds a label and a switch and returns them through the two reference parameters, so the
// members are valid only after this call. The label stays empty until retranslate() and the switch
// has no picture until refresh(). The name "grant" becomes safety_grant_switch.
QWidget* AccountSafetyPage::buildSwitchRow(QWidget* parent, QLabel*& label, QPushButton*& toggle, const QString& name)
{
    auto* rowWidget = new QWidget(parent);
    // With the same fixed width for both rows and a stretch between label and switch, the switches
    // line up below each other however long the labels are.
    rowWidget->setFixedWidth(account_safety_view::kSwitchRowWidth);
    label = new QLabel(rowWidget);
    label->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(label, SettingInfoColors::text());
    toggle = new QPushButton(rowWidget);
    toggle->setObjectName(QStringLiteral("safety_%1_switch").arg(name));
    toggle->setFixedSize(account_safety_view::kSwitchSize);
    // The icon size has to be set to the full button size; otherwise Qt scales the picture down to
    // the style's default icon size.
    toggle->setIconSize(account_safety_view::kSwitchSize);
    toggle->setFlat(true);
    toggle->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(toggle, ThemeRole::bare);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(toggle);
    return rowWidget;
}

// Brings the page in line with the controller and can be run at any time, also after the
// controller has gone, when it leaves everything as it was.
void AccountSafetyPage::refresh()
{
    if (!m_logic)
        return;
    // Comes before the state is examined, so that the page is chosen by the login type just read.
    // As refresh() itself runs on every announced change, this call must not announce one each
    // time, or the two would call each other without end.
    m_logic->readLoginType();
    const AccountSafetyState& state = m_logic->state();
    // 2 shows the switches and 1 the placeholder for signing in. Every other value, 0 included,
    // falls to the placeholder for opening an account.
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
        // The button is not checkable, so the value shown is also kept on it as a property, next
        // to the picture that stands for it.
        toggle->setProperty("on", on);
        toggle->setIcon(QIcon(OBSvgImage::render(on ? account_safety_view::kSwitchOn : account_safety_view::kSwitchOff, account_safety_view::kSwitchSize, devicePixelRatioF())));
    };
    // The switches are updated even while a placeholder is in front, so they are already right
    // when their page comes back.
    show(m_grantSwitch, state.grantLoginState);
    show(m_algoSwitch, state.algorithmOn);
}

void AccountSafetyPage::retranslate()
{
    // Both rows get the same label width, 70 in Chinese and 110 otherwise, so that their boxes
    // start at the same place.
    const int labelWidth = Translator::isChinese() ? 70 : 110;
    for (SettingModifyRow* row : {m_tradePwd, m_loginPwd})
        row->retranslate(labelWidth);
    m_grantLabel->setText(Translator::tr(QStringLiteral("自动登录交易账户")));
    m_algoLabel->setText(Translator::tr(QStringLiteral("算法交易")));
    refresh();
}

void AccountSafetyPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingInfoColors::pageBackground().resolve());
}
