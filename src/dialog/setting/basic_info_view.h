#pragma once

#include <QWidget>

class QLabel;

// A tab of the settings dialog that shows its title only, until the basic information and the
// logout are built here.
class BasicInfoPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BasicInfoPage)
public:
    explicit BasicInfoPage(QWidget* parent = nullptr);
    ~BasicInfoPage() override;

private:
    void retranslate();

    QLabel* m_title = nullptr;
};
