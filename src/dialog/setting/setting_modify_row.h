#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// A row of the settings' information tabs that shows a value the user may change: its label, the
// value in a read-only box and the blue "修改" button. The box is named `<prefix>_box`, the button
// `<prefix>_modify`.
class SettingModifyRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingModifyRow)
public:
    SettingModifyRow(const QString& prefix, const QString& labelKey, const QSize& boxSize, QWidget* parent = nullptr);
    ~SettingModifyRow() override;

    QLineEdit* box() const { return m_box; }
    QPushButton* modify() const { return m_modify; }

    // The texts in the current language; the label `labelWidth` wide.
    void retranslate(int labelWidth);

private:
    QString m_labelKey;
    QLabel* m_label = nullptr;
    QLineEdit* m_box = nullptr;
    QPushButton* m_modify = nullptr;
};
