#pragma once

#include "utils/common/platform.h"

// The platform of the desktop program: Qt's portable calls, plus what needs widgets (the system's
// open-file dialog).
class DesktopPlatform final : public Platform {
public:
    QString openFile(const QString& caption, const QString& filter) override;
};
