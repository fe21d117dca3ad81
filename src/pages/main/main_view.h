#pragma once

#include <vector>

#include <QWidget>

#include "common/controls/btn_info.h"
#include "pages/main/main_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/screen_host.h"

class IndexBarView;
class MainTitleBarView;
class OBClickImageAndTitleBtn;
class QHBoxLayout;
class QStackedWidget;
class SideNavigationView;
struct ScreenInfo;
struct WindowRoom;

// The main window: the title bar on top, the navigation rail and the six pages in the middle, and
// the bottom bar with the index quotes, the quick-order button and the network button. Everything
// it shows comes from MainState; every action goes to MainLogic. A press anywhere outside the
// search box's place takes the focus from the search field.
class MainPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainPage)
public:
    explicit MainPage(QWidget* parent = nullptr);
    ~MainPage() override;

    MainLogic& logic() const { return m_host.logic(); }
    QStackedWidget* pages() const { return m_pages; }
    MainTitleBarView* titleBar() const { return m_title; }
    SideNavigationView* rail() const { return m_rail; }
    IndexBarView* indexBar() const { return m_indexBar; }

    // The window's room on `screen`: the size the program gives that screen at start, which the
    // user may make smaller down to the least it gives a common display.
    static WindowRoom roomOn(const ScreenInfo& screen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The six pages, made before the session controller starts, as their controllers come first.
    QStackedWidget* buildPages();
    QWidget* divider(Qt::Orientation orientation);
    void refresh(const QString& part);
    void refreshAll();
    void restyle();
    void showRail();
    void showPage();
    void showNotice();
    void showBottomButtons();
    void showWindowSize();
    void closeWindow();

    QStackedWidget* m_pages = buildPages();
    ScreenHost<MainLogic> m_host{this, &MainPage::refresh};
    MainTitleBarView* m_title = nullptr;
    SideNavigationView* m_rail = nullptr;
    IndexBarView* m_indexBar = nullptr;
    QHBoxLayout* m_bottom = nullptr;
    OBClickImageAndTitleBtn* m_order = nullptr;
    OBClickImageAndTitleBtn* m_network = nullptr;
    std::vector<QWidget*> m_dividers;
    // What the rail and the bottom buttons show, so a redraw rebuilds only what changed.
    std::vector<BtnInfo> m_shownItems;
    int m_shownSelected = -1;
    BtnInfo m_shownOrder;
    BtnInfo m_shownNetwork;
    BtnInfo m_shownNotice;
    bool m_shownUnread = false;
    EventSubscription m_language;
};
