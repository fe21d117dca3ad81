#pragma once

#include <QSize>

#include "widgets/route_dialog.h"

class QGridLayout;
class QLabel;
class QPushButton;

// The frame the two password-reset dialogs share: the title strip, a column of labelled rows and
// the "确认修改" button, on the theme's dialog background, centred over the window. Closing it in
// any way (title strip, Escape, the logic after a reset) first removes the dialog's controller.
class ResetPwdDialog : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPwdDialog)
public:
    ~ResetPwdDialog() override;

    void reject() override;

protected:
    ResetPwdDialog(const QString& titleKey, QSize size, QWidget* parent);

    // Removes the controller the dialog registered; called once, when the dialog closes.
    virtual void removeLogic() = 0;
    // Follows the controller's end, which may come first (a successful reset removes it before
    // the dialog closes): from then on the dialog's controls call nothing.
    void watchLogic(const QObject* logic);
    bool hasLogic() const { return !m_logicRemoved; }

    // A row of a label (a translation key) and a field, with an optional control after the field.
    void addRow(const QString& labelKey, QWidget* field, QWidget* trailing = nullptr);
    // A row whose value is a read-only box (28 high, thin outline); the box is returned for its text.
    QLabel* addReadOnlyRow(const QString& labelKey, const QString& objectName);
    QPushButton* confirmButton() const { return m_confirm; }
    // Colours of the theme in effect, for the frame and every row; the views call it when the
    // whole view is redrawn (theme switch included).
    void restyleFrame();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QGridLayout* m_rows = nullptr;
    QPushButton* m_confirm = nullptr;
    bool m_logicRemoved = false;
};
