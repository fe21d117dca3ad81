/*
 * Checks and sends a change of the login or the trade password. In confirm(), check() finds the
 * first problem and checkText() names it for the toast; when there is none, request() builds the
 * map and the kind given at construction picks the API call. Success sets done, after which
 * confirm() does nothing more. A failure shows the server's message and leaves the state as it
 * was, so the user can try again.
 */
#include "pages/setting/modify_pwd_logic.h"

#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "services/api/setting_api.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace modify_pwd_logic {

// The session's trade account, read when the change is confirmed: after a new sign-in it is the
// new session's.
QString sessionAccountNo()
{
    // A registered main controller decides alone, even when its account number is empty; the
    // database is asked only without one.
    if (const MainLogic* main = ControllerRegistry::instance().find<MainLogic>())
        return main->state().tradeAccount.accountNo;
    return DBManager::getInstance().getTradeAccount(3).accountNo;
}

}  // namespace modify_pwd_logic
}  // namespace

ModifyPwdLogic::ModifyPwdLogic(PwdKind kind, QObject* parent) : BaseLogic(parent)
{
    m_state.kind = kind;
}

ModifyPwdLogic::~ModifyPwdLogic() = default;

PwdCheck ModifyPwdLogic::check(const QString& oldPwd, const QString& newPwd, const QString& repeatPwd)
{
    // The order fixes which message appears: with all three fields empty only the old password is
    // reported.
    if (oldPwd.isEmpty())
        return PwdCheck::OldEmpty;
    if (newPwd.isEmpty())
        return PwdCheck::NewEmpty;
    if (repeatPwd.isEmpty())
        return PwdCheck::RepeatEmpty;
    // An exact comparison, with case and spaces counted: "Abc1" and "abc1" do not match. A new
    // password equal to the old one passes here.
    if (newPwd != repeatPwd)
        return PwdCheck::Mismatch;
    return PwdCheck::Ok;
}

// Gives the untranslated key; confirm() passes it through the translator.
QString ModifyPwdLogic::checkText(PwdCheck check)
{
    switch (check) {
    case PwdCheck::Ok:
        return QString();
    case PwdCheck::OldEmpty:
        return QStringLiteral("请输入旧密码");
    case PwdCheck::NewEmpty:
        return QStringLiteral("请输入新密码");
    case PwdCheck::RepeatEmpty:
        return QStringLiteral("请再次输入新密码");
    case PwdCheck::Mismatch:
        return QStringLiteral("两次输入的密码不一致");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new check gets no text.
    return QString();
}

QString ModifyPwdLogic::titleKey(PwdKind kind)
{
    switch (kind) {
    case PwdKind::Login:
        return QStringLiteral("修改登录密码");
    case PwdKind::Trade:
        return QStringLiteral("修改交易密码");
    }
    return QString();
}

ParamMap ModifyPwdLogic::request(const QString& oldPwd, const QString& newPwd, const QString& repeatPwd) const
{
    ParamMap params{{QStringLiteral("oldPwd"), oldPwd},
                    {QStringLiteral("newPwd"), newPwd},
                    {QStringLiteral("repeatNewPwd"), repeatPwd}};
    // A login request carries three entries, a trade request a fourth. The number is looked up at
    // each call and not kept, so it follows the session.
    if (m_state.kind == PwdKind::Trade)
        params.set(QStringLiteral("accountNo"), modify_pwd_logic::sessionAccountNo());
    return params;
}

void ModifyPwdLogic::confirm(const QString& oldPwd, const QString& newPwd, const QString& repeatPwd)
{
    if (m_state.done)
        return;
    const PwdCheck outcome = check(oldPwd, newPwd, repeatPwd);
    if (outcome != PwdCheck::Ok) {
        Overlay::current().toast(Translator::tr(checkText(outcome)));
        return;
    }
    const bool trade = m_state.kind == PwdKind::Trade;
    // The kind is copied into the handler to choose its text, and done is set before update() so
    // that whoever reacts to it sees the finished state.
    auto onOk = [this, trade](const BaseResponse&) {
        Overlay::current().toast(
            Translator::tr(trade ? QStringLiteral("交易密码修改成功") : QStringLiteral("登录密码修改成功")));
        m_state.done = true;
        update();
    };
    auto onFail = [](const BaseResponse& envelope) { Overlay::current().toast(envelope.msg); };
    const ParamMap params = request(oldPwd, newPwd, repeatPwd);
    // Only one branch runs, so each handler is moved from once.
    if (trade)
        SettingApi::modifyTradePwd(this, params, std::move(onOk), std::move(onFail));
    else
        SettingApi::modifyLoginPwd(this, params, std::move(onOk), std::move(onFail));
}
