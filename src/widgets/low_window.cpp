#include "widgets/low_window.h"

#include <QWidget>

bool LowWindow::holds(const QWidget* widget)
{
    const QWidget* top = widget ? widget->window() : nullptr;
    return top && top->height() < kBelow;
}

int LowWindow::pick(const QWidget* widget, LowSize size)
{
    return holds(widget) ? size.least : size.full;
}
