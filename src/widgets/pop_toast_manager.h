#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

#include "widgets/pop_layer.h"

class QWidget;

// The single anchored pop-up layer of the screens' drop-down lists and pickers: it places one
// panel at a given position above all pages of a window, on a transparent layer that covers the
// window, and removes it when the layer is tapped. Positions and sizes are logical pixels from the
// top-left corner of the window that `context` belongs to.
class PopToastManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PopToastManager)
public:
    static PopToastManager& instance();

    // Shows `content` (taken over) at (x + leftOffset, y + topOffset), `width` by `height`. A tap on
    // the layer that no control of the panel handles runs `dismissCallBack` first, then dissmiss.
    // A panel still shown is removed first, so no panel is left that the manager cannot remove.
    void buildUI(qreal x, qreal y, QWidget* content, QWidget* context, qreal height, qreal leftOffset,
                 qreal topOffset, qreal width, std::function<void()> dismissCallBack = {});
    // Removes the panel shown (printing "蒙层消失"); does nothing when none is. Does not run the
    // dismiss callback.
    void dissmiss();
    // Removes the panel shown as a tap outside it would, its dismiss callback first, so the screen
    // that opened it knows it is gone (the F6 key).
    void dismissAsOutsideTap();

    bool isShown() const { return !m_current.isNull(); }
    // The layer shown now, or nullptr.
    PopLayer* currentLayer() const { return m_current.data(); }

private:
    PopToastManager() = default;
    void tapOutside(PopLayer* layer);

    QPointer<PopLayer> m_current;
    std::function<void()> m_dismissCallBack;
};
