#pragma once

#include <QString>
#include <QVariant>

// The one-button message dialog as logic opens it through the Navigator: its dialog id and the
// argument that carries the (translated) title and the message.
namespace TipDialogRoute {

inline constexpr char id[] = "tipDialog";

QVariant argument(const QString& title, const QString& message);
QString title(const QVariant& argument);
QString message(const QVariant& argument);

}  // namespace TipDialogRoute
