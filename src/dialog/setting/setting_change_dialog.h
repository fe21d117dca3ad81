#pragma once

#include "common/controls/color_ref.h"
#include "widgets/route_dialog.h"

class QLayout;
class QMargins;
class QLineEdit;
class QPushButton;

// The frame and the look the settings' change dialogs share (password, trade grant, phone,
// e-mail): a modal, frameless box of fixed size with the dialog title bar on top, whose close icon
// rejects, and the dialog's form below it; bordered fields whose frame turns gold with the focus,
// and the gold confirm button. A click outside does not close it.
class SettingChangeDialog : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingChangeDialog)
public:
    ~SettingChangeDialog() override;

protected:
    // The title is the translation of `titleKey` as the dialog opens.
    SettingChangeDialog(const QString& objectName, const QSize& size, const QString& titleKey, ColorRef background,
                        QWidget* parent);

    // A field's frame, gold while it has the focus.
    static void styleField(QLineEdit* field);
    // White space cannot be typed into `field`: an edit that would add some is refused.
    static void refuseSpaces(QLineEdit* field);
    // `field` takes a password: hidden, without prediction or capitals.
    static void hideText(QLineEdit* field);
    // The outlined button that asks for a code, grey while it counts down.
    static void styleSend(QPushButton* button);

    // Places the form under the title bar, `margins` in from the dialog's edges: `fields` at the
    // top, `confirm` centred at the bottom.
    void setForm(QLayout* fields, QPushButton* confirm, const QMargins& margins);
    // The gold confirm button named `name`, at least `minimum` big, in size 14 text.
    QPushButton* confirmButton(const QString& name, const QSize& minimum);

    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_titleBar = nullptr;
    ColorRef m_background;
};
