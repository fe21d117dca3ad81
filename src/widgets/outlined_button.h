#pragma once

#include <QAbstractButton>
#include <QString>

// A flat button drawn as a rounded outline with its title in the accent colour, as the action
// buttons of the record lists' head rows. The title is a translation key, looked up again when
// the language changes.
class OutlinedButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OutlinedButton)
public:
    explicit OutlinedButton(QString titleKey, QWidget* parent = nullptr);
    ~OutlinedButton() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_titleKey;
};
