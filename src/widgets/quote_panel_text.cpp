#include "widgets/quote_panel_text.h"

#include <QLabel>

#include "widgets/control_paint.h"
#include "widgets/theme_role.h"

namespace QuotePanelText {

void show(QLabel* label, const QuotePanelFormat::Text& text)
{
    if (label->text() != text.text)
        label->setText(text.text);
    ThemeRole::setText(label, text.color);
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
