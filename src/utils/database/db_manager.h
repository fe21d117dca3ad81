#pragma once

#include <memory>
#include <optional>

#include <QJsonObject>
#include <QString>
#include <QVariantList>

#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

struct MobileLoginInfo;
struct RespEmailLogin;
struct UserAccountInfo;
struct sqlite3;

// The local SQLite database of the signed-in user and the user's trade accounts. It is opened once
// per run and stays open; the rows are keyed by the preference "userId". Every value reaches the
// engine as a bound parameter. An engine error is printed to the console and the operation
// answers -1 (writes) or an empty record (lookups).
class DBManager final {
public:
    static constexpr int kSchemaVersion = 6;

    // The database of the run, created and destroyed by the app's services.
    static DBManager& getInstance();
    // Makes `manager` (not owned) the database of the run; nullptr when it goes.
    static void install(DBManager* manager);

    // A database in the file `path`, opened on first use.
    explicit DBManager(QString path);
    ~DBManager();
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    // Opens the file given at construction, creating it and its folder, and creates or upgrades
    // the tables; a second call keeps the open database. False when SQLite cannot open the file.
    bool initDB();
    const QString& path() const { return m_path; }

    DBUser getUser();
    DBUser getUserById(qint64 userId);
    // Writes a login or user-query reply: the session preferences, each trade account, then the
    // user. Greater than 0 on success (the new user row's key, or the number of updated rows).
    qint64 saveUser(const RespEmailLogin& reply);
    int updateUser(const MobileLoginInfo& info);
    int saveUserByDBUser(const DBUser& user);

    DBUserTradeAccount getTradeAccount(qint64 accountType);
    // Changes only the status and its text of the signed-in user's account of the entry's type.
    int updateTradeAccount(const UserAccountInfo& entry);
    int saveTradeAccount(const DBUserTradeAccount& account);

    // The securities trade account (type 3) is signed in / enabled.
    bool isStockLogin();
    bool isStockEnable();
    static bool isEmailLogin();
    static void setEmailLogin(bool value);

    // Closes the database; the next use opens the file again, as a new run would.
    void closeForTest();

private:
    struct Close {
        void operator()(sqlite3* db) const;
    };

    // The open database, opened on first use; null while the file cannot be opened.
    sqlite3* connection();
    bool createTables();
    // Runs `sql` with `args` bound in order; false (and the error printed) when the engine refuses.
    bool exec(const QString& sql, const QVariantList& args);
    // The first row `sql` finds, without its key column; empty when there is none or on an error.
    std::optional<QJsonObject> firstRow(const QString& sql, const QVariantList& args);
    int update(const QString& sql, const QVariantList& args);
    qint64 insert(const QString& table, const ParamMap& row);
    static QVariant currentUserIdArg();

    QString m_path;
    std::unique_ptr<sqlite3, Close> m_db;
};
