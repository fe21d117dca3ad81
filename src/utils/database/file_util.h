#pragma once

#include <optional>

#include <QString>

// The cache file "cache" in the application-data folder: the JSON of the last stock universe the
// server sent, served at the next start before the server answers.
class FileUtil final {
public:
    // Replaces the whole content of the cache file by `text`.
    static void writeToFile(const QString& text);
    // The whole text of the cache file, or nothing when there is none. `readable` tells apart a
    // file that exists but cannot be read.
    static std::optional<QString> getResultFromCache(bool* readable = nullptr);
    static QString cacheFilePath();
};
