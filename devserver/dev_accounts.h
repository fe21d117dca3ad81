#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include "dev_texts.h"

struct HttpRequest;
struct HttpResponse;
class DevServer;

// The devserver's users, sessions, e-mail codes, notices and version answer. One instance lives
// as a child of each DevServer; every area that needs the signed-in user asks it for the session.
class DevAccounts final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DevAccounts)
public:
    struct User {
        qint64 userId = 0;
        QString mail;
        QString password;
        QString mobile;
        QString mobileType;
        QString realName;
        QString male;
        qint64 organUserType = 1;
        qint64 rqstate = 1;
        qint64 annualState = 0;
        QString annualMark;
        qint64 grantLoginState = 2;
        qint64 algorithmState = 2;
        // The quote entitlement ("open" of the subscription query): 2 or 3 real-time, else delayed.
        qint64 quoteOpen = 1;
        // The financing-expiry reminder of the trade-account login.
        qint64 expireRemind = 0;
        QString expireDate = QStringLiteral("2027-06-30");
        // The financing application of the trade account (0: none, and the Mine page offers the
        // application form); a new application points it at itself.
        qint64 applyId = 0;
        // Empty: the user has no securities trade account.
        QString accountNo;
        QString tradePassword;
    };

    // Stands in a notice body for the devserver's own REST address, which the notice list writes
    // in its place.
    static inline const QString kNoticeBaseMark = QStringLiteral("{{restBase}}");

    struct Notice {
        qint64 id = 0;
        QString name;
        QString content;
        QString createtime;
        bool read = false;
        bool deleted = false;
    };

    struct Version {
        QString hasNewVersion = QStringLiteral("0");
        QString versionName = QStringLiteral("2.3.0");
        qint64 versionNo = 20301;
        QString forceUpdate = QStringLiteral("0");
        QString url = QStringLiteral("http://127.0.0.1/orbadesk/update");
    };

    // The demo user a person signs in with.
    static inline const QString kDemoMail = QStringLiteral("demo@orbadesk.test");
    static inline const QString kDemoPassword = QStringLiteral("Demo#2026");
    static inline const QString kDemoMobile = QStringLiteral("91234567");
    static inline const QString kDemoAccount = QStringLiteral("80012345");
    static inline const QString kDemoTradePassword = QStringLiteral("135790");
    static inline const QString kDemoRealName = QStringLiteral("陈小明");
    // The one id of the demo user: its sessions, socket login, orders and algorithmic orders carry it.
    static constexpr qint64 kDemoUserId = 10086;
    // A second user without a trade account.
    static inline const QString kPlainMail = QStringLiteral("plain@orbadesk.test");
    static inline const QString kPlainPassword = QStringLiteral("Plain#2026");
    static constexpr qint64 kPlainUserId = 10087;
    // A session lasts this long without a new login.
    static constexpr int kSessionSeconds = 12 * 3600;

    static DevAccounts& of(DevServer& server);
    // The demo credentials, for --help.
    static QString helpText();

    // Paths the client calls before anyone signs in (start-up, login window, test controls); every
    // other REST path answers only a live session.
    static bool isPublicPath(const QString& path);

    // The request's own parameters: its JSON body, or its query when the body is not JSON.
    static QJsonObject params(const HttpRequest& request);
    static qint64 intParam(const QJsonObject& params, const QString& key, qint64 fallback = -1);

    // The user of the request's token, or nullptr with `refusal` set to the expired-session reply.
    User* sessionUser(const HttpRequest& request, HttpResponse* refusal);
    QString startSession(qint64 userId);
    // A session under a token the caller chooses (tests and the dev/trade control use it).
    void addSession(qint64 userId, const QString& token);
    void endSession(const QString& token);
    // The user id of a live session, 0 for an unknown, ended or expired token.
    qint64 sessionUserId(const QString& token) const;
    // Expires one session (or every one when `token` is empty), as time would.
    void expireSessions(const QString& token);
    bool tradeSignedIn(const QString& token) const;
    void setTradeSignedIn(const QString& token);
    // The token of a request: from its JSON body, its query, or the field of a multipart upload.
    static QString tokenOf(const HttpRequest& request);
    // The language a session's requests last asked for: the trading socket, whose frames carry
    // none, answers in it.
    void noteLanguage(const QString& token, DevTexts::Lang lang);
    DevTexts::Lang languageOf(const QString& token) const { return m_languages.value(token, DevTexts::Lang::Chinese); }

    User* userByMail(const QString& mail);
    User* userByMailOrAccount(const QString& text);

    // A new six-digit code for `mail`; it is printed on the devserver's console too.
    QString sendCode(const QString& mail);
    QString lastCode(const QString& mail) const;
    // True when `code` is the last code sent to `mail`; a code serves once.
    bool takeCode(const QString& mail, const QString& code);

    // The user as the login and user-query replies carry it.
    QJsonObject userJson(const User& user, const QString& token) const;
    QJsonObject accountLoginJson(const User& user, const QString& token) const;

    QList<Notice>& notices() { return m_notices; }
    Version& version() { return m_version; }

private:
    struct Session {
        qint64 userId = 0;
        QDateTime expires;
        bool tradeSignedIn = false;
    };

    explicit DevAccounts(QObject* parent);
    void seed();

    QList<User> m_users;
    QHash<QString, Session> m_sessions;
    QHash<QString, DevTexts::Lang> m_languages;
    QHash<QString, QString> m_codes;
    QList<Notice> m_notices;
    Version m_version;
};
