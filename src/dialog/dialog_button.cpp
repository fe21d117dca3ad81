/*
 * A push button whose colours are given to the theme as roles, and whose width follows its label
 * but never drops below the design width.
 */
#include "dialog/dialog_button.h"

#include "widgets/control_paint.h"
#include "widgets/theme_role.h"

namespace {
namespace dialog_button {
// Room beside a label that widens the button.
constexpr int kLabelPadding = 16;
}  // namespace dialog_button
}  // namespace

DialogButton::DialogButton(const QSize& size, const ColorRef& background, const ColorRef& text, QWidget* parent)
    : QPushButton(parent), m_designWidth(size.width())
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::set(this, ThemeRole::prompt);
    ThemeRole::setBackground(this, background);
    ThemeRole::setText(this, text);
}

DialogButton::~DialogButton() = default;

void DialogButton::setLabel(const QString& label)
{
    setText(label);
    // Measured from the design width, not the current one, so a shorter label shrinks the button
    // again. At design width 80, a label of 90 gives 106 and one of 50 gives 80.
    setFixedWidth(std::max(m_designWidth, fontMetrics().horizontalAdvance(label) + dialog_button::kLabelPadding));
}
