#pragma once

#include <QPointer>
#include <QWidget>

class BaseLogic;

// The stock page: a placeholder that registers its controller until the screen is built.
class StockPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockPage)
public:
    explicit StockPage(QWidget* parent = nullptr);
    ~StockPage() override;

private:
    QPointer<BaseLogic> m_logic;
};
