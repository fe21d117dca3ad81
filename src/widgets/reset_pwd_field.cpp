/*
 * Keeps a line edit and a text controller in step, both ways, and lets a formatter refuse edits. A
 * user's edit goes through edited(), which compares it with m_shown, the last accepted state, and
 * passes the outcome to the controller; a change made in the controller comes back through
 * display(). m_writing is set during either write so that the signals it causes are not taken for
 * new input. Caret moves alone update m_shown but are not sent to the controller.
 */
#include "widgets/reset_pwd_field.h"

#include "common/controls/reset_pwd_colors.h"
#include "common/text_editing_controller.h"
#include "widgets/control_paint.h"

namespace {
namespace reset_pwd_field {

constexpr int kSidePadding = 8;

}  // namespace reset_pwd_field
}  // namespace

// The controller must not be null: its value is shown at once.
ResetPwdField::ResetPwdField(TextEditingController* controller, const QString& hint, bool hidden, QWidget* parent)
    : QLineEdit(parent), m_controller(controller)
{
    setFixedHeight(kHeight);
    setPlaceholderText(hint);
    setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    if (hidden)
        setEchoMode(QLineEdit::Password);

    display(m_controller->value());
    connect(this, &QLineEdit::textEdited, this, [this] { edited(); });
    // Caret moves and selections are what a refused edit goes back to.
    const auto follow = [this] {
        // The line edit may report a caret move before textEdited, when its text is already the
        // new one. Comparing the texts keeps m_shown at the state before the edit, which edited()
        // still needs.
        if (!m_writing && text() == m_shown.text)
            m_shown = shownValue();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, follow);
    connect(this, &QLineEdit::selectionChanged, this, follow);
    // The logic may set the text itself (the remembered address arrives after the dialog is built).
    connect(m_controller, &TextEditingController::changed, this, [this] {
        if (!m_writing)
            display(m_controller->value());
    });
    restyle();
}

ResetPwdField::~ResetPwdField() = default;

// The order matches the style sheet in restyle(): disabled wins over focused. The two have to
// change together.
QColor ResetPwdField::outlineColor() const
{
    if (!isEnabled())
        return ResetPwdColors::fieldBorderDisabled().resolve();
    return (hasFocus() ? ResetPwdColors::fieldBorderFocused() : ResetPwdColors::fieldBorder()).resolve();
}

// The four colours fill %1 to %4 in one call; the number then takes the lowest marker left, %5.
void ResetPwdField::restyle()
{
    // The dots of a hidden field are "•"; only a style sheet sets them on a line edit.
    setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 2px; background: transparent;"
                                 " padding: 0px %5px; color: %2; lineedit-password-character: 8226; }"
                                 "QLineEdit:focus { border-color: %3; }"
                                 "QLineEdit:disabled { border-color: %4; }")
                      .arg(ControlPaint::css(ResetPwdColors::fieldBorder().resolve()),
                           ControlPaint::css(ResetPwdColors::fieldText().resolve()),
                           ControlPaint::css(ResetPwdColors::fieldBorderFocused().resolve()),
                           ControlPaint::css(ResetPwdColors::fieldBorderDisabled().resolve()))
                      .arg(reset_pwd_field::kSidePadding));
    // The style sheet has no entry for the hint's colour, so the palette carries it, in all three
    // groups so that it holds without focus and when disabled.
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text, ResetPwdColors::fieldText().resolve());
        colours.setColor(group, QPalette::PlaceholderText, ResetPwdColors::fieldHint().resolve());
    }
    setPalette(colours);
}

// With characters 2 to 5 selected and the caret at 2, base is 5 and extent is 2, so the direction
// of the selection is kept.
TextEditingValue ResetPwdField::shownValue() const
{
    TextEditingValue value = TextEditingValue::withCaret(text(), cursorPosition());
    if (hasSelectedText()) {
        const int start = selectionStart();
        const int end = start + int(selectedText().size());
        // The caret is the moving end of a selection.
        value.selectionBase = cursorPosition() == start ? end : start;
        value.selectionExtent = cursorPosition();
    }
    return value;
}

// Positions are cut to the text: a caret at 9 in six characters lands at 6. A negative one leaves
// the caret where it is after the text is set. A base of 5 and an extent of 2 become a selection
// of length -3, which puts the caret back at 2.
void ResetPwdField::display(const TextEditingValue& value)
{
    m_writing = true;
    if (text() != value.text)
        setText(value.text);
    const int size = int(value.text.size());
    if (value.selectionBase >= 0 && value.selectionExtent >= 0) {
        const int base = qBound(0, value.selectionBase, size);
        const int extent = qBound(0, value.selectionExtent, size);
        if (base == extent)
            setCursorPosition(extent);
        else
            setSelection(base, extent - base);
    }
    m_writing = false;
    // Read back from the widget rather than copied from the argument, so m_shown holds the clamped
    // positions.
    m_shown = shownValue();
}

// With "abc" shown, a typed space proposes "abc " and the formatter answers with the earlier
// value, which display() restores, caret included.
void ResetPwdField::edited()
{
    const TextEditingValue proposed = shownValue();
    const TextEditingValue kept = m_formatter.formatEditUpdate(m_shown, proposed);
    if (kept != proposed)
        display(kept);
    else
        m_shown = kept;
    // Without the flag, the controller's changed signal would call display() in the middle of this
    // edit.
    m_writing = true;
    m_controller->setValue(kept);
    m_writing = false;
}
