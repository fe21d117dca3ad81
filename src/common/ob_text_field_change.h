#pragma once

#include <functional>

#include <QList>

class TextEditingController;

// Watches the fields of a form and reports, at every change of any of them, whether all of them
// hold text (blanks trimmed). The listeners live as long as the controllers.
class OBTextFieldChange final {
public:
    OBTextFieldChange(const QList<TextEditingController*>& controllers, std::function<void(bool)> callback);
};
