#pragma once

#include "common/base_logic.h"
#include "pages/setting/version_info_state.h"

// The controller of the settings' version tab: the program's version and the check for a newer
// one, which leads to the update dialog.
class VersionInfoLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionInfoLogic)
public:
    // The update dialog: {"force", "versionName", "url"}; a tap outside does not close it.
    static inline const QString kUpdateDialog = QStringLiteral("update_front");

    explicit VersionInfoLogic(QObject* parent = nullptr);
    ~VersionInfoLogic() override;

    const VersionInfoState& state() const { return m_state; }

    void onInit() override;
    void initVersion();
    // Asks the server for a newer version: a toast when there is none, else the update dialog.
    void checkUpdate();

private:
    VersionInfoState m_state;
};
