#pragma once

#include <functional>

#include <QWidget>

#include "common/regex_formatter.h"
#include "common/text_editing_value.h"

class QHBoxLayout;
class QLineEdit;
class OBTintIcon;
class TextEditingController;

// The named values of OBLoginTextField, at their defaults.
struct OBLoginTextFieldOptions {
    // False: the field takes no input (the trade-account number); the host may still set its text.
    bool enable = true;
    // The error underline, shown while the field has no focus.
    bool isError = false;
    // The text is hidden behind "•" and the eye icon is the closed one.
    bool isPasswordSee = false;
    // The clear icon while the field has focus.
    bool needDeleteIcon = false;
    // The eye icon was tapped; the host flips its own value and calls setPasswordSee.
    std::function<void()> onPasswordSee;
    // Enter was pressed in the field.
    std::function<void()> onSubmit;
};

// The underlined one-line input of the login forms and the password dialogs: 220 wide, the
// underline grey, amber while focused, red in error; a clear icon, or the eye icon of a password
// field, at the right end. Every edit whose text would hold white space is refused as a whole.
// The host owns the controller and the values; the setters show a changed value.
class OBLoginTextField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBLoginTextField)
public:
    enum class SuffixIcon {
        None,
        Clear,
        EyeOpen,
        EyeClosed,
    };
    static constexpr int kWidth = 220;

    OBLoginTextField(TextEditingController* controller, const QString& hintText, bool isPassword,
                     OBLoginTextFieldOptions options = {}, QWidget* parent = nullptr);
    ~OBLoginTextField() override;

    // The input itself: for focus moves and the Tab order.
    QLineEdit* field() const { return m_field; }
    TextEditingController* controller() const { return m_controller; }

    void setHintText(const QString& hintText);
    void setError(bool isError);
    void setPasswordSee(bool isPasswordSee);
    void setEnable(bool enable);
    // A control at the right end of the field, over its underline (the code button, the check-code box).
    void addTrailing(QWidget* widget);

    // What is drawn now: the underline's colour and the icon at the right end.
    QColor underlineColor() const;
    SuffixIcon suffixIcon() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateIcon();
    void edited();
    void showControllerValue();
    TextEditingValue fieldValue() const;
    void applyToField(const TextEditingValue& value);
    void iconTapped();

    TextEditingController* m_controller = nullptr;
    bool m_isPassword = false;
    OBLoginTextFieldOptions m_options;
    RegexFormatter m_formatter = RegexFormatter::noWhiteSpace();
    QHBoxLayout* m_row = nullptr;
    QLineEdit* m_field = nullptr;
    OBTintIcon* m_icons[3] = {};
    // What the field showed before the edit under way: the value a refused edit goes back to.
    TextEditingValue m_shown;
    bool m_writing = false;
};
