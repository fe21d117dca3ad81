#pragma once

#include "common/base_logic.h"
#include "pages/update/update_front_state.h"

// The controller of the update dialog: starts the updater that lies below the program's own
// folder and ends the client once it runs, so that the updater can replace the program's files.
class UpdateFrontLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateFrontLogic)
public:
    // How long the client stays after the updater started.
    static constexpr int kExitDelayMs = 2000;

    UpdateFrontLogic(bool force, QString versionName, QString url, QObject* parent = nullptr);
    ~UpdateFrontLogic() override;

    const UpdateFrontState& state() const { return m_state; }

    // The updater's absolute path: the configured relative path resolved against the folder of
    // the running program, whatever the working directory is. The environment variable
    // The run's updater path replaces the relative path.
    static QString updaterPath();

    // "立即更新": starts the updater with no arguments and no shell. When it runs, the preferences
    // are written and the client ends with exit code 0 after kExitDelayMs; when it cannot be
    // started, the state says so, and a forced update ends the client all the same while an
    // optional one goes on (the user may try again).
    void goToUpdate();
    // "不再提醒" and the close icon of an optional update: the dialog closes for now.
    void getCancelUpdate();

private:
    UpdateFrontState m_state;
    bool m_exitScheduled = false;
};
