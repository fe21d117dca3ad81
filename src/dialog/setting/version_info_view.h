#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/version_info_logic.h"

class QLabel;
class QPushButton;

// The version tab of the settings: "版本：" with the program's version and the "检查更新" button.
// The controller is the one registered while the settings dialog is open.
class VersionInfoPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionInfoPage)
public:
    explicit VersionInfoPage(QWidget* parent = nullptr);
    ~VersionInfoPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void retranslate();

    // Gone once the dialog has closed, while this page waits for its deletion.
    QPointer<VersionInfoLogic> m_logic;
    QLabel* m_version = nullptr;
    QPushButton* m_check = nullptr;
};
