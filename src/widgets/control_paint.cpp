#include "widgets/control_paint.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QString>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace ControlPaint {

QFont font(const QWidget* widget, int pixelSize, bool bold)
{
    QFont f = widget->font();
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

void focusFrame(QPainter& painter, QWidget* widget)
{
    if (!widget->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}

}  // namespace ControlPaint
