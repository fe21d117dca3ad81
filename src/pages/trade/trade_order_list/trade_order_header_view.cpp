/*
 * Paints the column header by hand in the theme's colours. paintEvent lays the background, lets
 * QHeaderView call paintSection for the visible sections, then draws the bottom line over them.
 * paintSection asks the owner's callback for the image and the model for title and alignment at
 * paint time, so a new sort icon or title needs a viewport update and no setter.
 */
#include "pages/trade/trade_order_list/trade_order_header_view.h"

#include <utility>

#include <QPainter>

#include "common/controls/color_ref.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {

const ColorRef kBackground = ColorRef::key(QStringLiteral("COLOR_1E1F22_FFFFFF"));
const ColorRef kTitle = ColorRef::key(QStringLiteral("#COLOR_C5CDD8_555555"));
const ColorRef kLine = ColorRef::key(QStringLiteral("COLOR_292D32_EEF1F3"));
constexpr int kTextSize = 13;
constexpr int kIconGap = 2;

}  // namespace

TradeOrderHeaderView::TradeOrderHeaderView(ImageOf imageOf, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_imageOf(std::move(imageOf))
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setStretchLastSection(false);
    setCursor(Qt::PointingHandCursor);
}

TradeOrderHeaderView::~TradeOrderHeaderView() = default;

void TradeOrderHeaderView::paintEvent(QPaintEvent* event)
{
    {
        // This painter must be gone before the base class opens its own: a widget allows one
        // active painter at a time.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), kBackground.resolve());
    }
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), kLine.resolve());
}

void TradeOrderHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, kBackground.resolve());
    const Image image = m_imageOf ? m_imageOf(logicalIndex) : Image{};
    const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                  : QString();
    const auto align = Qt::Alignment(
        model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt() : 0);
    const QFont font = ControlPaint::font(this, kTextSize);
    painter->setFont(font);
    painter->setPen(kTitle.resolve());
    const int textWidth = QFontMetrics(font).horizontalAdvance(title);
    // The gap counts only between a title and an image: an image of width 15 takes 15 alone and 17
    // beside a title.
    const int imageWidth = image.path.isEmpty() ? 0 : image.width + (title.isEmpty() ? 0 : kIconGap);
    // Title and image stand together at the side the column's values stand.
    const int used = textWidth + imageWidth;
    int left = rect.left();
    // QRect::right() is left + width - 1, hence the 1: a section from 100 to 199 with 40 used
    // starts at 160.
    if (align & Qt::AlignRight)
        left = rect.right() + 1 - used;
    painter->drawText(QRect(left, rect.top(), textWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (!image.path.isEmpty()) {
        const QSize natural = OBSvgImage::naturalSize(image.path);
        // Keeps the picture's proportions: 30 x 20 drawn at width 15 gets height 10. An unknown
        // size is taken as square.
        const int height = natural.isEmpty() ? image.width : natural.height() * image.width / qMax(1, natural.width());
        const QPixmap pixmap = OBSvgImage::render(image.path, QSize(image.width, height), devicePixelRatioF());
        const int x = left + used - image.width;
        painter->drawPixmap(QPoint(x, rect.top() + (rect.height() - height) / 2), pixmap);
    }
    painter->restore();
}
