#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

// The persistent key-value store of the user's settings. Values are text, integer or boolean; they
// are loaded once into memory, a write updates memory at once and reaches the disk on the next
// turn of the event loop (and at the latest when the application quits). The session token is
// never kept in the plain file: it goes to the per-user secret store.
class SharedPrefs final {
public:
    // The stored value, or `fallback` when the key holds none.
    static QVariant get(const QString& key, const QVariant& fallback = QVariant());
    // Writes a text, integer or boolean; any other type (a real number, a list, nothing) is ignored.
    // Returns whether the value was taken.
    static bool set(const QString& key, const QVariant& value);
    // Writes pending values to disk now.
    static void sync();

    // The file that holds the values (tests look into it).
    static QString filePath();
    // Drops the loaded values so that the next access reads the disk again, as a new run would.
    static void reloadForTest();

private:
    static SharedPrefs& store();
    SharedPrefs();
    void load();
    void scheduleWrite();
    void writeNow();

    QJsonObject m_values;
    bool m_loaded = false;
    bool m_writeScheduled = false;
    bool m_dirty = false;
};
