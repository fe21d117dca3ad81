#pragma once

#include <QWidget>

class QLabel;

// A tab of the settings dialog that shows its title only, until the version and the update check
// are built here.
class VersionInfoPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionInfoPage)
public:
    explicit VersionInfoPage(QWidget* parent = nullptr);
    ~VersionInfoPage() override;

private:
    void retranslate();

    QLabel* m_title = nullptr;
};
