#pragma once

#include <QPointer>
#include <QWidget>

class BaseLogic;

// The main window: a placeholder that registers its controller until the screen is built.
class MainPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainPage)
public:
    explicit MainPage(QWidget* parent = nullptr);
    ~MainPage() override;

private:
    QPointer<BaseLogic> m_logic;
};
