/*
 * Paints one watch-list row straight from the stock record that the model returns, using only the
 * row's rectangle for the layout. The left part holds the name line and the tag line; the other
 * two hold the price and the change, right-aligned. TextSweeps remembers the texts of those two
 * cells and paints their highlight, so it is called on each paint before the texts are drawn. Its
 * memory has to be dropped through forgetCells when the rows are replaced.
 */
#include "widgets/optional_list_delegate.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QPainter>

#include "pages/optional/optional_list_format.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/optional_list_model.h"
#include "widgets/text_sweeps.h"

namespace {
namespace optional_list_delegate {

constexpr int kPadding = 10;
constexpr int kVerticalPadding = 6;

// A small rounded box with a white centred text (market tag and badges).
void badge(QPainter* p, const QRectF& box, const OptionalListFormat::Tag& tag, const QFont& font)
{
    p->setPen(Qt::NoPen);
    p->setBrush(tag.fill.resolve());
    p->drawRoundedRect(box, 2, 2);
    p->setPen(QColor(Qt::white));
    p->setFont(font);
    p->drawText(box, Qt::AlignCenter, Translator::tr(tag.text));
}

}  // namespace optional_list_delegate
}  // namespace

OptionalListDelegate::OptionalListDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_sweeps(new TextSweeps(view, this))
{
}

void OptionalListDelegate::forgetCells()
{
    m_sweeps->forget();
}

int OptionalListDelegate::runningSweeps() const
{
    return m_sweeps->running();
}

// The left part is 8/20 of the width, hence 0.4. The 11 covers the 10 px padding with a pixel to
// spare, and 19 is the 14 px badge with its 5 px gap. A width of 300 leaves 109, or 90 with a
// badge.
int OptionalListDelegate::nameWidth(double width, bool badge)
{
    return int(std::floor(width * 0.4 - 11 - (badge ? 19 : 0)));
}

void OptionalListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An index of another model or a row outside the list draws nothing, and returns before the
    // painter is saved.
    const auto* model = qobject_cast<const OptionalListModel*>(index.model());
    const StockInfo* stock = model ? model->stockAt(index.row()) : nullptr;
    if (!stock)
        return;
    const QRect r = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const ColorRef back = ColorRef::key(stock->selected ? ColorKey("COLOR_283139_EFF6FC")
                                                        : ColorKey("COLOR_1E1F22_FFFFFF"));
    const ColorRef edge = ColorRef::key(stock->selected ? ColorKey("COLOR_3D5573_CFE3EB")
                                                        : ColorKey("COLOR_292D32_EEF1F3"));
    p->fillRect(r, back.resolve());
    // The 0.4 px lines are centred 0.2 px inside the row. QRect::bottom() and right() lie one
    // short of the real edges: a row of 49 from 0 has bottom() 48, so + 0.8 puts the line at 48.8.
    QPen line(edge.resolve());
    line.setWidthF(0.4);
    p->setPen(line);
    p->drawLine(QPointF(r.left(), r.top() + 0.2), QPointF(r.right() + 1, r.top() + 0.2));
    p->drawLine(QPointF(r.left(), r.bottom() + 0.8), QPointF(r.right() + 1, r.bottom() + 0.8));

    // Parts 8 : 6 : 6 of the width.
    const double unit = r.width() / 20.0;
    // A row 320 wide has units of 16: the left part runs from 10 to 128, the middle from 128 to
    // 214 and the right from 224 to 310.
    const QRectF left(r.left() + optional_list_delegate::kPadding, r.top() + optional_list_delegate::kVerticalPadding, unit * 8 - optional_list_delegate::kPadding, r.height() - 2 * optional_list_delegate::kVerticalPadding);
    const QRectF middle(r.left() + unit * 8, r.top(), unit * 6 - optional_list_delegate::kPadding, r.height());
    const QRectF right(r.left() + unit * 14, r.top(), unit * 6 - optional_list_delegate::kPadding, r.height());

    // Line 1: name, cut with an ellipsis, then the pool badge.
    const bool pool = stock->tradeState == 1;
    const QFont nameFont = ControlPaint::resized(option.font, 14);
    const QFontMetrics nameMetrics(nameFont);
    const QString name = nameMetrics.elidedText(stock->name, Qt::ElideRight, nameWidth(r.width(), pool));
    const int nameHeight = nameMetrics.height();
    const int secondHeight = 12;
    // Centres both lines and their 2 px gap as one block. In a row of 49 with a name 17 high, (37
    // - 17 - 2 - 12) / 2 = 3 is added to the padding of 6.
    const double top = left.top() + (left.height() - nameHeight - 2 - secondHeight) / 2;
    p->setFont(nameFont);
    p->setPen(OptionalListFormat::nameColor().resolve());
    // As wide as the shortened text and not the whole part, so that the badge follows right after
    // the name.
    const QRectF nameBox(left.left(), top, nameMetrics.horizontalAdvance(name), nameHeight);
    p->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    const QFont small = ControlPaint::resized(option.font, 10);
    if (pool)
        optional_list_delegate::badge(p, QRectF(nameBox.right() + 5, top + (nameHeight - 14) / 2.0, 14, 14), OptionalListFormat::poolBadge(), small);

    // Line 2: market tag, held badge, code.
    double x = left.left();
    const double y = top + nameHeight + 2;
    if (const auto tag = OptionalListFormat::marketTag(stock->marketNo)) {
        optional_list_delegate::badge(p, QRectF(x, y, 17, 12), *tag, small);
        x += 17 + 4;
    }
    if (stock->isHolding) {
        // 25 px holds "持仓"; a longer translation widens the badge rather than being cut.
        const OptionalListFormat::Tag held = OptionalListFormat::holdingBadge();
        const double w = std::max(25.0, QFontMetricsF(small).horizontalAdvance(Translator::tr(held.text)) + 6);
        optional_list_delegate::badge(p, QRectF(x, y, w, 12), held, small);
        x += w + 4;
    }
    p->setFont(ControlPaint::resized(option.font, 12));
    p->setPen(OptionalListFormat::codeColor().resolve());
    // Nothing else stands on this line, so a code pushed right by a wide badge runs on under the
    // price rather than being cut.
    p->drawText(QRectF(x, y - 2, std::max(left.right(), double(r.right() - optional_list_delegate::kPadding)) - x, secondHeight + 4),
                Qt::AlignLeft | Qt::AlignVCenter, stock->code);

    // Price and change per cent at the top right of their parts, each a price-change cell.
    const QColor change = OptionalListFormat::changeColor(*stock).resolve();
    const bool moved = stock->riseNum != 0;
    const QString price = OptionalListFormat::priceText(*stock);
    const QString percent = OptionalListFormat::percentText(*stock);
    const QFontMetrics metrics(nameFont);
    // The cell must lie where the text is drawn below: ending at the part's right edge and
    // starting 8 px under the row's top. Change one and the other has to follow, or the highlight
    // misses the text.
    const auto cellOf = [&](const QRectF& part, const QString& text) {
        const int w = metrics.horizontalAdvance(text);
        return QRect(int(part.right()) - w, r.top() + 8, w, metrics.height());
    };
    // Only a rise or a fall colour sweeps.
    const QRect priceCell = cellOf(middle, price);
    const QRect percentCell = cellOf(right, percent);
    // Painted before the texts so that the highlight lies under them. The cell is named by the
    // stock's innerCode and the part number, not by the row, which can change with the sorting.
    m_sweeps->paint(p, stock->innerCode, 0, price, priceCell, priceCell, change, moved);
    m_sweeps->paint(p, stock->innerCode, 1, percent, percentCell, percentCell, change, moved);
    // The painter still has the smaller font of the code line, while the cells were measured with
    // nameFont.
    p->setFont(nameFont);
    p->setPen(change);
    p->drawText(middle.adjusted(0, 8, 0, 0), Qt::AlignRight | Qt::AlignTop, price);
    p->drawText(right.adjusted(0, 8, 0, 0), Qt::AlignRight | Qt::AlignTop, percent);
    p->restore();
}

QSize OptionalListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height is the same for each row. OptionalListView counts its scroll offsets with
    // OptionalLogic::kCompactRowHeight, which has to agree with it.
    return QSize(option.rect.width(), kRowHeight);
}
