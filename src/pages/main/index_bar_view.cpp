#include "pages/main/index_bar_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "pages/main/main_colors.h"
#include "widgets/control_paint.h"

namespace {
namespace index_bar_view {

constexpr int kFirstLead = 20;
constexpr int kLead = 50;
constexpr int kAfterName = 10;
constexpr int kAfterNumber = 6;
constexpr int kPixels = 14;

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
    int x = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        x += i == 0 ? index_bar_view::kFirstLead : index_bar_view::kLead;
        const int start = x;
        item.nameX = x;
        x += metrics.horizontalAdvance(item.text.name) + index_bar_view::kAfterName;
        item.priceX = x;
        x += metrics.horizontalAdvance(item.text.lastPrice) + index_bar_view::kAfterNumber;
        item.changeX = x;
        x += metrics.horizontalAdvance(item.text.change) + index_bar_view::kAfterNumber;
        item.ratioX = x;
        x += metrics.horizontalAdvance(item.text.ratio);
        item.rect = QRect(start, 0, x - start, height());
    }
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
        // An index that does not fit whole is left out rather than cut.
        if (item.rect.right() >= width())
            break;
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
}

void IndexBarView::mousePressEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    for (const Item& item : m_items) {
        if (event->button() == Qt::LeftButton && x >= item.rect.left() && x <= item.rect.right()) {
            if (m_onClick)
                m_onClick(*item.stock);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}
