#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QFile>
#include <QString>

// The cache file "cache" in the application-data folder: the JSON of the last stock universe the
// server sent, served at the next start before the server answers. The file and a folder made for
// it are readable by their owner alone.
class FileUtil final {
public:
    // Replaces the whole content of the cache file by `text` and prints "写入成功".
    static void writeToFile(const QString& text);
    // The whole text of the cache file, or nothing when there is none. `readable` tells apart a
    // file that exists but cannot be read.
    static std::optional<QString> getResultFromCache(bool* readable = nullptr);
    static QString cacheFilePath();

    // The same as bytes, printing nothing, for a thread other than the UI thread. The file is
    // replaced whole (written beside it, then renamed), so a reader sees the old text or the new
    // one, never half of one; true when the new text is in place.
    // A text written this way has no digest file beside it.
    static bool writeBytes(const QByteArray& utf8);
    static std::optional<QByteArray> readBytes(bool* readable = nullptr);
    // The same text in place: the file mapped instead of copied (it is read once a start and its
    // pages are in the system's file cache already), or a copy when it cannot be mapped. `text`
    // is valid while the Mapped lives. The cache is only ever replaced by a rename, never
    // rewritten in place, so a mapped text stays whole while it is read.
    struct Mapped {
        std::unique_ptr<QFile> file;
        QByteArray text;
    };
    static std::optional<Mapped> mapBytes(bool* readable = nullptr);

    // The digest file "cache.digest" beside the cache: the SHA-256 of the server's reply the cache
    // text was made from, and of the cache text itself, which ties the one to the other. A reply
    // whose digest is recorded there need not be read again while the cache holds that text.
    struct Digest {
        QByteArray reply;  // 64 lower-case hexadecimal digits
        QByteArray cache;
    };
    static QString digestFilePath();
    // The SHA-256 of `bytes` in 64 lower-case hexadecimal digits.
    static QByteArray sha256Hex(QByteArrayView bytes);
    // The digest file as written by writeUniverse; nothing when it is missing or not in that form.
    static std::optional<Digest> readDigest();
    // Replaces the cache by `utf8` as writeBytes does, then records that it was made from the reply
    // whose digest is `replyDigest`; true when the cache text is in place (the digest file is only
    // a shortcut: when it cannot be written, the next reply is read in full). `utf8Digest` is the
    // digest of `utf8` when the caller has it (the reply's own bytes cached); else it is made here.
    static bool writeUniverse(const QByteArray& utf8, const QByteArray& replyDigest,
                              const QByteArray& utf8Digest = QByteArray());
};
