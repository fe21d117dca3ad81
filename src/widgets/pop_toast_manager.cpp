#include "widgets/pop_toast_manager.h"

#include <QWidget>

#include "common/controls/pop_placement.h"
#include "utils/common/console.h"
#include "widgets/pop_layer.h"

PopToastManager& PopToastManager::instance()
{
    static PopToastManager manager;
    return manager;
}

void PopToastManager::buildUI(qreal x, qreal y, QWidget* content, QWidget* context, qreal height, qreal leftOffset,
                              qreal topOffset, qreal width, std::function<void()> dismissCallBack)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window) {
        Console::print(QStringLiteral("pop-up without a window to show it in"));
        delete content;
        return;
    }
    // Screens open a pop-up from a tap on a page, which an open layer catches, so this is rare;
    // when it happens the old panel goes first and the new one takes its place.
    dissmiss();
    PopPlacement placement;
    placement.x = x;
    placement.y = y;
    placement.height = height;
    placement.leftOffset = leftOffset;
    placement.topOffset = topOffset;
    placement.width = width;
    auto* layer = new PopLayer(window, content, placement.panelRect());
    m_current = layer;
    m_dismissCallBack = std::move(dismissCallBack);
    connect(layer, &PopLayer::outsideTap, this, [this, layer] { tapOutside(layer); });
    layer->show();
    layer->raise();
    layer->takeFocus();
}

void PopToastManager::dissmiss()
{
    if (!m_current)
        return;
    Console::print(QStringLiteral("蒙层消失"));
    PopLayer* layer = m_current.data();
    m_current.clear();
    m_dismissCallBack = nullptr;
    layer->hide();
    layer->returnFocus();
    // Later: the tap that dismissed it may still be running inside the layer.
    layer->deleteLater();
}

void PopToastManager::dismissAsOutsideTap()
{
    if (m_current)
        tapOutside(m_current.data());
}

void PopToastManager::tapOutside(PopLayer* layer)
{
    if (layer != m_current)
        return;
    // The callback may open another pop-up; only the tapped one is removed then.
    if (std::function<void()> callback = m_dismissCallBack)
        callback();
    if (layer == m_current)
        dissmiss();
}
