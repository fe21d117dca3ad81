#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/btn_info.h"

struct StockInfo;
class OBIconButton;
class StockSearchBoxView;
class WindowButtonView;

// The title bar of the frameless main window, 38 pixels high: the logo on the drag area, the
// stock search box, the notice button with its unread dot, and the minimise, maximise and close
// buttons. A press on the drag area is left to the window, which moves itself; a double click
// there maximises or restores the window.
class MainTitleBarView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainTitleBarView)
public:
    static constexpr int kHeight = 38;

    struct Actions {
        std::function<void(const StockInfo&)> chooseStock;
        std::function<void()> notices;
        std::function<void()> close;
    };

    explicit MainTitleBarView(Actions actions, QWidget* parent = nullptr);
    ~MainTitleBarView() override;

    // The notice button as described, with the unread dot when `unread`.
    void setNoticeButton(const BtnInfo& info, bool unread);
    StockSearchBoxView* searchBox() const { return m_search; }
    // Whether `point` (in this bar) lies on the drag area.
    bool onDragArea(const QPoint& point) const;
    // Texts and colours again for the language and theme in effect.
    void restyle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleMaximised();

    StockSearchBoxView* m_search = nullptr;
    OBIconButton* m_notice = nullptr;
    QWidget* m_dot = nullptr;
    WindowButtonView* m_maximise = nullptr;
};
