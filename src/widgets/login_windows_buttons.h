#pragma once

#include <optional>

#include <QPoint>
#include <QWidget>

class QAbstractButton;

// The title bar of the login window: a transparent drag area over the width and the close button
// at the right end. Dragging moves the window, a double click maximises or restores it, and the
// close button closes the window (and with it the program) without touching any preference.
class LoginWindowButtons final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginWindowButtons)
public:
    static constexpr int kHeight = 32;
    static constexpr int kCloseWidth = 46;

    explicit LoginWindowButtons(QWidget* parent = nullptr);
    ~LoginWindowButtons() override;


protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QAbstractButton* m_close = nullptr;
    // Where the pointer took the window, while a manual drag runs.
    std::optional<QPoint> m_dragOffset;
};
