#pragma once

#include <QString>

// Qt's own texts (the context menu of a text field, the buttons of a message box) in the
// language of the interface, from the translations that Qt installs beside itself.
namespace QtTranslations {

// Puts the translation of `localeName` ("zh_CN", "en_US") in place of the one before; Qt's
// controls retranslate themselves. Does nothing without an application object, or when the
// locale is the one in place.
void follow(const QString& localeName);

}  // namespace QtTranslations
