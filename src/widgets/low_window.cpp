#include "widgets/low_window.h"

#include <QWidget>

bool LowWindow::holds(const QWidget* widget)
{
    const QWidget* top = widget ? widget->window() : nullptr;
    return top && top->height() < kBelow;
}
