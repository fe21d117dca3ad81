#pragma once

#include <QWidget>

#include "pages/mine/mine_logic.h"
#include "widgets/screen_host.h"

class ButtonSwitchPage;
class MyAccountPage;
class QStackedWidget;

// The account page, page 4 of the main window: the account panel beside the financing
// application in the upper band, and under them a tab bar over three kept-alive tab pages
// (capital flow, financing records, bank cards). Only the tab bar changes the tab page.
class MinePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MinePage)
public:
    explicit MinePage(QWidget* parent = nullptr);
    ~MinePage() override;

    MineLogic& logic() const { return m_host.logic(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const QString& part);
    void fitUpperBand();

    ScreenHost<MineLogic> m_host{this, &MinePage::refresh};
    QWidget* m_upper = nullptr;
    MyAccountPage* m_account = nullptr;
    ButtonSwitchPage* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
};
