#pragma once

#include <QLineEdit>

#include "common/regex_formatter.h"
#include "common/text_editing_value.h"

class TextEditingController;

// The outlined one-line input of the password-reset dialogs, on a text controller of their logic.
// It follows the theme (text, hint and outline colours) and, like every login field, refuses as a
// whole any edit whose text would hold white space. A hidden field shows "•" for each character.
class ResetPwdField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPwdField)
public:
    static constexpr int kHeight = 28;

    ResetPwdField(TextEditingController* controller, const QString& hint, bool hidden, QWidget* parent = nullptr);
    ~ResetPwdField() override;

    // The outline drawn now: focused, enabled or disabled.
    QColor outlineColor() const;
    // Colours of the theme in effect; the dialog calls it when the theme changes.
    void restyle();

private:
    TextEditingValue shownValue() const;
    void display(const TextEditingValue& value);
    void edited();

    TextEditingController* m_controller = nullptr;
    RegexFormatter m_formatter = RegexFormatter::noWhiteSpace();
    // What the field showed before the edit under way: a refused edit goes back to it.
    TextEditingValue m_shown;
    bool m_writing = false;
};
