/*
 * Draws a labelled field with a value and an arrow, and turns a click or a key into a callback.
 * The child m_box holds only geometry and cursor: paintEvent draws the outline, value and arrow on
 * the row around it, and the mouse handlers test against its rectangle. Each new value passes
 * through fitHeight, which sizes box and row together, and valueRect gives measuring and painting
 * the same text room, so wrapped lines are counted at the width they are drawn at.
 */
#include "widgets/my_alert_button_page.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"

namespace {
namespace my_alert_button_page {

constexpr qreal kRadius = 4;
constexpr int kInnerPadding = 8;
constexpr int kArrowSize = 20;
// Between the value and the arrow, which keeps 2 px from the box's right edge.
constexpr int kArrowGap = 4;
// Above and below a value that takes more than one line.
constexpr int kWrapPadding = 4;
const QString kArrow = QStringLiteral("assets/images/icon_expand_more.png");

}  // namespace my_alert_button_page
}  // namespace

MyAlertButtonPage::MyAlertButtonPage(std::function<void()> onTap, const ColorRef& borderColor,
                                     const ColorRef& valueColor, const ColorRef& placeholderColor,
                                     const QString& value, const ColorRef& labelColor, const QString& label,
                                     MyAlertButtonOptions options, QWidget* parent)
    : QWidget(parent),
      m_onTap(std::move(onTap)),
      m_borderColor(borderColor),
      m_valueColor(valueColor),
      m_placeholderColor(placeholderColor),
      m_value(value),
      m_options(options)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(m_options.leftMargin, 0, 0, 0);
    row->setSpacing(0);
    // An empty label takes no room: the field starts right after the margin.
    if (!label.isEmpty()) {
        auto* labelWidget = new QLabel(label, this);
        labelWidget->setObjectName(QStringLiteral("field_label"));
        labelWidget->setFixedWidth(m_options.textWidth);
        labelWidget->setFont(ControlPaint::font(this, m_options.fontSize));
        ThemeRole::setText(labelWidget, labelColor);
        row->addWidget(labelWidget);
    }
    // The box is drawn by the row; it is there to be found, measured and to carry the cursor.
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("field_box"));
    m_box->setFixedSize(m_options.fieldWidth, m_options.fieldHeight);
    row->addWidget(m_box);
    row->addStretch(1);
    if (m_options.canClick) {
        setFocusPolicy(Qt::StrongFocus);
        m_box->setCursor(Qt::PointingHandCursor);
        // The row sets its own cursor, so the hand shows over the box and not over the label or
        // the empty space.
        setCursor(Qt::ArrowCursor);
    }
    // Needs m_box and m_options in place, and also fixes the row's height for a field that does
    // not wrap.
    fitHeight();
    // The box, its value and its arrow are painted here in the theme's colours; the placeholder
    // follows the language.
    new ControlWatch(this, {});
}

MyAlertButtonPage::~MyAlertButtonPage() = default;

// Worked out at the time of the call from the box's current place, so a rectangle kept from before
// a layout change or a scroll is out of date.
QRectF MyAlertButtonPage::fieldRectInWindow() const
{
    return QRectF(m_box->mapTo(window(), QPoint(0, 0)), QSizeF(m_box->size()));
}

QString MyAlertButtonPage::shownText() const
{
    return m_value.isEmpty() ? Translator::tr(QStringLiteral("请选择")) : m_value;
}

bool MyAlertButtonPage::showsArrow() const
{
    return m_options.canClick;
}

// An equal value returns early. The height is fitted before the repaint because a longer value may
// need a taller box; the tap callback is not called from here.
void MyAlertButtonPage::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    fitHeight();
    update();
}

// The reverse of valueRect with an arrow: a widest value of 60 gives 8 + 60 + 4 + 20 = 92, and in
// a box of 92 the text runs from 8 to 68, again 60. An empty list gives 32, the paddings and arrow
// alone.
int MyAlertButtonPage::fieldWidthFor(const QWidget* context, int pixelSize, const QStringList& values)
{
    const QFontMetrics metrics(ControlPaint::font(context, pixelSize));
    int widest = 0;
    for (const QString& value : values)
        widest = qMax(widest, metrics.horizontalAdvance(value));
    return my_alert_button_page::kInnerPadding + widest + my_alert_button_page::kArrowGap + my_alert_button_page::kArrowSize;
}

// With the default width of 220 the text runs from 8 to 196 beside an arrow, and from 8 to 212
// without one.
QRectF MyAlertButtonPage::valueRect(const QRectF& box) const
{
    QRectF text = box.adjusted(my_alert_button_page::kInnerPadding, 0, -my_alert_button_page::kInnerPadding, 0);
    if (showsArrow())
        text.setRight(box.right() - my_alert_button_page::kArrowSize - my_alert_button_page::kArrowGap);
    return text;
}

void MyAlertButtonPage::fitHeight()
{
    int height = m_options.fieldHeight;
    if (m_options.wrapsValue) {
        const QRectF room = valueRect(QRectF(0, 0, m_options.fieldWidth, m_options.fieldHeight));
        const QFontMetrics metrics(ControlPaint::font(this, m_options.fontSize));
        const QRect lines = metrics.boundingRect(QRect(0, 0, int(room.width()), QWIDGETSIZE_MAX), Qt::TextWordWrap, shownText());
        height = qMax(height, lines.height() + 2 * my_alert_button_page::kWrapPadding);
    }
    // The row's limits are compared as well as the box: on the first call the box already has the
    // field height from the constructor, and checking it alone would leave the row's height
    // unfixed.
    if (height != m_box->height() || height != minimumHeight() || height != maximumHeight()) {
        m_box->setFixedSize(m_options.fieldWidth, height);
        setFixedHeight(height);
    }
}

void MyAlertButtonPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = m_box->geometry();
    painter.setPen(QPen(m_borderColor.resolve(), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 px wide is centred on its path, so the half-pixel inset makes the outline fill whole
    // pixels inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), my_alert_button_page::kRadius, my_alert_button_page::kRadius);

    if (showsArrow()) {
        const QRectF arrow(box.right() - my_alert_button_page::kArrowSize - 2, box.center().y() - my_alert_button_page::kArrowSize / 2.0, my_alert_button_page::kArrowSize, my_alert_button_page::kArrowSize);
        const QPixmap pixmap = OBSvgImage::tinted(my_alert_button_page::kArrow, QSize(my_alert_button_page::kArrowSize, my_alert_button_page::kArrowSize), m_placeholderColor.resolve(),
                                                  painter.device()->devicePixelRatioF());
        painter.drawPixmap(arrow.topLeft(), pixmap);
    }
    const QRectF text = valueRect(box);
    const QFont font = ControlPaint::font(this, m_options.fontSize);
    painter.setFont(font);
    // The colour is chosen by m_value, not by the shown text, which is not empty even when no
    // value is set.
    painter.setPen((m_value.isEmpty() ? m_placeholderColor : m_valueColor).resolve());
    if (m_options.wrapsValue)
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shownText());
    else
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(shownText(), Qt::ElideRight, int(text.width())));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), my_alert_button_page::kRadius, my_alert_button_page::kRadius);
    }
}

// Mouse and keys both end here, so canClick and an empty callback are checked in this one place.
void MyAlertButtonPage::tap()
{
    if (m_options.canClick && m_onTap)
        m_onTap();
}

// Accepting the press makes this widget the one that receives the release. A press beside the box
// goes to the base class, which ignores it and so lets it pass to the parent.
void MyAlertButtonPage::mousePressEvent(QMouseEvent* event)
{
    if (m_box->geometry().contains(event->position().toPoint()))
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

// A press dragged off the box and released elsewhere does not count as a tap.
void MyAlertButtonPage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_box->geometry().contains(event->position().toPoint()))
        tap();
}

// The four tap keys stop here; others go to the base class, so the parent can still handle them.
void MyAlertButtonPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        tap();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
