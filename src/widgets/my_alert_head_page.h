#pragma once

#include "widgets/base_dialog_title_bar.h"

// The title strip of the pop-up forms: the dialogs' strip with the title in the forms' colour.
class MyAlertHeadPage final : public BaseDialogTitleBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyAlertHeadPage)
public:
    MyAlertHeadPage(std::function<void()> onClose, const QString& title, QWidget* parent = nullptr);
    ~MyAlertHeadPage() override;
};
