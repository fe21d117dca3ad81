#pragma once

#include <functional>
#include <optional>

#include <QPoint>
#include <QWidget>

#include "common/controls/color_ref.h"

class OBTintIcon;

// The title strip of the application's dialogs: logo, bold title, close button. The title is
// shown as given (callers translate it). Dragging the strip moves the dialog, which has no frame
// of its own.
class BaseDialogTitleBar : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BaseDialogTitleBar)
public:
    BaseDialogTitleBar(std::function<void()> onClose, const QString& title, QWidget* parent = nullptr);
    ~BaseDialogTitleBar() override;

protected:
    // The strip of the pop-up forms differs in the title's colour only.
    BaseDialogTitleBar(std::function<void()> onClose, const QString& title, const ColorRef& titleColor,
                       QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_logo = nullptr;
    OBTintIcon* m_close = nullptr;
    // Where the pointer took the window, while a manual drag runs.
    std::optional<QPoint> m_dragOffset;
};
