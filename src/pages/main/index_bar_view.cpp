#include "pages/main/index_bar_view.h"

#include <algorithm>
#include <cstdlib>

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "pages/main/main_colors.h"
#include "widgets/control_paint.h"

namespace {
namespace index_bar_view {

constexpr int kFirstLead = 20;
constexpr int kLead = 50;
constexpr int kAfterName = 10;
constexpr int kAfterNumber = 6;
constexpr int kPixels = 14;
// The room of the mark at the right end when indexes lie beyond it; the left one sits in the
// first index's lead.
constexpr int kMarkRoom = 20;
// How far a drag goes before the bar moves by one index.
constexpr int kDragStep = 60;
constexpr int kWheelStep = 120;

}  // namespace index_bar_view
}  // namespace

IndexBarView::IndexBarView(std::function<void(const StockInfo&)> onClick, QWidget* parent)
    : QWidget(parent), m_onClick(std::move(onClick))
{
    setObjectName(QStringLiteral("main_index_bar"));
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

IndexBarView::~IndexBarView() = default;

bool IndexBarView::setIndexes(const QList<StockRef>& indexes)
{
    bool changed = int(m_items.size()) != indexes.size();
    std::vector<Item> items;
    items.reserve(size_t(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        Item item;
        item.stock = indexes[i];
        item.text = IndexBarText::of(*item.stock);
        if (!changed && (m_items[size_t(i)].stock != item.stock || !(m_items[size_t(i)].text == item.text)))
            changed = true;
        items.push_back(std::move(item));
    }
    if (!changed)
        return false;
    m_items = std::move(items);
    layoutItems();
    update();
    return true;
}

void IndexBarView::layoutItems()
{
    const QFontMetrics metrics(ControlPaint::font(this, index_bar_view::kPixels));
    // Laid out first as if the bar had no end, each part measured once.
    std::vector<int> starts;
    starts.reserve(m_items.size());
    int x = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        x += i == 0 ? index_bar_view::kFirstLead : index_bar_view::kLead;
        starts.push_back(x);
        item.nameX = x;
        x += metrics.horizontalAdvance(item.text.name) + index_bar_view::kAfterName;
        item.priceX = x;
        x += metrics.horizontalAdvance(item.text.lastPrice) + index_bar_view::kAfterNumber;
        item.changeX = x;
        x += metrics.horizontalAdvance(item.text.change) + index_bar_view::kAfterNumber;
        item.ratioX = x;
        x += metrics.horizontalAdvance(item.text.ratio);
        item.rect = QRect(starts.back(), 0, x - starts.back(), height());
    }
    const int count = int(m_items.size());
    // Whether the indexes from `first` to the end fit whole when `first` starts the bar.
    const auto fitsFrom = [&](int first) {
        return first >= count
               || m_items[size_t(count - 1)].rect.right() - (starts[size_t(first)] - index_bar_view::kFirstLead) < width();
    };
    // The bar never moves further than needed to show the last index.
    int last = 0;
    while (last < count - 1 && !fitsFrom(last))
        ++last;
    m_first = std::clamp(m_first, 0, last);
    const int shift = count > 0 ? starts[size_t(m_first)] - index_bar_view::kFirstLead : 0;
    const int room = fitsFrom(m_first) ? width() : width() - index_bar_view::kMarkRoom;
    bool full = false;
    for (int i = 0; i < count; ++i) {
        Item& item = m_items[size_t(i)];
        item.rect.translate(-shift, 0);
        item.nameX -= shift;
        item.priceX -= shift;
        item.changeX -= shift;
        item.ratioX -= shift;
        // An index that does not fit whole is left out rather than cut, and so is every one after.
        full = full || (i >= m_first && item.rect.right() >= room);
        item.shown = i >= m_first && !full;
    }
}

bool IndexBarView::moreAfter() const
{
    return !m_items.empty() && !m_items.back().shown;
}

QRect IndexBarView::beforeMark() const
{
    return QRect(0, 0, index_bar_view::kFirstLead, height());
}

QRect IndexBarView::afterMark() const
{
    return QRect(width() - index_bar_view::kMarkRoom, 0, index_bar_view::kMarkRoom, height());
}

void IndexBarView::step(int by)
{
    const int before = m_first;
    m_first = std::max(0, m_first + by);
    layoutItems();
    if (m_first != before)
        update();
}

void IndexBarView::resizeEvent(QResizeEvent* event)
{
    layoutItems();
    QWidget::resizeEvent(event);
}

void IndexBarView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        layoutItems();
    QWidget::changeEvent(event);
}

void IndexBarView::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), MainColors::barBackground().resolve());
    painter.setFont(ControlPaint::font(this, index_bar_view::kPixels));
    const QColor name = MainColors::text().resolve();
    for (const Item& item : m_items) {
        if (!item.shown)
            continue;
        const auto draw = [&](int x, const QString& text) {
            painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        };
        painter.setPen(name);
        draw(item.nameX, item.text.name);
        painter.setPen((item.text.rising ? MainColors::rise() : MainColors::fall()).resolve());
        draw(item.priceX, item.text.lastPrice);
        draw(item.changeX, item.text.change);
        draw(item.ratioX, item.text.ratio);
    }
    // Where more indexes lie, a mark says so.
    painter.setPen(name);
    if (moreBefore())
        painter.drawText(beforeMark(), Qt::AlignCenter, QStringLiteral("\u2039"));
    if (moreAfter())
        painter.drawText(afterMark(), Qt::AlignCenter, QStringLiteral("\u203A"));
}

void IndexBarView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // What the press means is known at its release: a drag moves the bar and opens nothing.
    m_pressed = true;
    m_dragged = false;
    m_dragX = int(event->position().x());
    event->accept();
}

void IndexBarView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int x = int(event->position().x());
    if (std::abs(x - m_dragX) >= index_bar_view::kDragStep) {
        // Dragged to the left, the indexes after come into view.
        step(x < m_dragX ? 1 : -1);
        m_dragX = x;
        m_dragged = true;
    }
    event->accept();
}

void IndexBarView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    if (m_dragged)
        return;
    const QPoint at = event->position().toPoint();
    if (moreAfter() && afterMark().contains(at)) {
        step(1);
        return;
    }
    if (moreBefore() && beforeMark().contains(at)) {
        step(-1);
        return;
    }
    for (const Item& item : m_items) {
        if (item.shown && at.x() >= item.rect.left() && at.x() <= item.rect.right()) {
            if (m_onClick)
                m_onClick(*item.stock);
            return;
        }
    }
}

void IndexBarView::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    // Turned down (or to the right on a sideways wheel), the indexes after come into view.
    m_wheel += turn.y() != 0 ? -turn.y() : -turn.x();
    const int steps = m_wheel / index_bar_view::kWheelStep;
    if (steps != 0) {
        m_wheel -= steps * index_bar_view::kWheelStep;
        step(steps);
    }
    event->accept();
}
