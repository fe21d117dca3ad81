#include "utils/shared_prefs/shared_prefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaType>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include "utils/common/console.h"
#include "utils/shared_prefs/secret_store.h"

namespace {
const QString kTokenKey = QStringLiteral("token");

QVariant fromJson(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool();
    case QJsonValue::Double: return static_cast<qint64>(v.toDouble());
    case QJsonValue::String: return v.toString();
    default: return {};
    }
}
}  // namespace

SharedPrefs::SharedPrefs() = default;

SharedPrefs& SharedPrefs::store()
{
    static SharedPrefs prefs;
    if (!prefs.m_loaded)
        prefs.load();
    return prefs;
}

QString SharedPrefs::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.json");
}

void SharedPrefs::load()
{
    m_loaded = true;
    m_values = {};
    QFile file(filePath());
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        if (doc.isObject())
            m_values = doc.object();
        else
            Console::print(QStringLiteral("preferences: unreadable file ignored: ") + file.fileName());
    }
    // The token never stays in the plain file, also when an older file had it.
    m_values.remove(kTokenKey);
    static bool syncOnQuit = false;
    if (QCoreApplication* app = QCoreApplication::instance(); app && !syncOnQuit) {
        syncOnQuit = true;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { SharedPrefs::sync(); });
    }
}

QVariant SharedPrefs::get(const QString& key, const QVariant& fallback)
{
    if (key == kTokenKey) {
        const QString token = SecretStore::instance().token();
        return token.isEmpty() && fallback.isValid() ? fallback : QVariant(token);
    }
    const QJsonValue v = store().m_values.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    return fromJson(v);
}

bool SharedPrefs::set(const QString& key, const QVariant& value)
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
    if (key == kTokenKey) {
        if (!json.isString())
            return false;
        SecretStore::instance().setToken(json.toString());
        return true;
    }
    SharedPrefs& prefs = store();
    if (prefs.m_values.value(key) == json)
        return true;
    prefs.m_values.insert(key, json);
    prefs.scheduleWrite();
    return true;
}

void SharedPrefs::scheduleWrite()
{
    m_dirty = true;
    if (m_writeScheduled)
        return;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        m_writeScheduled = true;
        QTimer::singleShot(0, app, [] { store().writeNow(); });
    } else {
        writeNow();
    }
}

void SharedPrefs::writeNow()
{
    m_writeScheduled = false;
    if (!m_dirty)
        return;
    m_dirty = false;
    QDir().mkpath(QFileInfo(filePath()).absolutePath());
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        Console::print(QStringLiteral("preferences: cannot write ") + file.fileName());
        return;
    }
    file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    if (!file.commit())
        Console::print(QStringLiteral("preferences: cannot write ") + file.fileName());
}

void SharedPrefs::sync()
{
    SharedPrefs& prefs = store();
    prefs.writeNow();
}

void SharedPrefs::reloadForTest()
{
    sync();
    store().load();
    SecretStore::instance().reloadForTest();
}
