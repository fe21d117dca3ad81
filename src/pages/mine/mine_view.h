#pragma once

#include <QWidget>

#include "pages/mine/mine_logic.h"
#include "widgets/screen_host.h"

class QLabel;

// The account page: a placeholder on its screen host until the screen is built.
class MinePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MinePage)
public:
    explicit MinePage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<MineLogic> m_host{this, &MinePage::refresh};
    QLabel* m_title = nullptr;
};
