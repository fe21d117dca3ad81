/*
 * Paints a fixed-size list of titled entries and reports the index of the one a left click is
 * released on. Painting takes its rows from itemRect, while the release handler divides by the
 * same kItemHeight, so the two agree only while rows start at the top and share one height. The
 * selected marks come with the entries at construction, and a tap leaves them as they are.
 */
#include "widgets/market_drop_down.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/ob_color_config.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace market_drop_down {

constexpr int kPadding = 10;
constexpr int kTickSize = 16;
constexpr int kTitlePx = 14;

}  // namespace market_drop_down
}  // namespace

OBMarketDropDown::OBMarketDropDown(std::vector<BtnInfo> items, std::function<void(int)> onItemTap, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_onItemTap(std::move(onItemTap))
{
    setObjectName(QStringLiteral("market_drop_down"));
    // Sized once from the entry count: three entries give 150 x 90.
    setFixedSize(kWidth, kItemHeight * int(m_items.size()));
    setCursor(Qt::PointingHandCursor);
}

QRect OBMarketDropDown::itemRect(int item) const
{
    return QRect(0, item * kItemHeight, width(), kItemHeight);
}

void OBMarketDropDown::paintEvent(QPaintEvent*)
{
    const OBColorConfig colors;
    QPainter painter(this);
    painter.fillRect(rect(), colors.COLOR_2A2E34_F7F9FB);
    QFont font = painter.font();
    font.setPixelSize(market_drop_down::kTitlePx);
    painter.setFont(font);
    for (int i = 0; i < int(m_items.size()); ++i) {
        const BtnInfo& item = m_items[size_t(i)];
        const QRect box = itemRect(i);
        painter.fillRect(box, item.selected ? colors.COLOR_393F48_E3EDF5 : colors.COLOR_2A2E34_F7F9FB);
        QRect text = box.adjusted(market_drop_down::kPadding, 0, -market_drop_down::kPadding, 0);
        if (item.selected) {
            // QRect::right() is the last pixel inside, hence the + 1: in a 150 px row the text
            // ends at 139, so the tick covers 124 to 139 and the title is cut back to end at 120.
            const QRect tick(text.right() - market_drop_down::kTickSize + 1, box.top() + (kItemHeight - market_drop_down::kTickSize) / 2, market_drop_down::kTickSize,
                             market_drop_down::kTickSize);
            const QPixmap pixmap = OBSvgImage::tinted(QStringLiteral("assets/images/quotationlist_icon_choice@2x.png"),
                                                      tick.size(), colors.COLOR_FFFFFF_2222222, devicePixelRatioF());
            if (!pixmap.isNull())
                painter.drawPixmap(tick.topLeft(), pixmap);
            text.setRight(tick.left() - 4);
        }
        painter.setPen(colors.COLOR_FFFFFF_2222222);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(item.title, Qt::ElideRight, text.width()));
    }
}

void OBMarketDropDown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Integer division takes a y of -5 to row 0, so the index alone does not prove a hit; rect()
    // turns away releases outside the list.
    const int item = int(event->position().y()) / kItemHeight;
    if (item >= 0 && item < int(m_items.size()) && rect().contains(event->position().toPoint()) && m_onItemTap)
        m_onItemTap(item);
}
