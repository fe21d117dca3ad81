#pragma once

#include <QPointer>
#include <QWidget>

class BaseLogic;

// The account page: a placeholder that registers its controller until the screen is built.
class MinePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MinePage)
public:
    explicit MinePage(QWidget* parent = nullptr);
    ~MinePage() override;

private:
    QPointer<BaseLogic> m_logic;
};
