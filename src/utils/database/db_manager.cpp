#include "utils/database/db_manager.h"

#include <utility>

#include <sqlite3.h>

#include "services/bean/resp_email_login.h"
#include "utils/common/console.h"
#include "utils/common/private_files.h"
#include "utils/database/db_values.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace db_manager {

const QString kCreateUser = QStringLiteral(
    "CREATE TABLE User (id INTEGER PRIMARY KEY,userId INTEGER,mail TEXT,mobile TEXT,mobileNo TEXT,mailNo TEXT,"
    "mobileType TEXT,examineStatus TEXT,realName TEXT,male TEXT,riskAuthState TEXT,grantLoginState INTEGER,"
    "organUserType INTEGER,rqstate INTEGER,annualState INTEGER,annualMark TEXT,algorithmState INTEGER)");
const QString kCreateUserTradeAccount = QStringLiteral(
    "CREATE TABLE UserTradeAccount (id INTEGER PRIMARY KEY,userId INTEGER,accountType INTEGER,accountNo TEXT,"
    "status INTEGER,statusStr TEXT,expireDate TEXT,expireRemind INTEGER,accountCate INTEGER,followNo INTEGER,"
    "applyId INTEGER)");

// Another run of the program may hold the file's lock for a moment.
constexpr int kBusyTimeoutMs = 5000;

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, Finalize>;

QString errorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A null text or byte array is stored as NULL, as a null value is.
bool isNullValue(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().isNull();
    case QMetaType::QByteArray: return value.toByteArray().isNull();
    default: return false;
    }
}

int bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool: return sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double: return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

// The column's value in the types rows were always read back as: whole numbers as qlonglong, so
// that ids past 2^53 stay exact.
QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB: {
        // The pointer first: asking for the size before it may convert the value.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

// One statement run with its values bound, stopped at its first result row when it has one. A
// refusal (the SQL does not fit the file) or a failure (binding or running) is printed.
class Statement final {
public:
    Statement(sqlite3* db, const QString& sql, const QVariantList& args);
    bool ran() const { return m_ran; }
    bool atRow() const { return m_atRow; }
    // The current row, every column but the key.
    QJsonObject row() const;

private:
    StatementPtr m_statement;
    bool m_ran = false;
    bool m_atRow = false;
};

Statement::Statement(sqlite3* db, const QString& sql, const QVariantList& args)
{
    if (!db) {
        Console::print(
            QStringLiteral("Database statement refused (%1): %2").arg(sql, QStringLiteral("database not open")));
        return;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr);
    m_statement.reset(prepared);
    if (result != SQLITE_OK) {
        Console::print(QStringLiteral("Database statement refused (%1): %2").arg(sql, errorText(db)));
        return;
    }
    for (int i = 0; i < args.size(); ++i) {
        if (bind(prepared, i + 1, args.at(i)) != SQLITE_OK) {
            Console::print(QStringLiteral("Database statement failed (%1): %2").arg(sql, errorText(db)));
            return;
        }
    }
    const int stepped = sqlite3_step(prepared);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
        Console::print(QStringLiteral("Database statement failed (%1): %2").arg(sql, errorText(db)));
        return;
    }
    m_ran = true;
    m_atRow = stepped == SQLITE_ROW;
}

QJsonObject Statement::row() const
{
    QJsonObject row;
    const int columns = sqlite3_column_count(m_statement.get());
    for (int i = 0; i < columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_statement.get(), i));
        if (name != QLatin1String("id"))
            row.insert(name, DbValues::fromColumn(columnValue(m_statement.get(), i)));
    }
    return row;
}

// 0 for a new file, and for one SQLite cannot read: the creation that follows says why.
int userVersion(sqlite3* db)
{
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &prepared, nullptr);
    const StatementPtr statement(prepared);
    return statement && sqlite3_step(prepared) == SQLITE_ROW ? sqlite3_column_int(prepared, 0) : 0;
}

bool runQuietly(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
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

DBManager* g_instance = nullptr;

}  // namespace db_manager
}  // namespace

void DBManager::Close::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

DBManager& DBManager::getInstance()
{
    Q_ASSERT_X(db_manager::g_instance, "DBManager", "used before the app's services created it");
    return *db_manager::g_instance;
}

void DBManager::install(DBManager* manager)
{
    db_manager::g_instance = manager;
}

DBManager::DBManager(QString path) : m_path(std::move(path)) {}

DBManager::~DBManager()
{
    closeForTest();
    if (db_manager::g_instance == this)
        db_manager::g_instance = nullptr;
}

sqlite3* DBManager::connection()
{
    if (!m_db)
        initDB();
    return m_db.get();
}

bool DBManager::initDB()
{
    if (m_db)
        return true;
    // The file holds the user's e-mail, phone and accounts: made by us for the owner alone before
    // SQLite opens it, as SQLite would create it (and its journal) readable by all.
    if (!PrivateFiles::createEmpty(m_path))
        Console::print(QStringLiteral("The local database file cannot be made private: ") + m_path);
    sqlite3* opened = nullptr;
    // Used on the UI thread alone: SQLite's own locking of the handle is not needed.
    const int result = sqlite3_open_v2(m_path.toUtf8().constData(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open may still leave a handle to close.
    std::unique_ptr<sqlite3, Close> db(opened);
    if (result != SQLITE_OK) {
        Console::print(QStringLiteral("The local database cannot be opened: ") + db_manager::errorText(opened));
        return false;
    }
    sqlite3_busy_timeout(opened, db_manager::kBusyTimeoutMs);
    m_db = std::move(db);

    // A file SQLite cannot read opens all the same (SQLite reads it lazily); every statement
    // then prints why it is refused.
    const int version = db_manager::userVersion(opened);
    if (version >= kSchemaVersion)
        return true;

    // Creation and upgrade run in one transaction, so a step that fails leaves the file as it was
    // and the next start tries again.
    db_manager::runQuietly(opened, "BEGIN");
    bool done = true;
    if (version > 0) {
        Console::print(QStringLiteral("删除表"));
        // An older file that somehow lacks a table must not stop the upgrade.
        done = exec(QStringLiteral("DROP TABLE IF EXISTS User"), {})
               && exec(QStringLiteral("DROP TABLE IF EXISTS UserTradeAccount"), {});
    }
    done = done && createTables() && exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion), {});
    if (!done || !db_manager::runQuietly(opened, "COMMIT"))
        db_manager::runQuietly(opened, "ROLLBACK");
    return true;
}

bool DBManager::createTables()
{
    if (!exec(db_manager::kCreateUser, {}))
        return false;
    Console::print(QStringLiteral("TABLE User is created"));
    if (!exec(db_manager::kCreateUserTradeAccount, {}))
        return false;
    Console::print(QStringLiteral("TABLE UserTradeAccount is created"));
    return true;
}

void DBManager::closeForTest()
{
    m_db.reset();
}

bool DBManager::exec(const QString& sql, const QVariantList& args)
{
    return db_manager::Statement(connection(), sql, args).ran();
}

std::optional<QJsonObject> DBManager::firstRow(const QString& sql, const QVariantList& args)
{
    const db_manager::Statement statement(connection(), sql, args);
    if (!statement.atRow())
        return std::nullopt;
    return statement.row();
}

int DBManager::update(const QString& sql, const QVariantList& args)
{
    if (!exec(sql, args))
        return -1;
    return sqlite3_changes(m_db.get());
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
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (!exec(sql, args))
        return -1;
    return sqlite3_last_insert_rowid(m_db.get());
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
    const auto row = firstRow(QStringLiteral("SELECT * FROM User WHERE userId = ?"), {currentUserIdArg()});
    return row ? DBUser::fromJson(*row) : DBUser{};
}

DBUser DBManager::getUserById(qint64 userId)
{
    const auto row = firstRow(QStringLiteral("SELECT * FROM User WHERE userId = ?"), {QVariant(userId)});
    return row ? DBUser::fromJson(*row) : DBUser{};
}

DBUserTradeAccount DBManager::getTradeAccount(qint64 accountType)
{
    const auto row = firstRow(QStringLiteral("SELECT * FROM UserTradeAccount WHERE userId = ? and accountType = ?"),
                              {currentUserIdArg(), QVariant(accountType)});
    return row ? DBUserTradeAccount::fromJson(*row) : DBUserTradeAccount{};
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
    const QString set = db_manager::setClause(DBUser::fromMobileLoginInfo(info).toJson(), &args);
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
    const QString set = db_manager::setClause(user.toJson(), &args);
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
    const QString set = db_manager::setClause(account.toJson(), &args);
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
