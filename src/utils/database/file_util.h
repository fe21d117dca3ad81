#pragma once

#include <optional>

#include <QByteArray>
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
    static bool writeBytes(const QByteArray& utf8);
    static std::optional<QByteArray> readBytes(bool* readable = nullptr);
};
