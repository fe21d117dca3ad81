#include "pages/setting/basic_info_logic.h"

#include <QCoreApplication>

#include "common/controller_registry.h"
#include "common/local_logout.h"
#include "pages/main/main_logic.h"
#include "services/api/setting_api.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/settings_events.h"

namespace {
namespace basic_info_logic {

// Runs on the next turn of the loop: signing out closes the settings dialog, and with it this
// controller, which must not happen inside its own reply.
void signOutFromInfo()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { LocalLogout::run(); }, Qt::QueuedConnection);
}

}  // namespace basic_info_logic
}  // namespace

BasicInfoLogic::BasicInfoLogic(QObject* parent) : BaseLogic(parent) {}

BasicInfoLogic::~BasicInfoLogic() = default;

void BasicInfoLogic::onInit()
{
    readSession();
    streamBasic = subscribe<RefreshBasicInfo>(this, [this](const RefreshBasicInfo&) {
        readSession();
        update(kContactsPart);
    });
}

void BasicInfoLogic::onClose()
{
    streamBasic.cancel();
}

void BasicInfoLogic::readSession()
{
    if (const MainLogic* main = ControllerRegistry::instance().find<MainLogic>()) {
        m_state.dbUser = main->state().user;
        m_state.tradeAccount = main->state().tradeAccount;
    } else {
        // Without the main window (a settings dialog on its own) the stored records stand in.
        DBManager& db = DBManager::getInstance();
        m_state.dbUser = db.getUser();
        m_state.tradeAccount = db.getTradeAccount(3);
    }
}

void BasicInfoLogic::loginOut()
{
    SettingApi::logoutAccount(
        this, [](const BaseResponse&) { basic_info_logic::signOutFromInfo(); },
        [](const BaseResponse& envelope) {
            if (!envelope.msg.isEmpty())
                Overlay::current().toast(envelope.msg);
            basic_info_logic::signOutFromInfo();
        });
}

void BasicInfoLogic::modifyEmail()
{
    Navigator::current().showDialog(kModifyEmailDialog, {}, this, {});
}

void BasicInfoLogic::modifyPhone()
{
    Navigator::current().showDialog(kModifyPhoneDialog, {}, this, {});
}
