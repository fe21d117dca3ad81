#pragma once

#include <QString>

// The version tab of the settings: the version text shown.
struct VersionInfoState {
    // "1.0.0" until the program's own version text has been read.
    QString version = QStringLiteral("1.0.0");
};
