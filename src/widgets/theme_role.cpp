#include "widgets/theme_role.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>

namespace ThemeRole {

void set(QWidget* widget, const char* role)
{
    widget->setProperty(property, QByteArray(role));
    // A plain QWidget draws a style-sheet background only when asked to.
    if (qstrcmp(role, page) == 0)
        widget->setAttribute(Qt::WA_StyledBackground);
}

}  // namespace ThemeRole
