#pragma once

#include <QString>

// Files and folders that hold the user's data (preferences with e-mail, phone and user id, the
// local database, the token file): readable by their owner alone.
namespace PrivateFiles {
// Creates `folder` and any missing parent, each new one with mode 0700; folders that exist keep
// their mode. False when the folder is not there afterwards.
bool makeFolder(const QString& folder);
// Sets mode 0600 on `file` when it exists with a wider one. False when that fails.
bool restrictToOwner(const QString& file);
// Creates `file` empty with mode 0600 when it is missing (its folder by makeFolder), so that a
// program that opens it later (SQLite) never creates it with its own wider mode.
bool createEmpty(const QString& file);
}  // namespace PrivateFiles
