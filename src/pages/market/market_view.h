#pragma once

#include <QPointer>
#include <QWidget>

class BaseLogic;

// The market lists: a placeholder that registers its controller until the screen is built.
class MarketPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarketPage)
public:
    explicit MarketPage(QWidget* parent = nullptr);
    ~MarketPage() override;

private:
    QPointer<BaseLogic> m_logic;
};
