/*
 * Runs the e-mail change form. sendCode checks the address and requests a code, and success starts
 * a one-second timer whose ticks update the button's count. confirm sends address and code; once
 * accepted, the new address is saved to the session's user, announced to listeners, and the state
 * is marked done.
 */
#include "pages/setting/modify_email_logic.h"

#include <QTimer>

#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "pages/main/main_logic.h"
#include "services/api/common_api.h"
#include "services/api/setting_api.h"
#include "services/bean/req_modify_email.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"

namespace {
namespace modify_email_logic {

void toastEmailKey(const char* key)
{
    Overlay::current().toast(Translator::tr(QString::fromUtf8(key)));
}

}  // namespace modify_email_logic
}  // namespace

ModifyEmailLogic::ModifyEmailLogic(QObject* parent) : BaseLogic(parent)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
}

ModifyEmailLogic::~ModifyEmailLogic() = default;

QString ModifyEmailLogic::maskMail(const QString& mail)
{
    const qsizetype at = mail.indexOf(QLatin1Char('@'));
    if (mail.isEmpty() || at < 1)
        return mail;
    return mail.left(1) + QStringLiteral("****") + mail.mid(at - 1);
}

QString ModifyEmailLogic::currentMailNo()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    // The main window's user comes first; the stored row stands in when there is no main window.
    return main ? main->state().user.mailNo : DBManager::getInstance().getUser().mailNo;
}

void ModifyEmailLogic::sendCode(const QString& address)
{
    if (!m_state.codeButtonEnabled())
        return;
    if (!OBUtils::isEmail(address)) {
        modify_email_logic::toastEmailKey("请输入正确的邮箱格式");
        return;
    }
    CommonApi::sendEmailCaptcha(
        this, address,
        [this](const BaseResponse&) {
            modify_email_logic::toastEmailKey("验证码已发送至您的邮箱");
            startCountdown();
        },
        [](const BaseResponse& envelope) { Overlay::current().toast(envelope.msg); });
}

void ModifyEmailLogic::startCountdown()
{
    // A second code sent in the first second starts no second count.
    if (!m_state.codeButtonEnabled() || m_timer->isActive())
        return;
    m_timer->start();
}

void ModifyEmailLogic::tick()
{
    // From 60, the first tick shows "59S" and the 59th "1S"; the 60th stops the timer and restores
    // the full count and the empty text. Nothing in the state changes before the first tick, which
    // is why startCountdown also asks the timer.
    if (m_state.countdown > 1) {
        --m_state.countdown;
        m_state.codeButtonText = QString::number(m_state.countdown) + QLatin1Char('S');
    } else {
        m_timer->stop();
        m_state.countdown = ModifyEmailState::kSeconds;
        m_state.codeButtonText.clear();
    }
    update();
}

void ModifyEmailLogic::confirm(const QString& address, const QString& code)
{
    if (!OBUtils::isEmail(address)) {
        modify_email_logic::toastEmailKey("请输入正确的邮箱格式");
        return;
    }
    if (code.isEmpty()) {
        modify_email_logic::toastEmailKey("请输入验证码");
        return;
    }
    ReqModifyEmail request;
    request.mail = address;
    request.code = code;
    SettingApi::modifyEmail(
        this, request,
        [this, address](const BaseResponse&) {
            // The row is written as well: the bank-card dialogs read the stored address.
            MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
            // Works on a copy of the full record, so the fields not set below are saved unchanged.
            DBUser user = main ? main->state().user : DBManager::getInstance().getUser();
            user.mail = address;
            user.mailNo = maskMail(address);
            if (main)
                main->saveUser(user);
            else
                DBManager::getInstance().saveUserByDBUser(user);
            // Published after the save because the basic-information tab reads the session's user
            // again on this event and could otherwise pick up the old address.
            publish(RefreshBasicInfo{});
            modify_email_logic::toastEmailKey("邮箱修改成功");
            m_timer->stop();
            m_state.done = true;
            update();
        },
        [](const BaseResponse& envelope) { Overlay::current().toast(envelope.msg); });
}
