/*
 * Runs the user database against a real SQLite file and checks what is stored, what is returned
 * and what is logged. Login replies are built as JSON, parsed by the program's own reply class and
 * saved through the shared DBManager; a second, independent SQLite connection then reads the file
 * to confirm the rows. Lookups of the current user depend on the user id preference, which saving
 * a login also sets, so the order of saves matters. Because the manager is one object for the
 * whole process, state is reset around each test, and closing it stands in for the end of a run.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "services/bean/resp_email_login.h"
#include "support/test_support.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace db_manager_test {

// One entry of the reply's account list. Type and status are text, so a case can also send a type
// that is not a number.
struct Account {
    QString type;
    QString status;
    QString statusStr = QStringLiteral("已开通");
};

QJsonObject userData(qint64 userId, const QList<Account>& accounts)
{
    QJsonArray list;
    for (const Account& a : accounts)
        list.append(QJsonObject{{QStringLiteral("accountNo"), QStringLiteral("8001")},
                                {QStringLiteral("accountType"), a.type},
                                {QStringLiteral("statusStr"), a.statusStr},
                                {QStringLiteral("status"), a.status}});
    return QJsonObject{{QStringLiteral("list"), list},
                       {QStringLiteral("token"), QStringLiteral("tok-%1").arg(userId)},
                       {QStringLiteral("userId"), userId},
                       {QStringLiteral("mail"), QStringLiteral("u%1@example.test").arg(userId)},
                       {QStringLiteral("mobile"), QStringLiteral("9100%1").arg(userId)},
                       {QStringLiteral("realName"), QStringLiteral("陈小明")},
                       {QStringLiteral("grantLoginState"), 1},
                       {QStringLiteral("annualState"), 2},
                       {QStringLiteral("annualMark"), QStringLiteral("A")},
                       {QStringLiteral("algorithmState"), 1}};
}

// Wraps the data in a reply with code 0 and parses it. The check is an EXPECT because an ASSERT
// cannot leave a function that returns a value; after a failed parse the caller goes on with an
// empty reply and the test is already marked as failed.
RespEmailLogin reply(const QJsonObject& data)
{
    QString why;
    const auto resp = RespEmailLogin::fromJson(
        QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QString()}, {QStringLiteral("data"), data}}, &why);
    EXPECT_TRUE(resp.has_value()) << why.toStdString();
    return resp.value_or(RespEmailLogin{});
}

// The database file through a connection of its own, as another program would see it.
class DbFile final {
public:
    // The create flag is left out, so a missing file counts as a failure instead of quietly
    // becoming a new, empty database.
    explicit DbFile(const QString& path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed in either case;
    // closing null does nothing.
    ~DbFile() { sqlite3_close_v2(m_db); }
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The first column of the first row `sql` finds, with `args` bound in order; empty when none.
    std::optional<qint64> integer(const QString& sql, std::initializer_list<qint64> args = {})
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db);
            return std::nullopt;
        }
        int index = 0;
        // SQLite numbers its parameters from 1, hence the increment before use.
        for (const qint64 arg : args)
            sqlite3_bind_int64(statement, ++index, arg);
        // Empty means that no row came back. A row whose column is NULL reads as 0 and cannot be
        // told from a stored zero here.
        std::optional<qint64> value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        // An unfinalized statement would keep the connection alive past the close, perhaps with a
        // read lock that blocks the manager's next write.
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

// Gives -1 when the query fails or finds nothing, a value that no row count or expected version
// takes. Each call opens its own connection, so it sees only what has been committed.
qint64 fileValue(const QString& sql)
{
    return DbFile(DBManager::getInstance().path()).integer(sql).value_or(-1);
}

// A table name cannot be bound as a parameter, so it is joined into the text; pass fixed names
// only. A missing table shows as -1, not as 0.
qint64 rowCount(const QString& table)
{
    return fileValue(QStringLiteral("SELECT COUNT(*) FROM ") + table);
}

qint64 fileVersion()
{
    return fileValue(QStringLiteral("PRAGMA user_version"));
}

// The manager outlives each test, so the reset runs before as well as after: a test must neither
// inherit rows or preferences nor leave them behind. Tests rely on starting without a database
// folder.
class DbManagerTest : public ::testing::Test {
protected:
    void SetUp() override { resetLocalState(); }
    void TearDown() override { resetLocalState(); }
    DBManager& db = DBManager::getInstance();
};

}  // namespace db_manager_test
}  // namespace

using db_manager_test::DbManagerTest;

TEST_F(DbManagerTest, FirstStartCreatesBothTablesAndReopensTheSameFile)
{
    {
        ConsoleCapture console;
        ASSERT_TRUE(db.initDB());
        EXPECT_TRUE(console.lines().contains(QStringLiteral("TABLE User is created")));
        EXPECT_TRUE(console.lines().contains(QStringLiteral("TABLE UserTradeAccount is created")));
        EXPECT_TRUE(QFile::exists(db.path()));
        EXPECT_TRUE(db.path().endsWith(QStringLiteral("/database/orbadesk.db")));
        // The version written by the current schema. A schema change that raises it has to raise
        // it here and in the test of the older file.
        EXPECT_EQ(db_manager_test::fileVersion(), 6);

        // A second open in the same run keeps the open database and creates nothing.
        EXPECT_TRUE(db.initDB());
        EXPECT_EQ(console.lines().count(QStringLiteral("TABLE User is created")), 1);
    }
    EXPECT_GT(db.saveUser(db_manager_test::reply(db_manager_test::userData(7, {{"3", "2"}}))), 0);

    // The next run finds the rows again.
    db.closeForTest();
    ConsoleCapture console;
    db.initDB();
    EXPECT_FALSE(console.all().contains(QStringLiteral("created")));
    EXPECT_EQ(db.getUser().userId, 7);
}

TEST_F(DbManagerTest, TheFileItsJournalAndItsFolderAreTheOwnersOnly)
{
    // All group and other bits in one mask. The owner's bits are left out on purpose, as the tests
    // only ask that nobody else has access.
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QString path = db.path();
    const QString folder = QFileInfo(path).path();
    // Makes sure the permissions checked below come from initDB creating the folder, not from a
    // folder left by something else.
    ASSERT_FALSE(QFileInfo::exists(folder));
    ASSERT_TRUE(db.initDB());
    EXPECT_EQ(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
    // A journal made while a write is open takes the file's mode.
    {
        db_manager_test::DbFile file(path);
        // BEGIN alone writes no journal; the first INSERT creates it, and the rollback normally
        // removes it. The permissions therefore have to be read between the two. This relies on
        // SQLite's rollback journal, since write-ahead logging would use another file name.
        ASSERT_TRUE(file.exec("BEGIN"));
        ASSERT_TRUE(file.exec("INSERT INTO User (userId, mail) VALUES (8, 'chan@example.test')"));
        const QFileInfo journal(path + QStringLiteral("-journal"));
        ASSERT_TRUE(journal.exists());
        EXPECT_EQ(journal.permissions() & others, QFileDevice::Permissions());
        file.exec("ROLLBACK");
    }

    // A file of an older release, readable by all, is closed at the next open.
    db.closeForTest();
    // The file exists already, so this covers tightening the mode on open, which setting it only
    // at creation would miss.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    ASSERT_TRUE(db.initDB());
    EXPECT_EQ(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
}

TEST_F(DbManagerTest, OlderFileLosesItsRowsAndGetsBothTablesAnew)
{
    db.initDB();
    db.closeForTest();
    {
        // A version-5 file of an earlier release, with a row in each table.
        db_manager_test::DbFile old(db.path());
        ASSERT_TRUE(old.exec("INSERT INTO User (userId, mail) VALUES (5, 'old@example.test')"));
        ASSERT_TRUE(old.exec("INSERT INTO UserTradeAccount (userId, accountType, status) VALUES (5, 3, 1)"));
        // The tables were just made by the current code; only the version number in the file's
        // header is lowered. That number alone has to trigger the rebuild. The block then closes
        // this connection before the manager opens the file again.
        ASSERT_TRUE(old.exec("PRAGMA user_version = 5"));
    }

    ConsoleCapture console;
    db.initDB();
    const QStringList lines = console.lines();
    const auto drop = lines.indexOf(QStringLiteral("删除表"));
    // indexOf gives -1 for a missing line. Without this check, a create line at index 0 would
    // count as coming after a drop that never happened.
    ASSERT_GE(drop, 0);
    EXPECT_GT(lines.indexOf(QStringLiteral("TABLE User is created")), drop);
    EXPECT_GT(lines.indexOf(QStringLiteral("TABLE UserTradeAccount is created")), drop);
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("User")), 0);
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("UserTradeAccount")), 0);
    EXPECT_EQ(db_manager_test::fileVersion(), 6);
}

TEST_F(DbManagerTest, AFileThatIsNoDatabaseIsReportedAndKeptAsItIs)
{
    const QByteArray text = QByteArrayLiteral("a note saved under the database's name\n");
    // The reset leaves no folder, and QFile does not create one, so it is made here before the
    // text is written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(db.path()).path()));
    {
        QFile file(db.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    ConsoleCapture console;
    db.initDB();
    // SQLite opens such a file without complaint and checks the header only when it first reads
    // it, so the error surfaces with the first statement.
    EXPECT_TRUE(console.all().contains(QStringLiteral("file is not a database")));
    EXPECT_FALSE(console.all().contains(QStringLiteral("is created")));
    // Saves tell failure from no effect: -1 means the database could not be used, while 0, in the
    // last test below, means it worked but no row changed.
    EXPECT_EQ(db.saveUser(db_manager_test::reply(db_manager_test::userData(3, {{"3", "1"}}))), -1);
    EXPECT_TRUE(db.getUserById(3).isEmpty());
    EXPECT_TRUE(db.getTradeAccount(3).isEmpty());
    EXPECT_EQ(db.saveUserByDBUser(db.getUser()), -1);

    // Closing first lets anything the manager still held reach the file, so the comparison would
    // catch a late write too.
    db.closeForTest();
    QFile file(db.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

TEST_F(DbManagerTest, BeforeAnyLoginLookupsAreEmpty)
{
    // Nothing has been opened or saved yet, so lookups must answer with empty objects instead of
    // failing.
    EXPECT_TRUE(db.getUser().isEmpty());
    EXPECT_TRUE(db.getTradeAccount(3).isEmpty());
    EXPECT_FALSE(db.isStockLogin());
    EXPECT_FALSE(db.isStockEnable());
    EXPECT_FALSE(DBManager::isEmailLogin());
    // This flag is static and independent of the tables: it turns true here although no user is
    // stored.
    DBManager::setEmailLogin(true);
    EXPECT_TRUE(DBManager::isEmailLogin());
}

TEST_F(DbManagerTest, TradeAccountStatusDecidesEnabledAndSignedIn)
{
    struct Case {
        QList<db_manager_test::Account> accounts;
        bool enabled;
        bool signedIn;
    };
    // Status 1 means enabled and signed in, 2 enabled only, and 0 neither, and only the type-3
    // account counts. For a repeated type the order decides: "0" then "1" ends signed in, "1" then
    // "0" ends disabled.
    const QList<Case> cases = {
        {{{"3", "0"}}, false, false},
        {{{"3", "2"}}, true, false},
        {{{"3", "1"}}, true, true},
        {{}, false, false},                          // no trade account at all
        {{{"1", "1"}}, false, false},                // only another account type
        {{{"abc", "1"}}, false, false},              // a type that is not a number is not stored
        {{{"3", "0"}, {"3", "1"}}, true, true},      // the same type twice: the last entry wins
        {{{"3", "1"}, {"3", "0"}}, false, false},
    };
    qint64 userId = 100;
    for (const Case& c : cases) {
        // A fresh id per case, 101 for the first, keeps the rows of one case out of the next.
        // Saving also makes that id the current user, which the two status calls below look up.
        ++userId;
        SCOPED_TRACE(userId);
        ASSERT_GT(db.saveUser(db_manager_test::reply(db_manager_test::userData(userId, c.accounts))), 0);
        EXPECT_EQ(db.isStockEnable(), c.enabled);
        EXPECT_EQ(db.isStockLogin(), c.signedIn);
        const std::optional<qint64> rows = db_manager_test::DbFile(db.path()).integer(
            QStringLiteral("SELECT COUNT(*) FROM UserTradeAccount WHERE userId = ? AND accountType = 3"), {userId});
        // Judges by the first entry only, which is enough because no case puts another type before
        // a type 3. Two type-3 entries must still leave a single row.
        EXPECT_EQ(rows, c.accounts.isEmpty() || c.accounts.first().type != "3" ? 0 : 1);
    }
}

TEST_F(DbManagerTest, SecondLoginUpdatesRowsAndKeepsTheContractFields)
{
    ConsoleCapture console;
    // A first login inserts and returns a positive key; the repeated login further down updates
    // and returns 1, the number of rows changed.
    const qint64 key = db.saveUser(db_manager_test::reply(db_manager_test::userData(42, {{"3", "2"}})));
    EXPECT_GT(key, 0);
    EXPECT_TRUE(console.lines().contains(QStringLiteral("新建 42")));
    EXPECT_EQ(PrefKeys::userId.get(), 42);
    EXPECT_EQ(PrefKeys::token.get(), QStringLiteral("tok-42"));
    EXPECT_EQ(PrefKeys::email.get(), QStringLiteral("u42@example.test"));
    EXPECT_EQ(PrefKeys::mobile.get(), QStringLiteral("910042"));

    // The trade-account sign-in writes the contract fields into the type-3 row.
    DBUserTradeAccount account = db.getTradeAccount(3);
    EXPECT_EQ(account.accountNo, QStringLiteral("8001"));
    // The login reply has no contract fields, so they start out absent, which is not the same as
    // zero.
    EXPECT_FALSE(account.accountCate.has_value());
    account.status = 1;
    account.statusStr = QStringLiteral("已登录");
    account.accountCate = 2;
    account.followNo = 7;
    account.applyId = 3021;
    account.expireDate = QStringLiteral("2027-06-30");
    account.expireRemind = 1;
    EXPECT_EQ(db.saveTradeAccount(account), 1);
    EXPECT_TRUE(db.isStockLogin());

    // The second reply brings a new name and status 2 but, again, no contract fields. Those
    // columns must be left alone, not overwritten with empty values.
    QJsonObject second = db_manager_test::userData(42, {{"3", "2", QStringLiteral("已开通")}});
    second.insert(QStringLiteral("realName"), QStringLiteral("陈大文"));
    EXPECT_EQ(db.saveUser(db_manager_test::reply(second)), 1);
    // The match is on a whole line, so the earlier "新建 42" does not satisfy it; the bare id is
    // logged for an update.
    EXPECT_TRUE(console.lines().contains(QStringLiteral("42")));
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("User")), 1);
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("UserTradeAccount")), 1);
    EXPECT_EQ(db.getUser().realName, QStringLiteral("陈大文"));

    const DBUserTradeAccount after = db.getTradeAccount(3);
    // The status follows the reply, from 1 back to 2, so the account stays enabled but no longer
    // counts as signed in.
    EXPECT_EQ(after.status, 2);
    EXPECT_EQ(after.statusStr, QStringLiteral("已开通"));
    EXPECT_EQ(after.accountCate, 2);
    EXPECT_EQ(after.followNo, 7);
    EXPECT_EQ(after.applyId, 3021);
    EXPECT_EQ(after.expireDate, QStringLiteral("2027-06-30"));
    EXPECT_EQ(after.expireRemind, 1);
    EXPECT_FALSE(db.isStockLogin());
    EXPECT_TRUE(db.isStockEnable());
}

TEST_F(DbManagerTest, AnotherUserAddsARowAndLookupsFollowTheUserIdPreference)
{
    // There is no initDB call: the test starts without a file, so the save has to open the
    // database itself.
    db.saveUser(db_manager_test::reply(db_manager_test::userData(1, {{"3", "1"}})));
    db.saveUser(db_manager_test::reply(db_manager_test::userData(2, {{"3", "0"}})));
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("User")), 2);
    EXPECT_EQ(db.getUser().userId, 2);
    EXPECT_FALSE(db.isStockEnable());
    // A lookup by explicit id ignores the preference, which names user 2 at this point.
    EXPECT_EQ(db.getUserById(1).mail, QStringLiteral("u1@example.test"));

    // Only the preference changes and nothing is written to the database, yet both lookups move to
    // user 1 and that user's account.
    PrefKeys::userId.set(1);
    EXPECT_EQ(db.getUser().userId, 1);
    EXPECT_TRUE(db.isStockLogin());
}

TEST_F(DbManagerTest, IdsBeyondDoublePrecisionAreStoredWhole)
{
    // 2^53 + 1 and more: a double would store a neighbouring id.
    for (const qint64 userId : {Q_INT64_C(9007199254740993), Q_INT64_C(1234567890123456789)}) {
        SCOPED_TRACE(userId);
        ASSERT_GT(db.saveUser(db_manager_test::reply(db_manager_test::userData(userId, {{"3", "1"}}))), 0);
        EXPECT_EQ(db.getUserById(userId).userId, userId);
        // The account row is checked apart from the user row, as its copy of the id is stored
        // separately. The independent connection binds the id as a 64-bit integer, so the query
        // itself cannot round it.
        const std::optional<qint64> stored =
            db_manager_test::DbFile(db.path()).integer(QStringLiteral("SELECT userId FROM UserTradeAccount WHERE userId = ?"), {userId});
        ASSERT_TRUE(stored.has_value()) << "the trade account row is filed under the exact user id";
        EXPECT_EQ(*stored, userId);
    }
}

TEST_F(DbManagerTest, MissingReviewAndAlgorithmKeysAreStoredAsZeroAndEmptyText)
{
    QJsonObject data = db_manager_test::userData(9, {});
    data.remove(QStringLiteral("annualState"));
    data.remove(QStringLiteral("annualMark"));
    data.remove(QStringLiteral("algorithmState"));
    data.remove(QStringLiteral("grantLoginState"));
    db.saveUser(db_manager_test::reply(data));
    const DBUser user = db.getUser();
    EXPECT_EQ(user.annualState, 0);
    EXPECT_EQ(user.algorithmState, 0);
    // QString tells null from empty. The missing text has to come back as empty, not null, while
    // the missing login grant stays absent instead of turning into 0.
    EXPECT_FALSE(user.annualMark.isNull());
    EXPECT_TRUE(user.annualMark.isEmpty());
    EXPECT_FALSE(user.grantLoginState.has_value());
}

TEST_F(DbManagerTest, ValuesTravelAsParametersNeverAsSql)
{
    // Pasted into a statement, this text would close its literal and value list and then drop the
    // table. The name below tries the same with both kinds of quote. Both must come back character
    // for character.
    QJsonObject data = db_manager_test::userData(11, {{"3", "2", QStringLiteral("x'); DROP TABLE UserTradeAccount;--")}});
    data.insert(QStringLiteral("realName"), QStringLiteral("O'Brien\"; DELETE FROM User;--"));
    ASSERT_GT(db.saveUser(db_manager_test::reply(data)), 0);
    EXPECT_EQ(db.getUser().realName, QStringLiteral("O'Brien\"; DELETE FROM User;--"));
    EXPECT_EQ(db.getTradeAccount(3).statusStr, QStringLiteral("x'); DROP TABLE UserTradeAccount;--"));
    // A dropped table would give -1 here, and a deleted row 0.
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("UserTradeAccount")), 1);
}

TEST_F(DbManagerTest, UserRecordWritesAndEmptyUpdates)
{
    db.saveUser(db_manager_test::reply(db_manager_test::userData(5, {{"3", "2"}})));
    DBUser user = db.getUser();
    user.mobile = QStringLiteral("66778899");
    user.mobileType = QStringLiteral("852");
    user.grantLoginState = 2;
    EXPECT_EQ(db.saveUserByDBUser(user), 1);
    // Saving the user record also renews the stored mobile preference, so the two do not drift
    // apart.
    EXPECT_EQ(PrefKeys::mobile.get(), QStringLiteral("66778899"));
    EXPECT_EQ(db.getUser().grantLoginState, 2);
    EXPECT_EQ(db.getUser().mobileType, QStringLiteral("852"));

    // No row to change: nothing changes, and it says so.
    DBUserTradeAccount other;
    // The current user has only a type-3 row. Saving changes existing rows and does not insert, so
    // type 9 gives 0, as does the unknown user 999 below.
    other.accountType = 9;
    other.status = 1;
    EXPECT_EQ(db.saveTradeAccount(other), 0);
    DBUser stranger;
    stranger.userId = 999;
    EXPECT_EQ(db.saveUserByDBUser(stranger), 0);
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("User")), 1);

    // A reply without a user id cannot be keyed and stores nothing.
    QJsonObject anonymous = db_manager_test::userData(6, {{"3", "1"}});
    // The key is removed altogether, not set to 0. Besides storing no row, the save must leave the
    // current user at 5; otherwise later lookups would follow an id that has no record.
    anonymous.remove(QStringLiteral("userId"));
    EXPECT_EQ(db.saveUser(db_manager_test::reply(anonymous)), 0);
    EXPECT_EQ(PrefKeys::userId.get(), 5);
    EXPECT_EQ(db_manager_test::rowCount(QStringLiteral("User")), 1);
}
