#pragma once

#include <QPointer>
#include <QWidget>

class BaseLogic;

// The watch list: a placeholder that registers its controller until the screen is built.
class OptionalPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalPage)
public:
    explicit OptionalPage(QWidget* parent = nullptr);
    ~OptionalPage() override;

private:
    QPointer<BaseLogic> m_logic;
};
