// The settings of the signed-in user (e-mail, phone, passwords, automatic trade login, the
// algorithmic-trading switch, sign-out) and the version check.
#include <QCryptographicHash>
#include <QJsonObject>

#include "dev_accounts.h"
#include "dev_server.h"
#include "routes.h"

namespace {
namespace routes_setting {

// Registers the account settings routes and the version check. Routes that change a user are
// wrapped so that the session is resolved first, and the handler gets the stored user by
// reference, the parsed parameters and the raw request. Each handler refuses step by step and
// writes to the user only after its last check, so a refusal leaves the user's fields as they
// were. Version data sits in the accounts object, where the test control edits what the version
// check reports.
HttpResponse refuse(const char* code, const QString& msg)
{
    return DevServer::envelope(QString::fromLatin1(code), msg);
}

QString md5(const QString& text)
{
    // Gives lower-case hex of the UTF-8 bytes. The comparison with it is case-sensitive, so a
    // digest sent in upper case does not match.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Checks a password change map; empty when it may be applied.
QString changeRefusal(const QJsonObject& p, const QString& current)
{
    // Compared as sent with the stored text, without hashing, unlike the trade password in the
    // grant routes.
    if (p.value(QStringLiteral("oldPwd")).toString() != current)
        return QStringLiteral("原密码错误");
    const QString next = p.value(QStringLiteral("newPwd")).toString();
    // The empty test is needed because two missing fields would both read as empty and count as
    // equal.
    if (next.isEmpty() || next != p.value(QStringLiteral("repeatNewPwd")).toString())
        return QStringLiteral("两次输入的密码不一致");
    return {};
}

using UserRoute = std::function<HttpResponse(DevAccounts::User&, const QJsonObject&, const HttpRequest&)>;

// A route that needs a live session.
DevServer::Route signedIn(DevAccounts& accounts, UserRoute route)
{
    // The handler is moved into the returned route, which owns it from then on. The accounts are
    // held by reference and must outlive the route.
    return [&accounts, route = std::move(route)](const HttpRequest& r) {
        HttpResponse refusal;
        DevAccounts::User* user = accounts.sessionUser(r, &refusal);
        if (!user)
            return refusal;
        // The raw request is passed along with the parameters because signing out needs its token.
        return route(*user, DevAccounts::params(r), r);
    };
}

}  // namespace routes_setting
}  // namespace

void addSettingRoutes(DevServer& server)
{
    DevAccounts& accounts = DevAccounts::of(server);

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/users/modifyMail"),
                        routes_setting::signedIn(accounts, [&accounts](DevAccounts::User& user, const QJsonObject& p, const HttpRequest&) {
                            // Trimmed once at the start, so the duplicate check, the code check
                            // and the stored value all use the same text.
                            const QString mail = p.value(QStringLiteral("mail")).toString().trimmed();
                            if (!mail.contains(QLatin1Char('@')))
                                return routes_setting::refuse("100001", QStringLiteral("邮箱格式不正确"));
                            // The address may already belong to the same user; only another user's
                            // address is refused.
                            if (accounts.userByMail(mail) && accounts.userByMail(mail) != &user)
                                return routes_setting::refuse("100018", QStringLiteral("邮箱已被使用"));
                            // The code is looked up under the new address, not the current one,
                            // which ties it to the mailbox being added. It comes last, so a
                            // request refused for its format or a duplicate never reaches
                            // takeCode.
                            if (!accounts.takeCode(mail, p.value(QStringLiteral("code")).toString()))
                                return routes_setting::refuse("100011", QStringLiteral("验证码错误"));
                            user.mail = mail;
                            return DevServer::ok(QJsonObject{{QStringLiteral("mail"), mail}}, QStringLiteral("修改成功"));
                        }));

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/users/modifyMobile"),
                        routes_setting::signedIn(accounts, [&accounts](DevAccounts::User& user, const QJsonObject& p, const HttpRequest&) {
                            const QString mobile = p.value(QStringLiteral("mobile")).toString().trimmed();
                            if (mobile.isEmpty())
                                return routes_setting::refuse("100019", QStringLiteral("手机号不能为空"));
                            // The code goes to the user's own address.
                            if (!accounts.takeCode(user.mail, p.value(QStringLiteral("code")).toString()))
                                return routes_setting::refuse("100011", QStringLiteral("验证码错误"));
                            user.mobile = mobile;
                            // Stored as sent; a request without the field sets it to empty text.
                            user.mobileType = p.value(QStringLiteral("mobileType")).toString();
                            return DevServer::ok(QJsonObject{{QStringLiteral("mobile"), mobile}}, QStringLiteral("修改成功"));
                        }));

    // Makes both the enabling and the cancelling handler, which differ only in the state they
    // store: 1 for set and 2 for cancel. Cancelling therefore needs the trade password too.
    const auto grant = [&accounts](qint64 state) {
        return routes_setting::signedIn(accounts, [state](DevAccounts::User& user, const QJsonObject& p, const HttpRequest&) {
            // Tested before the password, so a user without a trading account gets this reason
            // whatever password was sent.
            if (user.accountNo.isEmpty())
                return routes_setting::refuse("100014", QStringLiteral("未开通交易账户"));
            // The request carries the MD5 hex of the trade password while the user holds the text
            // itself, so the stored side is hashed for the comparison.
            if (p.value(QStringLiteral("pwd")).toString() != routes_setting::md5(user.tradePassword))
                return routes_setting::refuse("100015", QStringLiteral("交易密码错误"));
            user.grantLoginState = state;
            return DevServer::ok(QJsonObject{{QStringLiteral("grantLoginState"), state}});
        });
    };
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/setGrantLogin"), grant(1));
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/cancelGrantLogin"), grant(2));

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/openAlgorithmState"),
                        routes_setting::signedIn(accounts, [](DevAccounts::User& user, const QJsonObject& p, const HttpRequest&) {
                            const qint64 status = DevAccounts::intParam(p, QStringLiteral("status"));
                            // State 3 blocks the switch altogether. Since only 1 and 2 are
                            // accepted below, this route can neither enter nor leave it.
                            if (user.algorithmState == 3)
                                return routes_setting::refuse("100020", QStringLiteral("未开通算法交易权限"));
                            if (status != 1 && status != 2)
                                return routes_setting::refuse("100021", QStringLiteral("参数错误"));
                            user.algorithmState = status;
                            return DevServer::ok(QJsonObject{{QStringLiteral("algorithmState"), status}});
                        }));

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/users/modifyPwd"),
                        routes_setting::signedIn(accounts, [](DevAccounts::User& user, const QJsonObject& p, const HttpRequest&) {
                            // An empty reason means the change may go ahead; otherwise the text
                            // becomes the message under one shared code, 100022.
                            const QString why = routes_setting::changeRefusal(p, user.password);
                            if (!why.isEmpty())
                                return DevServer::envelope(QStringLiteral("100022"), why);
                            // Can be read again without a test, since the check above found it
                            // non-empty and equal to its repetition.
                            user.password = p.value(QStringLiteral("newPwd")).toString();
                            return DevServer::ok(QJsonValue(), QStringLiteral("修改成功"));
                        }));

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/users/modifyPwdByAccount"),
                        routes_setting::signedIn(accounts, [](DevAccounts::User& user, const QJsonObject& p, const HttpRequest&) {
                            // The empty test comes first for a reason: for a user without an
                            // account, a request lacking accountNo would compare empty with empty
                            // and pass.
                            if (user.accountNo.isEmpty() || p.value(QStringLiteral("accountNo")).toString() != user.accountNo)
                                return routes_setting::refuse("100014", QStringLiteral("交易账户不存在"));
                            // The same rules as for the login password, but measured against the
                            // trade password, which is the only field changed here.
                            const QString why = routes_setting::changeRefusal(p, user.tradePassword);
                            if (!why.isEmpty())
                                return DevServer::envelope(QStringLiteral("100022"), why);
                            user.tradePassword = p.value(QStringLiteral("newPwd")).toString();
                            return DevServer::ok(QJsonValue(), QStringLiteral("修改成功"));
                        }));

    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/user/loginOut"),
                        routes_setting::signedIn(accounts, [&accounts](DevAccounts::User&, const QJsonObject&, const HttpRequest& r) {
                            // Ends the session by the request's own token. The wrapper has already
                            // matched that token to a user, so a request without a live session
                            // gets the refusal and not this success.
                            accounts.endSession(DevAccounts::tokenOf(r));
                            return DevServer::ok(QJsonValue(), QStringLiteral("退出成功"));
                        }));

    // The version check needs no session: the login window asks before anyone signs in.
    server.addRestRoute(QStringLiteral("ZadovodAvuVUD/version/queryAppVersion"), [&accounts](const HttpRequest&) {
        // Read at request time through a reference, so a change made by dev/version shows in the
        // next check.
        const DevAccounts::Version& v = accounts.version();
        return DevServer::ok(QJsonObject{{QStringLiteral("hasNewVersion"), v.hasNewVersion},
                                         {QStringLiteral("versionName"), v.versionName},
                                         {QStringLiteral("versionNo"), v.versionNo},
                                         {QStringLiteral("forceUpdate"), v.forceUpdate},
                                         {QStringLiteral("url"), v.url}});
    });
    // Test control: {"hasNewVersion": "1", "forceUpdate": "1"}.
    server.addRestRoute(QStringLiteral("dev/version"), [&accounts](const HttpRequest& r) {
        const QJsonObject p = DevAccounts::params(r);
        DevAccounts::Version& v = accounts.version();
        // The current value serves as the default, so a field that is missing or not text stays as
        // it is. Sending only {"hasNewVersion": "1"} leaves forceUpdate alone, and a numeric 1 is
        // ignored.
        v.hasNewVersion = p.value(QStringLiteral("hasNewVersion")).toString(v.hasNewVersion);
        v.forceUpdate = p.value(QStringLiteral("forceUpdate")).toString(v.forceUpdate);
        return DevServer::ok(QJsonValue());
    });
}
