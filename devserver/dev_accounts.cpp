/*
 * Answers who is behind a request and holds the state that the devserver's areas share. tokenOf()
 * finds the token, sessionUserId() turns it into a user id while the session lives, and
 * sessionUser() finds that user or fills in the refusal. seed() fills the users and notices once,
 * from the constructor; all of it stays in memory, so a restart restores the seeded state and
 * drops sessions and codes. For a sign-in there are the user lookups, sendCode() with takeCode(),
 * and startSession(), whose token the two JSON builders put into their replies.
 */
#include "dev_accounts.h"

#include <cstdio>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QUuid>

#include "dev_server.h"
#include "multipart.h"

namespace {
namespace dev_accounts {

// "demo@orbadesk.test" is shown as "de***@orbadesk.test", "91234567" as "9123****".
QString maskedMail(const QString& mail)
{
    const int at = mail.indexOf(QLatin1Char('@'));
    if (at < 0)
        return mail;
    return mail.left(qMin(2, at)) + QStringLiteral("***") + mail.mid(at);
}

// Here the stars do keep the length: an 11-digit number shows four digits and seven stars. The
// qMax keeps the count from going negative, so a number of four digits or fewer is shown whole.
QString maskedMobile(const QString& mobile)
{
    return mobile.left(4) + QString(qMax<qsizetype>(0, mobile.size() - 4), QLatin1Char('*'));
}

}  // namespace dev_accounts
}  // namespace

DevAccounts::DevAccounts(QObject* parent) : QObject(parent)
{
    seed();
}

// Creates the instance on first use and finds the same one afterwards. The server is its QObject
// parent and deletes it, so callers must not keep the reference longer than the server lives. Only
// direct children are searched.
DevAccounts& DevAccounts::of(DevServer& server)
{
    auto* accounts = server.findChild<DevAccounts*>(QString(), Qt::FindDirectChildrenOnly);
    if (!accounts)
        accounts = new DevAccounts(&server);
    return *accounts;
}

QString DevAccounts::helpText()
{
    // One arg() call fills all six places in a single pass, so a value that itself contained "%1"
    // would not be replaced again.
    return QStringLiteral(
               "\n\nDemo user: e-mail %1, password %2 (or sign in by e-mail code: the code is printed here and "
               "answered by POST dev/login/lastCode {\"email\": ...}); trade account %3, trade password %4; "
               "algorithmic trading and securities lending on. A user without a trade account: %5, password %6.")
        .arg(kDemoMail, kDemoPassword, kDemoAccount, kDemoTradePassword, kPlainMail, kPlainPassword);
}

// Runs once per instance. Fields that are not set here keep the defaults of User, for example
// quoteOpen 1 for the demo user, which means delayed quotes.
void DevAccounts::seed()
{
    User demo;
    demo.userId = kDemoUserId;
    demo.mail = kDemoMail;
    demo.password = kDemoPassword;
    demo.mobile = kDemoMobile;
    demo.mobileType = QStringLiteral("852");
    demo.realName = kDemoRealName;
    demo.male = QStringLiteral("1");
    demo.accountNo = kDemoAccount;
    demo.tradePassword = kDemoTradePassword;
    // Every right the screens ask for: algorithmic trading (the trade screen's algorithm kinds and
    // monitor) and securities lending (the lending pool) besides the trade account's own.
    demo.algorithmState = 1;
    demo.rqstate = 1;
    // A personal customer: deposits, withdrawals and the financing application are open to it
    // (an institution of kind 1 may do neither; the inner transfer is kind -1's).
    demo.organUserType = 0;
    m_users.append(demo);

    // The counterpart for the other branches: its accountNo stays empty, so userJson() sends an
    // empty account list, and quoteOpen 3 gives it real-time quotes.
    User plain;
    plain.userId = kPlainUserId;
    plain.mail = kPlainMail;
    plain.password = kPlainPassword;
    plain.mobile = QStringLiteral("13800138000");
    plain.mobileType = QStringLiteral("86");
    plain.realName = QStringLiteral("李华");
    plain.male = QStringLiteral("2");
    plain.algorithmState = 3;
    plain.quoteOpen = 3;
    m_users.append(plain);

    const QStringList titles = {QStringLiteral("系统升级维护通知"), QStringLiteral("港股通交易日历调整"),
                                QStringLiteral("关于更新客户资料的提示"), QStringLiteral("新股认购开放"),
                                QStringLiteral("美股夏令时交易时间")};
    // Builds the ids 101 to 105, with the day of the month running from 10 to 14. The first three
    // are unread; 104 and 105 are read.
    for (int i = 0; i < titles.size(); ++i) {
        Notice n;
        n.id = 101 + i;
        n.name = titles.at(i);
        n.content = QStringLiteral("<p>%1</p><p>详情请联系客服。</p>").arg(titles.at(i));
        n.createtime = QStringLiteral("2026-03-%1 09:30:00").arg(10 + i, 2, 10, QLatin1Char('0'));
        n.read = i >= 3;
        m_notices.append(n);
    }
    // Bodies as the broker's editors write them. The unread 103 has a link and a picture on a
    // remote server (here the devserver itself, see kNoticeBaseMark), which a client must neither
    // follow nor fetch; the read 105 starts with blank lines and spaces, as pasted from an editor.
    m_notices[2].content = QStringLiteral("<p>尊敬的客户：</p><p>请于月底前在线更新您的客户资料，详见"
                                          "<a href=\"%1notice/terms.html\">更新指引</a>。</p>"
                                          "<p><img src=\"%1notice/banner.png\" width=\"320\" height=\"80\"></p>"
                                          "<p>如有疑问，请致电客服热线。</p>")
                               .arg(kNoticeBaseMark);
    m_notices[4].content = QStringLiteral("<p>   </p>\n\n<p>&nbsp; &nbsp;美股自3月9日起实行夏令时，交易时间提前一小时。</p>");
}

// A body that is empty, broken or a JSON array counts as no object, and the query is used instead.
// The two sources are never mixed. When a query key is repeated, the last value wins.
QJsonObject DevAccounts::params(const HttpRequest& request)
{
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (doc.isObject())
        return doc.object();
    QJsonObject out;
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded))
        out.insert(key, value);
    return out;
}

// Takes a number from either source of params(): JSON may hold 42 or "42", while a query holds
// only text. A fraction is cut, so 7.9 gives 7. A missing key, a boolean or a text that is not an
// integer gives `fallback`.
qint64 DevAccounts::intParam(const QJsonObject& params, const QString& key, qint64 fallback)
{
    const QJsonValue v = params.value(key);
    if (v.isDouble())
        return static_cast<qint64>(v.toDouble());
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    return ok ? n : fallback;
}

// DevServer asks this before it looks for a session. Paths have no leading slash and must match
// exactly, except that everything under "dev/" is public. A new route that must work before
// sign-in has to be listed here, or it answers with the expired-session refusal.
bool DevAccounts::isPublicPath(const QString& path)
{
    static const QSet<QString> publicPaths{
        // The bootstrap list and the splash's four loads.
        QStringLiteral("svrapi/server/c3RvY2s=/2"),
        QStringLiteral("ZadovodAvuVUD/stock/index"),
        QStringLiteral("ZadovodAvuVUD/trade/queryMarkets"),
        QStringLiteral("ZadovodAvuVUD/trade/queryRate"),
        QStringLiteral("Customer/openaccount/v1/loadSelectList"),
        // The login window: sign-in, its e-mail code, the forgotten-password resets, the version check.
        QStringLiteral("ZadovodAvuVUD/user/userLogin"),
        QStringLiteral("ZadovodAvuVUD/user/sendMessage"),
        QStringLiteral("ZadovodAvuVUD/users/resetLoginPasswd"),
        QStringLiteral("ZadovodAvuVUD/users/resetTradePasswd"),
        QStringLiteral("ZadovodAvuVUD/version/queryAppVersion"),
    };
    return publicPaths.contains(path) || path.startsWith(QLatin1String("dev/"));
}

QString DevAccounts::tokenOf(const HttpRequest& request)
{
    // An upload carries its token as a field of the form.
    if (request.header("Content-Type").toLower().startsWith("multipart/")) {
        // The original header is passed on, not the lower-case copy used for the test above,
        // because the boundary inside it is case-sensitive.
        for (const MultipartField& field : parseMultipart(request.header("Content-Type"), request.body)) {
            // A file part that happens to be named "token" is passed over; the first plain field
            // of that name wins.
            if (field.name == QLatin1String("token") && field.fileName.isEmpty())
                return QString::fromUtf8(field.data);
        }
        return request.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    }
    const QString fromBody = params(request).value(QStringLiteral("token")).toString();
    // The query matters here for a JSON body without a token. When the body is no JSON object,
    // params() has already read the query.
    return fromBody.isEmpty() ? request.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded) : fromBody;
}

// The pointer leads into m_users, so it stays valid only while that list is not changed in size;
// seed() is what fills it. `refusal` may be null when the caller needs only the user.
DevAccounts::User* DevAccounts::sessionUser(const HttpRequest& request, HttpResponse* refusal)
{
    const qint64 userId = sessionUserId(tokenOf(request));
    for (User& u : m_users) {
        // Zero is sessionUserId()'s "no session" and must not match a User whose id was left at
        // its default of 0. A live session whose id belongs to no user is refused as well.
        if (userId != 0 && u.userId == userId)
            return &u;
    }
    if (refusal)
        *refusal = DevServer::envelope(QStringLiteral("000002"), QStringLiteral("登录已过期，请重新登录"));
    return nullptr;
}

// DevServer calls this after each answer on the REST side. The latest request wins, and a token
// without an entry reads as Chinese in languageOf().
void DevAccounts::noteLanguage(const QString& token, DevTexts::Lang lang)
{
    if (!token.isEmpty())
        m_languages.insert(token, lang);
}

// The token is a random UUID without its dashes, 32 hexadecimal digits. Earlier sessions of the
// same user stay, so one user can be signed in several times.
QString DevAccounts::startSession(qint64 userId)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
    addSession(userId, token);
    return token;
}

// A token already in use gets a fresh session: a full 12 hours again, the new user id, and the
// trade sign-in back to false. An empty token is ignored, since it stands for "no token"
// elsewhere.
void DevAccounts::addSession(qint64 userId, const QString& token)
{
    if (!token.isEmpty())
        m_sessions.insert(token, Session{userId, QDateTime::currentDateTimeUtc().addSecs(kSessionSeconds), false});
}

void DevAccounts::endSession(const QString& token)
{
    m_sessions.remove(token);
}

// Only reads: a request does not extend the session, and an expired entry stays in the hash. The
// exact moment of expiry already counts as expired.
qint64 DevAccounts::sessionUserId(const QString& token) const
{
    const auto it = m_sessions.constFind(token);
    if (token.isEmpty() || it == m_sessions.cend() || it->expires <= QDateTime::currentDateTimeUtc())
        return 0;
    return it->userId;
}

// Sets the expiry one second back instead of removing the entries, so that sessionUserId() takes
// the same path as for a session that ran out by itself.
void DevAccounts::expireSessions(const QString& token)
{
    const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-1);
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
        if (token.isEmpty() || it.key() == token)
            it->expires = past;
    }
}

// Reads the flag alone and does not look at the expiry; whether the session is live is for
// sessionUserId() to tell. An unknown token gives false.
bool DevAccounts::tradeSignedIn(const QString& token) const
{
    const auto it = m_sessions.find(token);
    return it != m_sessions.end() && it->tradeSignedIn;
}

// An unknown token is ignored and creates no session. The flag goes back to false only when
// addSession() replaces the entry.
void DevAccounts::setTradeSignedIn(const QString& token)
{
    const auto it = m_sessions.find(token);
    if (it != m_sessions.end())
        it->tradeSignedIn = true;
}

// Spaces around the typed address and its letter case do not matter. The result points into
// m_users, as with sessionUser().
DevAccounts::User* DevAccounts::userByMail(const QString& mail)
{
    for (User& u : m_users) {
        if (u.mail.compare(mail.trimmed(), Qt::CaseInsensitive) == 0)
            return &u;
    }
    return nullptr;
}

DevAccounts::User* DevAccounts::userByMailOrAccount(const QString& text)
{
    if (User* u = userByMail(text))
        return u;
    for (User& u : m_users) {
        // The first test keeps blank input from matching a user without a trade account, such as
        // the plain user, whose accountNo is an empty text too.
        if (!u.accountNo.isEmpty() && u.accountNo == text.trimmed())
            return &u;
    }
    return nullptr;
}

QString DevAccounts::sendCode(const QString& mail)
{
    // The upper bound is excluded, so codes run from 100000 to 999999 and have six digits with no
    // leading zero.
    const QString code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    // The key is trimmed and in lower case, and lastCode() and takeCode() must form it the same
    // way or they would miss the entry. A second code for the same address replaces the first,
    // which then no longer works.
    m_codes.insert(mail.trimmed().toLower(), code);
    std::fprintf(stderr, "orbadesk_devserver: e-mail code for %s: %s\n", qPrintable(mail), qPrintable(code));
    return code;
}

// Leaves the code usable. The result is empty when none was sent or takeCode() has already used
// it.
QString DevAccounts::lastCode(const QString& mail) const
{
    return m_codes.value(mail.trimmed().toLower());
}

bool DevAccounts::takeCode(const QString& mail, const QString& code)
{
    const QString key = mail.trimmed().toLower();
    const auto it = m_codes.find(key);
    // A mismatch leaves the stored code in place, so a mistyped one can be entered again.
    if (it == m_codes.end() || code.isEmpty() || it.value() != code)
        return false;
    m_codes.erase(it);
    return true;
}

// `token` is both returned and used to look up the trade sign-in, so the same user can show
// different account states in two sessions.
QJsonObject DevAccounts::userJson(const User& user, const QString& token) const
{
    QJsonArray list;
    if (!user.accountNo.isEmpty()) {
        const bool signedIn = tradeSignedIn(token);
        // Both status fields follow the one flag: "1" once the trade account is signed in for this
        // token, "2" while it is only open.
        list.append(QJsonObject{{QStringLiteral("accountNo"), user.accountNo},
                                {QStringLiteral("accountType"), QStringLiteral("3")},
                                {QStringLiteral("statusStr"), signedIn ? QStringLiteral("已登录") : QStringLiteral("已开通")},
                                {QStringLiteral("status"), signedIn ? QStringLiteral("1") : QStringLiteral("2")}});
    }
    return QJsonObject{{QStringLiteral("list"), list},
                       {QStringLiteral("token"), token},
                       {QStringLiteral("realName"), user.realName},
                       {QStringLiteral("userId"), user.userId},
                       {QStringLiteral("futuresUserID"), user.userId + 500000},
                       {QStringLiteral("mailNo"), dev_accounts::maskedMail(user.mail)},
                       {QStringLiteral("mobile"), user.mobile},
                       {QStringLiteral("mobileNo"), dev_accounts::maskedMobile(user.mobile)},
                       {QStringLiteral("mobileType"), user.mobileType},
                       {QStringLiteral("riskAuthState"), QStringLiteral("1")},
                       {QStringLiteral("examineStatus"), QStringLiteral("2")},
                       {QStringLiteral("mail"), user.mail},
                       {QStringLiteral("male"), user.male},
                       {QStringLiteral("grantLoginState"), user.grantLoginState},
                       {QStringLiteral("organUserType"), user.organUserType},
                       {QStringLiteral("rqstate"), user.rqstate},
                       {QStringLiteral("annualState"), user.annualState},
                       {QStringLiteral("annualMark"), user.annualMark},
                       {QStringLiteral("algorithmState"), user.algorithmState}};
}

// Expects a user with a trade account, as accountNo is written without a check. Both seeded users
// begin with applyId 0, so the key is absent from their replies until an application sets it.
QJsonObject DevAccounts::accountLoginJson(const User& user, const QString& token) const
{
    QJsonObject reply{{QStringLiteral("token"), token},
                      {QStringLiteral("type"), 3},
                      {QStringLiteral("futuresUserId"), user.userId + 500000},
                      {QStringLiteral("accountNo"), user.accountNo},
                      {QStringLiteral("followNo"), 7},
                      {QStringLiteral("accountCate"), 1},
                      {QStringLiteral("expireRemind"), user.expireRemind},
                      {QStringLiteral("expireDate"), user.expireDate}};
    // An account without an application has no application id.
    if (user.applyId > 0)
        reply.insert(QStringLiteral("applyId"), user.applyId);
    return reply;
}
