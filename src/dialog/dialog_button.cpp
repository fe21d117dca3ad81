#include "dialog/dialog_button.h"

#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {
namespace dialog_button {
// Room beside a label that widens the button.
constexpr int kLabelPadding = 16;
}  // namespace dialog_button
}  // namespace

DialogButton::DialogButton(const QSize& size, const ColorRef& background, const ColorRef& text, QWidget* parent)
    : QPushButton(parent), m_designWidth(size.width()), m_background(background), m_text(text)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

DialogButton::~DialogButton() = default;

void DialogButton::setLabel(const QString& label)
{
    setText(label);
    setFixedWidth(std::max(m_designWidth, fontMetrics().horizontalAdvance(label) + dialog_button::kLabelPadding));
}

void DialogButton::restyle()
{
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 2px;"
                                 " padding: 0px; }"
                                 "QPushButton:focus { border: 1px solid %2; }")
                      .arg(ControlPaint::css(m_background.resolve()), ControlPaint::css(m_text.resolve())));
}
