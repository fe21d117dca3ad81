/*
 * Loads the stored user's address and trade account number, then checks and sends a reset of the
 * trade password. Only the code and the two passwords are typed; the rest comes from initValue(),
 * which ends in update() so that the view can show it. A button pressed before that deferred read
 * has run works with an empty address and account.
 */
#include "pages/login/forget_trade_pwd_logic.h"

#include <QMetaObject>

#include "common/text_editing_controller.h"
#include "pages/login/reset_pwd_mail.h"
#include "services/api/login_api.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace forget_trade_pwd_logic {

constexpr qint64 kStockAccount = 3;

}  // namespace forget_trade_pwd_logic
}  // namespace

ForgetTradePwdLogic::ForgetTradePwdLogic(QObject* parent)
    : BaseLogic(parent),
      m_code(new TextEditingController(this)),
      m_password(new TextEditingController(this)),
      m_confirm(new TextEditingController(this))
{
}

ForgetTradePwdLogic::~ForgetTradePwdLogic() = default;

void ForgetTradePwdLogic::onInit()
{
    // With this as the context object, Qt drops the queued call if the logic is destroyed before
    // its turn comes.
    QMetaObject::invokeMethod(this, [this] { initValue(); }, Qt::QueuedConnection);
}

void ForgetTradePwdLogic::initValue()
{
    DBManager& db = DBManager::getInstance();
    const DBUser user = db.getUser();
    m_mail = user.mail;
    m_mailNo = user.mailNo;
    m_account = db.getTradeAccount(forget_trade_pwd_logic::kStockAccount).accountNo;
    update();
}

ResetPwdCheck ForgetTradePwdLogic::check() const
{
    // The address is left out of the checks because the user cannot type it here.
    return ResetPwdChecks::passwords(m_code->text(), m_password->text(), m_confirm->text());
}

void ForgetTradePwdLogic::forgetAccountPassword()
{
    const ResetPwdCheck outcome = check();
    if (outcome != ResetPwdCheck::Passed) {
        Overlay::current().toast(Translator::tr(ResetPwdChecks::messageKey(outcome)));
        return;
    }
    // The address and the account go as loaded, even when empty: the server's answer decides.
    const ParamMap params{{QStringLiteral("mail"), m_mail},
                          {QStringLiteral("code"), m_code->text()},
                          {QStringLiteral("account"), m_account},
                          {QStringLiteral("passwd"), m_password->text()},
                          {QStringLiteral("retPasswd"), m_confirm->text()}};
    // The new password goes out twice, as passwd and retPasswd, although check() has already
    // compared the typed values.
    LoginApi::resetTradePwd(
        this, params,
        [this](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("密码设置成功")));
            ResetPwdMail::finish(this);
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void ForgetTradePwdLogic::getEmailCaptcha()
{
    ResetPwdMail::requestCode(this, m_mail);
}
