/*
 * Holds a text field's value and emits changed() only after storing it, so slots already read the
 * new value.
 */
#include "common/text_editing_controller.h"

TextEditingController::TextEditingController(QObject* parent) : QObject(parent) {}

void TextEditingController::setValue(const TextEditingValue& value)
{
    m_value = value;
    Q_EMIT changed();
}

void TextEditingController::setText(const QString& text)
{
    setValue(TextEditingValue::withCaret(text, static_cast<int>(text.size())));
}
