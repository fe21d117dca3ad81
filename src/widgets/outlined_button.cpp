/*
 * Paints a button from its current text and the accent colour resolved at each paint, so no colour
 * is kept between paints.
 */
#include "widgets/outlined_button.h"

#include <utility>

#include <QPainter>

#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {
namespace outlined_button {
constexpr int kTextSize = 13;
constexpr qreal kRadius = 3;
}  // namespace outlined_button
}  // namespace

OutlinedButton::OutlinedButton(QString titleKey, QWidget* parent) : QAbstractButton(parent), m_titleKey(std::move(titleKey))
{
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setText(Translator::tr(m_titleKey));
    new ControlWatch(this, [this] { setText(Translator::tr(m_titleKey)); });
}

OutlinedButton::~OutlinedButton() = default;

void OutlinedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = ControlColors::accent().resolve();
    painter.setPen(QPen(accent, 1));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so the half-pixel inset keeps the whole stroke inside: at
    // width 80 the edges run from 0.5 to 79.5, filling pixels 0 and 79.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), outlined_button::kRadius, outlined_button::kRadius);
    painter.setFont(ControlPaint::font(this, outlined_button::kTextSize));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
