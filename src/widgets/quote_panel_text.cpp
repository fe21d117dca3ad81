#include "widgets/quote_panel_text.h"

#include <QLabel>

#include "widgets/control_paint.h"

namespace QuotePanelText {

void show(QLabel* label, const QuotePanelFormat::Text& text)
{
    if (label->text() != text.text)
        label->setText(text.text);
    const QColor color = text.color.resolve();
    if (label->palette().color(QPalette::WindowText) != color)
        ControlPaint::setTextColor(label, color);
}

QLabel* label(QWidget* parent, const QString& objectName, Qt::Alignment alignment, int pixelSize)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setAlignment(alignment);
    l->setFont(ControlPaint::font(parent, pixelSize));
    return l;
}

}  // namespace QuotePanelText
