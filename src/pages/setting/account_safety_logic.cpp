#include "pages/setting/account_safety_logic.h"

#include <QCoreApplication>

#include "common/controller_registry.h"
#include "common/local_logout.h"
#include "common/open_account.h"
#include "pages/main/main_logic.h"
#include "pages/main/session_choice.h"
#include "pages/setting/session_user_store.h"
#include "services/api/setting_api.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

namespace {
namespace account_safety_logic {

void toastKey(const char* key)
{
    Overlay::current().toast(Translator::tr(QString::fromUtf8(key)));
}

// On the next turn of the loop: signing out closes the settings dialog and with it this
// controller, which must not go inside its own reply.
void signOutHere()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { LocalLogout::run(); }, Qt::QueuedConnection);
}

}  // namespace account_safety_logic
}  // namespace

void AccountSafetyState::takeAlgorithmState(std::optional<qint64> stored)
{
    const qint64 value = stored.value_or(2);
    if (value == 1) {
        algorithmOn = true;
        algorithmEnabled = true;
    } else if (value == 2) {
        algorithmOn = false;
        algorithmEnabled = true;
    } else if (value == 3) {
        algorithmOn = false;
        algorithmEnabled = false;
    }
}

AccountSafetyLogic::AccountSafetyLogic(QObject* parent) : BaseLogic(parent) {}

AccountSafetyLogic::~AccountSafetyLogic() = default;

void AccountSafetyLogic::onInit()
{
    const DBUser user = DBManager::getInstance().getUser();
    m_state.takeAlgorithmState(user.algorithmState);
    m_state.grantLoginState = user.grantLoginState == 1;
    readLoginType();
    update();
}

void AccountSafetyLogic::readLoginType()
{
    if (const MainLogic* main = ControllerRegistry::instance().find<MainLogic>()) {
        m_state.loginType = main->state().loginType;
        return;
    }
    DBManager& db = DBManager::getInstance();
    m_state.loginType = SessionChoice::loginType(db.isStockEnable(), db.isStockLogin());
}

void AccountSafetyLogic::algoSwitch()
{
    if (m_state.algorithmEnabled)
        changeSwitch(!m_state.algorithmOn);
    else
        account_safety_logic::toastKey("算法交易已禁用！");
    update(kPermissionsPart);
}

void AccountSafetyLogic::changeSwitch(bool on)
{
    SettingApi::algoSwitchPerm(
        this, ReqAlgoSwitch::turn(on),
        [this, on](const BaseResponse&) {
            SessionUserStore::edit([on](DBUser& user) { user.algorithmState = on ? 1 : 2; });
            account_safety_logic::toastKey(on ? "算法交易已开启！" : "算法交易已关闭！");
            publish(EventAlgorithmSwitch{});
            m_state.algorithmOn = on;
            update(kPermissionsPart);
        },
        // The server's own words are not shown here.
        [](const BaseResponse&) { account_safety_logic::toastKey("算法交易设置失败！"); });
}

void AccountSafetyLogic::authorizedAction(bool granted)
{
    Navigator::current().showDialog(kAuthorizeDialog, granted, this, [this](const QVariant& answer) {
        // Closed without a change: the switch stays as it is.
        if (!answer.isValid())
            return;
        m_state.grantLoginState = answer.toBool();
        update(kPermissionsPart);
    });
}

void AccountSafetyLogic::modifyTradePwd()
{
    openPasswordDialog(kModifyTradePwdDialog);
}

void AccountSafetyLogic::modifyLoginPwd()
{
    openPasswordDialog(kModifyLoginPwdDialog);
}

void AccountSafetyLogic::openPasswordDialog(const QString& id)
{
    Navigator::current().showDialog(id, {}, this, [this](const QVariant& answer) {
        if (answer.toBool())
            loginOut();
    });
}

void AccountSafetyLogic::loginOut()
{
    // The old session must not stay valid at the server; a failed request still signs out here.
    // The application is the context: closing the settings dialog meanwhile must not cancel it.
    SettingApi::logoutAccount(
        QCoreApplication::instance(), [](const BaseResponse&) { account_safety_logic::signOutHere(); },
        [](const BaseResponse&) { account_safety_logic::signOutHere(); });
}

void AccountSafetyLogic::signInTradeAccount()
{
    Console::print(QStringLiteral("登录交易账户"));
}

void AccountSafetyLogic::openAccount()
{
    OpenAccount::launchOpenAccount();
}
