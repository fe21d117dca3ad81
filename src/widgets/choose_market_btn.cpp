/*
 * Paints a market button from one stored description and reports taps through a callback. The
 * arrow's rectangle is the shared piece: painting uses it to limit the title and place the icon,
 * and the mouse handlers use it to decide what can be pressed. The button never changes its own
 * selected or open state; the owner passes a new description for that.
 */
#include "widgets/choose_market_btn.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/ob_color_config.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace choose_market_btn {

constexpr int kLeadingGap = 20;
constexpr int kImageWidth = 15;
constexpr int kImageGap = 6;
constexpr int kArrowSize = 16;
constexpr int kTrailingGap = 10;
constexpr int kTitlePx = 15;

}  // namespace choose_market_btn
}  // namespace

OBChooseMarketBtn::OBChooseMarketBtn(QWidget* parent) : QWidget(parent)
{
    // The extra pixel holds the dividing line, drawn at x = 150 beyond the button's own
    // background.
    setFixedSize(kWidth + 1, kHeight);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
}

void OBChooseMarketBtn::setButton(const BtnInfo& button)
{
    m_button = button;
    setToolTip(QString());
    update();
}

QRect OBChooseMarketBtn::arrowRect() const
{
    if (!m_button.hasDropDown)
        return {};
    // With the present sizes this is x = 150 - 10 - 16 = 124 and y = (32 - 16) / 2 = 8.
    return QRect(kWidth - choose_market_btn::kTrailingGap - choose_market_btn::kArrowSize, (kHeight - choose_market_btn::kArrowSize) / 2, choose_market_btn::kArrowSize, choose_market_btn::kArrowSize);
}

QSize OBChooseMarketBtn::sizeHint() const
{
    return QSize(kWidth + 1, kHeight);
}

void OBChooseMarketBtn::paintEvent(QPaintEvent*)
{
    const OBColorConfig colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, kWidth, kHeight),
                     m_button.selected ? colors.COLOR_111111_EEF1F3 : colors.COLOR_1E1F22_FFFFFF);
    painter.fillRect(QRect(kWidth, 0, 1, kHeight), colors.COLOR_111111_EEF1F3);

    int x = choose_market_btn::kLeadingGap;
    const QPixmap image =
        OBSvgImage::render(m_button.image, QSize(choose_market_btn::kImageWidth, choose_market_btn::kImageWidth), devicePixelRatioF());
    if (!image.isNull())
        painter.drawPixmap(x, (kHeight - choose_market_btn::kImageWidth) / 2, image);
    // Advances even when no image could be drawn, so titles line up at x = 20 + 15 + 6 = 41 in
    // either case.
    x += choose_market_btn::kImageWidth + choose_market_btn::kImageGap;

    const QRect arrow = arrowRect();
    // The title ends at the arrow, or at the trailing gap without one: 124 - 41 = 83 pixels wide
    // against 140 - 41 = 99. Longer titles are elided.
    const int titleRight = arrow.isEmpty() ? kWidth - choose_market_btn::kTrailingGap : arrow.left();
    QFont font = painter.font();
    font.setPixelSize(choose_market_btn::kTitlePx);
    painter.setFont(font);
    const QColor text = m_button.selected ? colors.COLOR_FFFFFF_2222222 : colors.COLOR_C5CDD8_555555;
    painter.setPen(text);
    const QRect title(x, 0, titleRight - x, kHeight);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(m_button.title, Qt::ElideRight, title.width()));
    if (!arrow.isEmpty()) {
        const QString icon = m_button.dropDownOpen ? QStringLiteral("assets/images/quotationlist_icon_retract@2x.png")
                                                   : QStringLiteral("assets/images/quotationlist_icon_dropdown@2x.png");
        // Tinted with the title's colour, so the arrow follows the selected state too.
        const QPixmap pixmap = OBSvgImage::tinted(icon, arrow.size(), text, devicePixelRatioF());
        if (!pixmap.isNull())
            painter.drawPixmap(arrow.topLeft(), pixmap);
    }
}

void OBChooseMarketBtn::mouseMoveEvent(QMouseEvent* event)
{
    // Uses the same target rule as the release handler; change both together, or the hand cursor
    // will promise a tap that does nothing.
    const bool target = !m_button.hasDropDown || arrowRect().contains(event->position().toPoint());
    setCursor(target ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void OBChooseMarketBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the button and released outside is dropped. The selected state is not
    // checked, so tapping a selected button reports as well.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // With a drop-down only the arrow reacts; the rest of the button does nothing.
    if (m_button.hasDropDown && !arrowRect().contains(event->position().toPoint()))
        return;
    if (m_onTap)
        m_onTap();
}
