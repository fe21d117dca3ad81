#pragma once

#include <QString>

// The diagnostic log file "orba_log.txt" in the documents folder: one line per step of the
// start-up and login requests, deleted at every start so it holds the current run only.
class FileHelpers final {
public:
    // Appends `text` and a line break, creating the file when it is missing; the file is readable
    // by its owner alone. A failed append loses that line and nothing else.
    static void writeFile(const QString& text);
    // Deletes the log file when it exists.
    static void deleteFile();
    static QString logFilePath();
};
