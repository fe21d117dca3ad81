/*
 * Passes the forms' title colour to the base strip, which does all the rest.
 */
#include "widgets/my_alert_head_page.h"

#include "common/controls/control_colors.h"

MyAlertHeadPage::MyAlertHeadPage(std::function<void()> onClose, const QString& title, QWidget* parent)
    : BaseDialogTitleBar(std::move(onClose), title, ControlColors::formTitle(), parent)
{
}

MyAlertHeadPage::~MyAlertHeadPage() = default;
