#include "utils/database/db_manager.h"

#include <utility>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "services/bean/resp_email_login.h"
#include "utils/common/console.h"
#include "utils/common/private_files.h"
#include "utils/database/db_values.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

const QString kConnection = QStringLiteral("orbadesk_local_db");

const QString kCreateUser = QStringLiteral(
    "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,mobileNo TEXT,mailNo TEXT,"
    "mobileType TEXT,examineStatus TEXT,realName TEXT,male TEXT,riskAuthState TEXT,grantLoginState INTEGER,"
    "organUserType INTEGER,rqstate INTEGER,annualState INTEGER,annualMark TEXT,algorithmState INTEGER)");
const QString kCreateUserTradeAccount = QStringLiteral(
    "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,accountNo TEXT,"
    "status INTEGER,statusStr TEXT,expireDate TEXT,expireRemind INTEGER,accountCate INTEGER,followNo INTEGER,"
    "applyId INTEGER)");

QJsonObject rowOf(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QJsonObject row;
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i) != QLatin1String("id"))
            row.insert(record.fieldName(i), DbValues::fromColumn(query.value(i)));
    }
    return row;
}

// "col1 = ?,col2 = ?" and the values, in the map's order.
QString setClause(const ParamMap& row, QVariantList* args)
{
    QStringList parts;
    for (const auto& [column, value] : row.entries()) {
        parts.append(column + QStringLiteral(" = ?"));
        args->append(DbValues::bindable(value));
    }
    return parts.join(QLatin1Char(','));
}

}  // namespace

namespace {
DBManager* g_instance = nullptr;
}  // namespace

DBManager& DBManager::getInstance()
{
    Q_ASSERT_X(g_instance, "DBManager", "used before the app's services created it");
    return *g_instance;
}

void DBManager::install(DBManager* manager)
{
    g_instance = manager;
}

DBManager::DBManager(QString path) : m_path(std::move(path)) {}

DBManager::~DBManager()
{
    closeForTest();
    if (g_instance == this)
        g_instance = nullptr;
}

QSqlDatabase DBManager::database()
{
    if (m_open && QSqlDatabase::contains(kConnection))
        return QSqlDatabase::database(kConnection, false);
    return initDB();
}

QSqlDatabase DBManager::initDB()
{
    const QString& path = m_path;
    if (QSqlDatabase::contains(kConnection)) {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        if (db.isOpen() && db.databaseName() == path)
            return db;
    }
    // The file holds the user's e-mail, phone and accounts: made by us for the owner alone before
    // SQLite opens it, as SQLite would create it (and its journal) readable by all.
    if (!PrivateFiles::createEmpty(path))
        Console::print(QStringLiteral("The local database file cannot be made private: ") + path);
    QSqlDatabase db = QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open()) {
        Console::print(QStringLiteral("The local database cannot be opened: ") + db.lastError().text());
        return db;
    }
    m_open = true;

    QSqlQuery query(db);
    int version = 0;
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        version = query.value(0).toInt();
    query.finish();
    if (version >= kSchemaVersion)
        return db;

    // Creation and upgrade run in one transaction, so a step that fails leaves the file as it was
    // and the next start tries again.
    db.transaction();
    bool done = true;
    if (version > 0) {
        Console::print(QStringLiteral("删除表"));
        // An older file that somehow lacks a table must not stop the upgrade.
        done = exec(query, QStringLiteral("DROP TABLE IF EXISTS User"), {})
               && exec(query, QStringLiteral("DROP TABLE IF EXISTS UserTradeAccount"), {});
    }
    done = done && createTables(db)
           && exec(query, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion), {});
    if (done)
        db.commit();
    else
        db.rollback();
    return db;
}

bool DBManager::createTables(QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!exec(query, kCreateUser, {}))
        return false;
    Console::print(QStringLiteral("TABLE User is created"));
    if (!exec(query, kCreateUserTradeAccount, {}))
        return false;
    Console::print(QStringLiteral("TABLE UserTradeAccount is created"));
    return true;
}

void DBManager::closeForTest()
{
    if (QSqlDatabase::contains(kConnection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(kConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }
    m_open = false;
}

bool DBManager::exec(QSqlQuery& query, const QString& sql, const QVariantList& args)
{
    if (!query.prepare(sql)) {
        Console::print(QStringLiteral("Database statement refused (%1): %2").arg(sql, query.lastError().text()));
        return false;
    }
    for (int i = 0; i < args.size(); ++i)
        query.bindValue(i, args.at(i));
    if (!query.exec()) {
        Console::print(QStringLiteral("Database statement failed (%1): %2").arg(sql, query.lastError().text()));
        return false;
    }
    return true;
}

int DBManager::update(const QString& sql, const QVariantList& args)
{
    QSqlQuery query(database());
    if (!exec(query, sql, args))
        return -1;
    return query.numRowsAffected();
}

qint64 DBManager::insert(const QString& table, const ParamMap& row)
{
    QStringList columns;
    QStringList marks;
    QVariantList args;
    for (const auto& [column, value] : row.entries()) {
        columns.append(column);
        marks.append(QStringLiteral("?"));
        args.append(DbValues::bindable(value));
    }
    QSqlQuery query(database());
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (!exec(query, sql, args))
        return -1;
    return query.lastInsertId().toLongLong();
}

QVariant DBManager::currentUserIdArg()
{
    // Read without a default: before any login there is no user id and nothing matches.
    const QVariant id = SharedPrefs::get(PrefKeys::userId.key());
    if (id.typeId() == QMetaType::LongLong || id.typeId() == QMetaType::Int)
        return QVariant(id.toLongLong());
    return QVariant();
}

DBUser DBManager::getUser()
{
    QSqlQuery query(database());
    if (!exec(query, QStringLiteral("SELECT * FROM User WHERE userId = ?"), {currentUserIdArg()}) || !query.next())
        return DBUser{};
    return DBUser::fromJson(rowOf(query));
}

DBUser DBManager::getUserById(qint64 userId)
{
    QSqlQuery query(database());
    if (!exec(query, QStringLiteral("SELECT * FROM User WHERE userId = ?"), {QVariant(userId)}) || !query.next())
        return DBUser{};
    return DBUser::fromJson(rowOf(query));
}

DBUserTradeAccount DBManager::getTradeAccount(qint64 accountType)
{
    QSqlQuery query(database());
    if (!exec(query, QStringLiteral("SELECT * FROM UserTradeAccount WHERE userId = ? and accountType = ?"),
              {currentUserIdArg(), QVariant(accountType)})
        || !query.next())
        return DBUserTradeAccount{};
    return DBUserTradeAccount::fromJson(rowOf(query));
}

qint64 DBManager::saveUser(const RespEmailLogin& reply)
{
    const MobileLoginInfo& data = reply.data;
    // Every row is keyed by the user id: a reply without one cannot be stored.
    if (!data.userId) {
        Console::print(QStringLiteral("The login reply has no userId; nothing is stored"));
        return 0;
    }
    // A key the reply lacks leaves the stored preference as it was.
    if (!data.token.isNull())
        PrefKeys::token.set(data.token);
    PrefKeys::userId.set(*data.userId);
    if (!data.mobile.isNull())
        PrefKeys::mobile.set(data.mobile);
    if (!data.mail.isNull())
        PrefKeys::email.set(data.mail);

    for (const UserAccountInfo& entry : data.list) {
        const std::optional<qint64> type = DbValues::decimal(entry.accountType);
        if (!type) {
            Console::print(QStringLiteral("Trade account of type \"%1\" skipped: not a number").arg(entry.accountType));
            continue;
        }
        const DBUserTradeAccount existing = getTradeAccount(*type);
        if (!existing.userId)
            insert(QStringLiteral("UserTradeAccount"), DBUserTradeAccount::fromTradeAccount(entry, data).toJson());
        else
            updateTradeAccount(entry);
    }

    const DBUser existing = getUserById(*data.userId);
    if (!existing.userId) {
        Console::print(QStringLiteral("新建 ") + QString::number(*data.userId));
        return insert(QStringLiteral("User"), DBUser::fromMobileLoginInfo(data).toJson());
    }
    Console::print(QString::number(*existing.userId));
    return updateUser(data);
}

int DBManager::updateUser(const MobileLoginInfo& info)
{
    QVariantList args;
    const QString set = setClause(DBUser::fromMobileLoginInfo(info).toJson(), &args);
    args.append(DbValues::bindable(info.userId));
    return update(QStringLiteral("UPDATE User SET ") + set + QStringLiteral(" WHERE userId = ?"), args);
}

int DBManager::saveUserByDBUser(const DBUser& user)
{
    if (!user.mobile.isNull())
        PrefKeys::mobile.set(user.mobile);
    if (!user.mail.isNull())
        PrefKeys::email.set(user.mail);
    QVariantList args;
    const QString set = setClause(user.toJson(), &args);
    args.append(DbValues::bindable(user.userId));
    return update(QStringLiteral("UPDATE User SET ") + set + QStringLiteral(" WHERE userId = ?"), args);
}

int DBManager::updateTradeAccount(const UserAccountInfo& entry)
{
    return update(QStringLiteral("update UserTradeAccount set status = ?, statusStr = ? where userId = ? and accountType = ?"),
                  {DbValues::bindable(DbValues::decimal(entry.status)), DbValues::bindable(DbValues::json(entry.statusStr)),
                   currentUserIdArg(), DbValues::bindable(DbValues::decimal(entry.accountType))});
}

int DBManager::saveTradeAccount(const DBUserTradeAccount& account)
{
    QVariantList args;
    const QString set = setClause(account.toJson(), &args);
    args.append(currentUserIdArg());
    args.append(DbValues::bindable(account.accountType));
    return update(QStringLiteral("UPDATE UserTradeAccount SET ") + set
                      + QStringLiteral(" WHERE userId = ? and accountType = ?"),
                  args);
}

bool DBManager::isStockLogin()
{
    const DBUserTradeAccount account = getTradeAccount(3);
    return account.userId && account.status == 1;
}

bool DBManager::isStockEnable()
{
    const DBUserTradeAccount account = getTradeAccount(3);
    // An empty status counts as enabled.
    return account.userId && account.status != 0;
}

bool DBManager::isEmailLogin()
{
    return PrefKeys::emailLogin.get();
}

void DBManager::setEmailLogin(bool value)
{
    PrefKeys::emailLogin.set(value);
}
