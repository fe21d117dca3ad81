#include "dialog/dialog_button.h"

#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
constexpr int kTextSize = 14;
// Room beside a label that widens the button.
constexpr int kLabelPadding = 16;
}  // namespace

DialogButton::DialogButton(const QSize& size, const ColorRef& background, const ColorRef& text, QWidget* parent)
    : QPushButton(parent), m_designWidth(size.width()), m_background(background), m_text(text)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFont(ControlPaint::font(this, kTextSize));
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

DialogButton::~DialogButton() = default;

void DialogButton::setLabel(const QString& label)
{
    setText(label);
    setFixedWidth(std::max(m_designWidth, fontMetrics().horizontalAdvance(label) + kLabelPadding));
}

void DialogButton::restyle()
{
    ThemeRole::set(this, ThemeRole::prompt);
    ThemeRole::setBackground(this, m_background);
    ThemeRole::setText(this, m_text);
}
