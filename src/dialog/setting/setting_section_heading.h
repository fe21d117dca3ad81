#pragma once

#include <QWidget>

class QLabel;

// The heading of a settings tab: a gold bar of 4 by 14 and the title at size 14. The title key is
// looked up again when the language changes.
class SettingSectionHeading final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingSectionHeading)
public:
    SettingSectionHeading(const QString& titleKey, QWidget* parent = nullptr);
    ~SettingSectionHeading() override;

private:
    void retranslate();

    QString m_titleKey;
    QWidget* m_bar = nullptr;
    QLabel* m_title = nullptr;
};
