#include "utils/shared_prefs/shared_prefs.h"

#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QMetaType>
#include <QSaveFile>
#include <QTimer>

#include "utils/common/console.h"
#include "utils/common/private_files.h"
#include "utils/shared_prefs/secret_store.h"

namespace {
namespace shared_prefs {
const QString kTokenKey = QStringLiteral("token");
// Another copy holds the lock only while it writes a small file.
constexpr int kLockWaitMs = 500;
constexpr int kRetryMs = 1000;

QVariant fromJson(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool();
    case QJsonValue::Double: return static_cast<qint64>(v.toDouble());
    case QJsonValue::String: return v.toString();
    default: return {};
    }
}

// The file's values; nothing when it exists but is not a JSON object.
std::optional<QJsonObject> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}
}  // namespace shared_prefs
}  // namespace

SharedPrefs::SharedPrefs(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {}

namespace {
namespace shared_prefs {
SharedPrefs* g_store = nullptr;
}  // namespace shared_prefs
}  // namespace

SharedPrefs::~SharedPrefs()
{
    flush();
    if (shared_prefs::g_store == this)
        shared_prefs::g_store = nullptr;
}

void SharedPrefs::install(SharedPrefs* prefs)
{
    shared_prefs::g_store = prefs;
    if (!prefs)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, prefs, [prefs] { prefs->flush(); });
}

SharedPrefs& SharedPrefs::store()
{
    Q_ASSERT_X(shared_prefs::g_store, "SharedPrefs", "used before the app's services created it");
    return *shared_prefs::g_store;
}

QString SharedPrefs::filePath()
{
    return store().m_path;
}

void SharedPrefs::ensureLoaded()
{
    if (!m_loaded)
        load();
}

void SharedPrefs::load()
{
    m_loaded = true;
    m_changed.clear();
    // A file written readable by all by an older version is closed to others now.
    PrivateFiles::restrictToOwner(m_path);
    const std::optional<QJsonObject> values = shared_prefs::readFile(m_path);
    if (!values)
        Console::print(QStringLiteral("preferences: unreadable file ignored: ") + m_path);
    m_values = values.value_or(QJsonObject());
    // The token never stays in the plain file, also when an older file had it.
    m_values.remove(shared_prefs::kTokenKey);
    m_own = m_values;
}

QVariant SharedPrefs::value(const QString& key, const QVariant& fallback)
{
    if (key == shared_prefs::kTokenKey) {
        const QString token = SecretStore::instance().token();
        return token.isEmpty() && fallback.isValid() ? fallback : QVariant(token);
    }
    ensureLoaded();
    const QJsonValue v = m_values.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    return shared_prefs::fromJson(v);
}

QVariant SharedPrefs::ownValue(const QString& key, const QVariant& fallback)
{
    if (key == shared_prefs::kTokenKey)
        return value(key, fallback);
    ensureLoaded();
    const QJsonValue v = m_own.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    return shared_prefs::fromJson(v);
}

bool SharedPrefs::setValue(const QString& key, const QVariant& value)
{
    QJsonValue json;
    switch (value.typeId()) {
    case QMetaType::QString: json = value.toString(); break;
    case QMetaType::Bool: json = value.toBool(); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short: json = value.toLongLong(); break;
    default: return false;  // real numbers, lists and empty values are not stored
    }
    if (key == shared_prefs::kTokenKey) {
        if (!json.isString())
            return false;
        SecretStore::instance().setToken(json.toString());
        return true;
    }
    ensureLoaded();
    // Also a value equal to this copy's is put down: the other copy may have written another one
    // since. The write compares with the file and leaves it alone when nothing differs.
    m_values.insert(key, json);
    m_own.insert(key, json);
    m_changed.insert(key);
    scheduleWrite(0);
    return true;
}

void SharedPrefs::scheduleWrite(int delayMs)
{
    if (m_writeScheduled)
        return;
    if (!QCoreApplication::instance()) {
        flush();
        return;
    }
    m_writeScheduled = true;
    QTimer::singleShot(delayMs, this, [this] {
        m_writeScheduled = false;
        // A lock held by the other copy is let go soon; a file that cannot be written is tried
        // again at the next change and when the application quits.
        if (write() == WriteResult::Locked)
            scheduleWrite(shared_prefs::kRetryMs);
    });
}

bool SharedPrefs::flush()
{
    return write() == WriteResult::Written;
}

SharedPrefs::WriteResult SharedPrefs::write()
{
    if (m_changed.isEmpty())
        return WriteResult::Written;
    if (!PrivateFiles::makeFolder(QFileInfo(m_path).absolutePath())) {
        Console::print(QStringLiteral("preferences: cannot create the folder of ") + m_path);
        return WriteResult::Failed;
    }
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(shared_prefs::kLockWaitMs)) {
        Console::print(QStringLiteral("preferences: the file is locked by another copy; writing later"));
        return WriteResult::Locked;
    }
    // What the other copy wrote since this one loaded stays; only this copy's keys go over it. An
    // unreadable file cannot be merged: this copy's values replace it.
    const std::optional<QJsonObject> onDisk = shared_prefs::readFile(m_path);
    QJsonObject merged = onDisk.value_or(m_values);
    merged.remove(shared_prefs::kTokenKey);
    for (const QString& key : std::as_const(m_changed))
        merged.insert(key, m_values.value(key));
    if (onDisk && merged == *onDisk && QFileInfo::exists(m_path)) {
        m_changed.clear();
        m_values = merged;
        return WriteResult::Written;
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        Console::print(QStringLiteral("preferences: cannot write ") + m_path);
        return WriteResult::Failed;
    }
    file.write(QJsonDocument(merged).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        Console::print(QStringLiteral("preferences: cannot write ") + m_path);
        return WriteResult::Failed;
    }
    m_changed.clear();
    // From now on this copy also reads what the other one wrote.
    m_values = merged;
    return WriteResult::Written;
}

QVariant SharedPrefs::get(const QString& key, const QVariant& fallback)
{
    return store().value(key, fallback);
}

QVariant SharedPrefs::own(const QString& key, const QVariant& fallback)
{
    return store().ownValue(key, fallback);
}

bool SharedPrefs::set(const QString& key, const QVariant& value)
{
    return store().setValue(key, value);
}

void SharedPrefs::sync()
{
    store().flush();
}

void SharedPrefs::reloadForTest()
{
    sync();
    store().load();
    SecretStore::instance().reloadForTest();
}
