/*
 * Shows a label beside a value that cannot be edited. The label is a child widget coloured by its
 * theme mark, while the frame and value are painted by the page itself. An empty child, m_box,
 * reserves their place in the row, and paintEvent and fieldRect both read its geometry.
 */
#include "widgets/field_disable_page.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace field_disable_page {

constexpr int kLeftMargin = 20;
constexpr qreal kRadius = 4;
constexpr int kInnerPadding = 8;

}  // namespace field_disable_page
}  // namespace

FieldDisablePage::FieldDisablePage(const ColorRef& valueColor, const QString& value, const ColorRef& labelColor,
                                   const QString& label, FieldDisableOptions options, QWidget* parent)
    : QWidget(parent), m_valueColor(valueColor), m_value(value), m_options(options)
{
    setFixedHeight(m_options.fieldHeight);
    setFocusPolicy(Qt::NoFocus);
    auto* labelWidget = new QLabel(label, this);
    labelWidget->setObjectName(QStringLiteral("field_label"));
    labelWidget->setFixedWidth(m_options.textWidth);
    labelWidget->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(labelWidget, labelColor);
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("field_box"));
    m_box->setFixedSize(m_options.fieldWidth, m_options.fieldHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(field_disable_page::kLeftMargin, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(labelWidget);
    row->addWidget(m_box);
    row->addStretch(1);
    // The box is painted here in the theme's colours.
    new ControlWatch(this, {});
}

FieldDisablePage::~FieldDisablePage() = default;

QRect FieldDisablePage::fieldRect() const
{
    // In the page's coordinates, and meaningful only once the layout has placed the box.
    return m_box->geometry();
}

void FieldDisablePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = m_box->geometry();
    if (m_options.isBorder) {
        painter.setPen(QPen(m_options.borderColor.resolve(), 1));
        // Half a pixel inwards keeps the 1-pixel line inside the box and on whole pixels: a box
        // 220 wide at x = 100 gets its side lines centred on 100.5 and 319.5.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), field_disable_page::kRadius, field_disable_page::kRadius);
    }
    const QFont font = ControlPaint::font(this, ControlPaint::kTextSize);
    // At the default width of 220 this leaves 220 - 2 * 8 = 204 pixels for the value.
    const QRectF text = box.adjusted(field_disable_page::kInnerPadding, 0, -field_disable_page::kInnerPadding, 0);
    painter.setFont(font);
    painter.setPen(m_valueColor.resolve());
    // A value too wide for that room ends in an ellipsis; value() still returns it whole.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(m_value, Qt::ElideRight, int(text.width())));
}
