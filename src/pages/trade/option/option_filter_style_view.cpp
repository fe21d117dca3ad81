#include "pages/trade/option/option_filter_style_view.h"

#include <QFontMetrics>
#include <QPushButton>

#include "common/controls/control_colors.h"
#include "widgets/control_paint.h"

void OptionFilterStyle::outline(QPushButton* button)
{
    button->setFont(ControlPaint::font(button, 14));
    button->setCursor(Qt::PointingHandCursor);
    const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text()) + 12;
    button->setFixedSize(qMax(50, textWidth), 26);
    const QString accent = ControlPaint::css(ControlColors::accent().resolve());
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                         " border-radius: 2px; }")
                              .arg(accent));
}
