// Sign-in of the demo users: e-mail code, password and trade-account logins, the automatic trade
// login, the user query, password resets and the e-mail code itself.
#include <QCryptographicHash>
#include <QJsonObject>

#include "dev_accounts.h"
#include "dev_server.h"
#include "routes.h"
#include "seed_account.h"

namespace {
namespace routes_login {

// Gives the digest as lowercase hex of the UTF-8 bytes, 32 characters long. The handlers compare
// it with the client's text by plain string comparison, so a client that sends the digest in upper
// case is refused.
QString md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Builds a refusal that carries its own code, so that a client can tell, say, an unknown user
// (100010) from a wrong code (100011) without reading the message.
HttpResponse refuse(const char* code, const QString& msg)
{
    return DevServer::envelope(QString::fromLatin1(code), msg);
}

// A missing field, or one that is not a string, reads as empty and so fails, even when both are
// missing. Nothing is trimmed: "abc1" against "abc1 " is a mismatch. Callers must refuse before
// they store the value under `key`.
bool goodNewPassword(const QJsonObject& p, const QString& key, const QString& repeatKey)
{
    const QString value = p.value(key).toString();
    return !value.isEmpty() && value == p.value(repeatKey).toString();
}

}  // namespace routes_login
}  // namespace

// Registers the handlers of two levels of sign-in. userLogin starts a session and hands out its
// token; the two trade logins need that session and mark its token as signed in to trading. The
// resets need no session: they go by the address, the code sent to it and, for the trade password,
// the account number.
void addLoginRoutes(DevServer& server)
{
    // The handlers run after this function has returned, so they hold a reference to the
    // DevAccounts object itself, which must live as long as the routes can be called.
    DevAccounts& accounts = DevAccounts::of(server);

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/sendMessage"), [&accounts](const HttpRequest& r) {
        // Trimmed before both the check and the sending, so spaces around the address do not
        // become part of the one the code is filed under.
        const QString mail = DevAccounts::params(r).value(QStringLiteral("email")).toString().trimmed();
        if (!mail.contains(QLatin1Char('@')))
            return routes_login::refuse("100001", QStringLiteral("邮箱格式不正确"));
        accounts.sendCode(mail);
        return DevServer::ok(QJsonValue(), QStringLiteral("发送成功"));
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/userLogin"), [&accounts](const HttpRequest& r) {
        const QJsonObject p = DevAccounts::params(r);
        const QString who = p.value(QStringLiteral("email")).toString();
        // One field serves both kinds of login: the e-mailed code for login_type 1, the MD5 digest
        // of the password for login_type 2.
        const QString captcha = p.value(QStringLiteral("captcha")).toString();
        const qint64 type = DevAccounts::intParam(p, QStringLiteral("login_type"));
        DevAccounts::User* user = nullptr;
        if (type == 1) {
            // The user is looked up before the code is tried, so an unknown address answers 100010
            // and takeCode is not reached.
            user = accounts.userByMail(who);
            if (!user)
                return routes_login::refuse("100010", QStringLiteral("用户不存在"));
            if (!accounts.takeCode(who, captcha))
                return routes_login::refuse("100011", QStringLiteral("验证码错误"));
        } else if (type == 2) {
            user = accounts.userByMailOrAccount(who);
            // The server knows the digest of the password, never the password itself.
            if (!user || captcha != routes_login::md5(user->password))
                return routes_login::refuse("100012", QStringLiteral("账号或密码错误"));
        } else {
            return routes_login::refuse("100013", QStringLiteral("登录方式错误"));
        }
        // Each branch above has returned unless it found a user, so the pointer is not null here.
        const QString token = accounts.startSession(user->userId);
        return DevServer::ok(accounts.userJson(*user, token), QStringLiteral("登录成功"));
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/loginByTradeAccount"), [&accounts](const HttpRequest& r) {
        HttpResponse refusal;
        // sessionUser fills `refusal` when it finds no user; the handler passes that answer on
        // unchanged.
        DevAccounts::User* user = accounts.sessionUser(r, &refusal);
        if (!user)
            return refusal;
        const QJsonObject p = DevAccounts::params(r);
        // Must come before the comparison below: with an empty accountNo, a request that leaves
        // out "account" would match it.
        if (user->accountNo.isEmpty())
            return routes_login::refuse("100014", QStringLiteral("未开通交易账户"));
        if (DevAccounts::intParam(p, QStringLiteral("type")) != 3
            || p.value(QStringLiteral("account")).toString() != user->accountNo
            || p.value(QStringLiteral("pwd")).toString() != routes_login::md5(user->tradePassword))
            return routes_login::refuse("100015", QStringLiteral("交易账号或密码错误"));
        const QString token = DevAccounts::tokenOf(r);
        // The trade sign-in is recorded on the token, not on the user, so it belongs to the
        // session that made this request.
        accounts.setTradeSignedIn(token);
        return DevServer::ok(accounts.accountLoginJson(*user, token), QStringLiteral("登录成功"));
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/grantLoginAccount"), [&accounts](const HttpRequest& r) {
        HttpResponse refusal;
        DevAccounts::User* user = accounts.sessionUser(r, &refusal);
        if (!user)
            return refusal;
        if (user->accountNo.isEmpty())
            return routes_login::refuse("100014", QStringLiteral("未开通交易账户"));
        // No trade password is asked for here; a grantLoginState of 1 is what stands in for it,
        // and any other value is refused.
        if (user->grantLoginState != 1)
            return routes_login::refuse("100016", QStringLiteral("未授权自动登录"));
        const QString token = DevAccounts::tokenOf(r);
        accounts.setTradeSignedIn(token);
        return DevServer::ok(accounts.accountLoginJson(*user, token), QStringLiteral("登录成功"));
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/queryLoginTradeAccount"), [&accounts](const HttpRequest& r) {
        HttpResponse refusal;
        DevAccounts::User* user = accounts.sessionUser(r, &refusal);
        if (!user)
            return refusal;
        // Answers with the token the request came with; no new session is started.
        return DevServer::ok(accounts.userJson(*user, DevAccounts::tokenOf(r)));
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/users/resetLoginPasswd"), [&accounts](const HttpRequest& r) {
        const QJsonObject p = DevAccounts::params(r);
        const QString mail = p.value(QStringLiteral("email")).toString();
        DevAccounts::User* user = accounts.userByMail(mail);
        if (!user)
            return routes_login::refuse("100010", QStringLiteral("用户不存在"));
        if (!accounts.takeCode(mail, p.value(QStringLiteral("code")).toString()))
            return routes_login::refuse("100011", QStringLiteral("验证码错误"));
        if (!routes_login::goodNewPassword(p, QStringLiteral("passwd"), QStringLiteral("retPasswd")))
            return routes_login::refuse("100017", QStringLiteral("两次输入的密码不一致"));
        // Stored as the text received. A login with login_type 2 hashes it on each attempt, so the
        // new password counts from the next login on.
        user->password = p.value(QStringLiteral("passwd")).toString();
        return DevServer::ok(QJsonValue(), QStringLiteral("重置成功"));
    });

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/users/resetTradePasswd"), [&accounts](const HttpRequest& r) {
        const QJsonObject p = DevAccounts::params(r);
        // The address comes under "mail" here, where the login password's reset reads "email".
        const QString mail = p.value(QStringLiteral("mail")).toString();
        DevAccounts::User* user = accounts.userByMail(mail);
        // The account named must be the user's own. The test for an empty accountNo keeps a
        // request without "account" from matching a user who has none.
        if (!user || user->accountNo.isEmpty() || p.value(QStringLiteral("account")).toString() != user->accountNo)
            return routes_login::refuse("100014", QStringLiteral("交易账户不存在"));
        if (!accounts.takeCode(mail, p.value(QStringLiteral("code")).toString()))
            return routes_login::refuse("100011", QStringLiteral("验证码错误"));
        if (!routes_login::goodNewPassword(p, QStringLiteral("passwd"), QStringLiteral("retPasswd")))
            return routes_login::refuse("100017", QStringLiteral("两次输入的密码不一致"));
        // Changes what loginByTradeAccount compares with; the login password stays as it was.
        user->tradePassword = p.value(QStringLiteral("passwd")).toString();
        return DevServer::ok(QJsonValue(), QStringLiteral("重置成功"));
    });

    // Test controls: the last code sent to an address; expiry of one session or of all.
    server.addRestRoute(QStringLiteral("dev/login/lastCode"), [&accounts](const HttpRequest& r) {
        const QString mail = DevAccounts::params(r).value(QStringLiteral("email")).toString();
        return DevServer::ok(QJsonObject{{QStringLiteral("code"), accounts.lastCode(mail)}});
    });
    server.addRestRoute(QStringLiteral("dev/session/expire"), [&accounts](const HttpRequest& r) {
        accounts.expireSessions(DevAccounts::params(r).value(QStringLiteral("session")).toString());
        return DevServer::ok(QJsonValue());
    });
    // The reminders and the entitlement of a user, for the next login or query:
    // {"email", "annualState", "annualMark", "expireRemind", "expireDate", "applyId", "quoteOpen",
    // "organUserType"};
    // fields left out stay. Answers the user's settings as they now are.
    server.addRestRoute(QStringLiteral("dev/user"), [&accounts, &server](const HttpRequest& r) {
        const QJsonObject p = DevAccounts::params(r);
        DevAccounts::User* user = accounts.userByMail(p.value(QStringLiteral("email")).toString());
        if (!user)
            return DevServer::refused(QStringLiteral("no such user"));
        // Writes through the pointer only when the key is present, and hands intParam the current
        // value as its fallback.
        const auto whole = [&p](const char* key, qint64* field) {
            const QString name = QString::fromLatin1(key);
            if (p.contains(name))
                *field = DevAccounts::intParam(p, name, *field);
        };
        // Leaving a key out keeps the old text, while an empty string, or a value that is not a
        // string, clears it.
        const auto text = [&p](const char* key, QString* field) {
            const QString name = QString::fromLatin1(key);
            if (p.contains(name))
                *field = p.value(name).toString();
        };
        whole("annualState", &user->annualState);
        text("annualMark", &user->annualMark);
        whole("expireRemind", &user->expireRemind);
        text("expireDate", &user->expireDate);
        // The application named must be one the server holds (0: none).
        if (p.contains(QStringLiteral("applyId"))) {
            // The fallback is -1 rather than 0, because 0 means no application and would be
            // accepted.
            const qint64 applyId = DevAccounts::intParam(p, QStringLiteral("applyId"), -1);
            // Starts out true for 0, so clearing the application works even when no records exist.
            // Other ids are compared as text: 12 matches a record whose id reads "12".
            bool held = applyId == 0;
            for (const QJsonObject& rec : AccountSeed::of(server).financeRecords)
                held = held || AccountSeed::textOf(rec.value(QStringLiteral("id"))) == QString::number(applyId);
            if (!held)
                return DevServer::refused(QStringLiteral("no such financing application"));
            user->applyId = applyId;
        }
        whole("quoteOpen", &user->quoteOpen);
        whole("organUserType", &user->organUserType);
        // Read back from the user's record after the changes, so a request with only "email"
        // changes nothing and shows the current settings.
        return DevServer::ok(QJsonObject{{QStringLiteral("annualState"), user->annualState},
                                         {QStringLiteral("annualMark"), user->annualMark},
                                         {QStringLiteral("expireRemind"), user->expireRemind},
                                         {QStringLiteral("expireDate"), user->expireDate},
                                         {QStringLiteral("applyId"), user->applyId},
                                         {QStringLiteral("quoteOpen"), user->quoteOpen}});
    });
}
