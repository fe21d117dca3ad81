#pragma once

#include <QWidget>

#include "pages/optional/optional_logic.h"
#include "widgets/screen_host.h"

class QLabel;

// The watch list: a placeholder on its screen host until the screen is built.
class OptionalPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalPage)
public:
    explicit OptionalPage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<OptionalLogic> m_host{this, &OptionalPage::refresh};
    QLabel* m_title = nullptr;
};
