#pragma once

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

// The persistent key-value store of the user's settings. Values are text, integer or boolean; they
// are loaded once into memory, a write updates memory at once and reaches the disk on the next
// turn of the event loop (and at the latest when the application quits). The session token is
// never kept in the plain file: it goes to the per-user secret store.
//
// Two copies of the program may run at once on one file: a write takes the file's lock, reads the
// file afresh and puts back only the keys this copy changed, so neither copy loses the other's
// values. The file and the folder made for it are readable by the user alone.
class SharedPrefs final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SharedPrefs)
public:
    // A store over `path`; the program uses the one of the run through the static calls.
    explicit SharedPrefs(QString path, QObject* parent = nullptr);
    // Writes what is still pending.
    ~SharedPrefs() override;

    // Makes `prefs` (not owned) the store of the run, which the app's services create and destroy;
    // nullptr when it goes.
    static void install(SharedPrefs* prefs);

    QVariant value(const QString& key, const QVariant& fallback = QVariant());
    bool setValue(const QString& key, const QVariant& value);
    // Writes this copy's changed keys now; false when the file stays locked or cannot be written
    // (the changes are kept and tried again).
    bool flush();

    // The value as this copy knows it of itself: as it loaded it or last set it, whatever another
    // copy wrote since; `fallback` when it had none.
    QVariant ownValue(const QString& key, const QVariant& fallback = QVariant());

    // The stored value, or `fallback` when the key holds none.
    static QVariant get(const QString& key, const QVariant& fallback = QVariant());
    // This copy's own value of `key` (ownValue).
    static QVariant own(const QString& key, const QVariant& fallback = QVariant());
    // Writes a text, integer or boolean; any other type (a real number, a list, nothing) is ignored.
    // Returns whether the value was taken.
    static bool set(const QString& key, const QVariant& value);
    // Writes pending values to disk now.
    static void sync();

    // The file of the run's store (tests look into it).
    static QString filePath();
    // Drops the loaded values so that the next access reads the disk again, as a new run would.
    static void reloadForTest();

private:
    enum class WriteResult {
        Written,
        Locked,
        Failed,
    };

    static SharedPrefs& store();
    WriteResult write();
    void ensureLoaded();
    void load();
    void scheduleWrite(int delayMs);

    QString m_path;
    QJsonObject m_values;
    // The values as this copy loaded and set them, untouched by what a write takes in from the
    // other copy: what this copy itself holds (its own session) is read here.
    QJsonObject m_own;
    // Keys set by this copy since its last write: the only ones a write puts into the file.
    QSet<QString> m_changed;
    bool m_loaded = false;
    bool m_writeScheduled = false;
};
