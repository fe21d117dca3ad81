#pragma once

#include <QObject>

#include "common/text_editing_value.h"

// The value of one text field, shared by the form logic and the widget that shows it; `changed`
// follows every new value.
class TextEditingController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextEditingController)
public:
    explicit TextEditingController(QObject* parent = nullptr);

    const TextEditingValue& value() const { return m_value; }
    const QString& text() const { return m_value.text; }
    // Notifies even when the value did not change, as a field does on every edit.
    void setValue(const TextEditingValue& value);
    // The text with the caret at its end.
    void setText(const QString& text);

Q_SIGNALS:
    void changed();

private:
    TextEditingValue m_value;
};
