#pragma once

#include <QWidget>

#include "pages/main/main_logic.h"
#include "widgets/screen_host.h"

class QLabel;

// The main window: a placeholder on its screen host until the screen is built.
class MainPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainPage)
public:
    explicit MainPage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<MainLogic> m_host{this, &MainPage::refresh};
    QLabel* m_title = nullptr;
};
