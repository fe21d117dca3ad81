#pragma once

#include <QPushButton>

#include "dialog/dialog_fixture.h"
#include "dialog/setting/setting_dialog.h"
#include "pages/main/main_logic.h"

// The settings dialog opened over the main window, with its tabs tapped as a user taps them.
class SettingWindowTest : public WindowDialogTest {
protected:
    SettingDialog* openSetting()
    {
        window->showDialog(MainLogic::kSettingDialog, {}, window.get(), {});
        drainEvents();
        return window->findChild<SettingDialog*>();
    }
    static void tapTab(SettingDialog* dialog, int index)
    {
        dialog->findChild<QPushButton*>(QStringLiteral("segment_item_%1").arg(index))->click();
        drainEvents();
    }
};
