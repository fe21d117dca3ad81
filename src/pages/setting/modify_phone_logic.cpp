/*
 * Runs the phone change form from the code request to the saved number. The constructor copies the
 * mail address from the session's user, sendCode() has a code sent to it, and confirm() sends the
 * typed code with the new number and the chosen area code. A one-second timer counts down in
 * m_state, and that count together with the address decides whether the code button is enabled. An
 * accepted change is written into the user, announced with RefreshBasicInfo and marked as done.
 */
#include "pages/setting/modify_phone_logic.h"

#include <QTimer>

#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "common/stock_universe.h"
#include "pages/main/main_logic.h"
#include "services/api/common_api.h"
#include "services/api/setting_api.h"
#include "services/bean/req_modify_mobile.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"

namespace {
namespace modify_phone_logic {

void toastPhoneKey(const char* key)
{
    Overlay::current().toast(Translator::tr(QString::fromUtf8(key)));
}

// The stored row is read only when no MainLogic is registered. The result is a copy, so an edit
// counts only once it is saved back.
DBUser sessionUser()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    return main ? main->state().user : DBManager::getInstance().getUser();
}

}  // namespace modify_phone_logic
}  // namespace

bool ModifyPhoneState::mailKnown() const
{
    return OBUtils::isEmail(mail);
}

ModifyPhoneLogic::ModifyPhoneLogic(QObject* parent) : BaseLogic(parent)
{
    // Read once: a later change of the user's mail does not reach an open form.
    const DBUser user = modify_phone_logic::sessionUser();
    m_state.mail = user.mail;
    m_state.mailNo = user.mailNo;
    // A child of this object, so it is deleted with it. It stays stopped until a code has been
    // sent.
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
}

ModifyPhoneLogic::~ModifyPhoneLogic() = default;

QString ModifyPhoneLogic::maskMobile(const QString& mobile)
{
    // "12345678901" has 11 characters and gives "123****8901"; "1234567890" has 10 and gives
    // "1****0" below.
    if (mobile.size() > 10)
        return mobile.left(3) + QStringLiteral("****") + mobile.right(4);
    // Without this an empty number would show as a bare "****".
    if (mobile.isEmpty())
        return mobile;
    return mobile.left(1) + QStringLiteral("****") + mobile.right(1);
}

QList<LoadCountryType> ModifyPhoneLogic::countries()
{
    // Until the start-up lists are loaded the result is an empty list.
    const auto& config = StockUniverse::current().loadInitConfig;
    return config ? config->countryTypeList : QList<LoadCountryType>();
}

void ModifyPhoneLogic::sendCode()
{
    // Without a valid stored address there is nowhere to send the code: the button stays off.
    if (!m_state.codeButtonEnabled())
        return;
    CommonApi::sendEmailCaptcha(
        this, m_state.mail,
        [this](const BaseResponse&) {
            // The count starts with the success reply, not with the click, so a refused request
            // leaves the button usable at once.
            modify_phone_logic::toastPhoneKey("验证码已发送至您的邮箱");
            // A second code sent in the first second starts no second count.
            if (m_state.countdown == ModifyPhoneState::kSeconds && !m_timer->isActive())
                m_timer->start();
        },
        [](const BaseResponse& envelope) { Overlay::current().toast(envelope.msg); });
}

void ModifyPhoneLogic::tick()
{
    // The first tick turns 60 into 59 and shows "59S"; the 59th shows "1S". The 60th finds 1 and
    // takes the other branch.
    if (m_state.countdown > 1) {
        --m_state.countdown;
        m_state.codeButtonText = QString::number(m_state.countdown) + QLatin1Char('S');
    } else {
        m_timer->stop();
        // Going back to the full 60, not to 0, is what enables the button again.
        m_state.countdown = ModifyPhoneState::kSeconds;
        m_state.codeButtonText.clear();
    }
    update();
}

void ModifyPhoneLogic::chooseArea(const LoadCountryType& country)
{
    m_state.areaCode = country.countryCode;
    m_state.areaName = country.name;
    update();
}

void ModifyPhoneLogic::confirm(const QString& mobile, const QString& code)
{
    // The code is tested first, so with both fields empty only the missing code is reported.
    if (code.isEmpty()) {
        modify_phone_logic::toastPhoneKey("请输入验证码");
        return;
    }
    if (mobile.isEmpty()) {
        modify_phone_logic::toastPhoneKey("请输入新手机号");
        return;
    }
    ReqModifyMobile request;
    request.mobile = mobile;
    request.mobileType = m_state.areaCode;
    request.code = code;
    // The number is captured by value because the reply arrives after confirm() has returned.
    SettingApi::modifyMobile(
        this, request,
        [this, mobile](const BaseResponse&) {
            modify_phone_logic::toastPhoneKey("手机号修改成功");
            MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
            // Fetched again at the reply, so that only the three phone fields differ from the user
            // as it is now.
            DBUser user = modify_phone_logic::sessionUser();
            user.mobile = mobile;
            user.mobileNo = maskMobile(mobile);
            user.mobileType = m_state.areaCode;
            if (main)
                main->saveUser(user);
            else
                DBManager::getInstance().saveUserByDBUser(user);
            // Published after the save, so that a listener reading the user again finds the new
            // number.
            publish(RefreshBasicInfo{});
            m_timer->stop();
            m_state.done = true;
            update();
        },
        [](const BaseResponse& envelope) { Overlay::current().toast(envelope.msg); });
}
