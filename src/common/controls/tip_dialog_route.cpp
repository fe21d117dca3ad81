/*
 * Packs two texts into one variant map and reads them back by the same keys.
 */
#include "common/controls/tip_dialog_route.h"

#include <QVariantMap>

namespace TipDialogRoute {

QVariant argument(const QString& title, const QString& message)
{
    return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("message"), message}};
}

QString title(const QVariant& argument)
{
    // An argument that is no map, or lacks the key, reads as empty text.
    return argument.toMap().value(QStringLiteral("title")).toString();
}

QString message(const QVariant& argument)
{
    return argument.toMap().value(QStringLiteral("message")).toString();
}

}  // namespace TipDialogRoute
