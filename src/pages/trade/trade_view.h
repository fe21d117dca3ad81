#pragma once

#include <QPointer>
#include <QWidget>

class BaseLogic;

// The trade screen: a placeholder that registers its controller until the screen is built.
class TradePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradePage)
public:
    explicit TradePage(QWidget* parent = nullptr);
    ~TradePage() override;

private:
    QPointer<BaseLogic> m_logic;
};
