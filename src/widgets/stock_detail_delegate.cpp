/*
 * Paints a row of deals as three text cells and gives rows their fixed height. Painting takes the
 * texts from the model, measures time and price to lay out the cells, then draws each part in its
 * own colour.
 */
#include "widgets/stock_detail_delegate.h"

#include <QPainter>

#include "widgets/stock_detail_model.h"

StockDetailDelegate::Cells StockDetailDelegate::cells(const QRect& r, const QFontMetrics& metrics, const QString& time,
                                                      const QString& price)
{
    // A row 260 wide at left 0 has a unit of 20: time starts at 10 and is 90 wide, price at 100
    // and 50 wide, quantity at 160 and 90 wide. What the division by 13 leaves over goes to the
    // quantity.
    const int unit = r.width() / 13;
    Cells box;
    box.time = QRect(r.left() + kPadding, r.top(), unit * 5 - kPadding, r.height());
    box.price = QRect(r.left() + unit * 5, r.top(), unit * 3 - kPadding, r.height());
    box.quantity = QRect(r.left() + unit * 8, r.top(), r.width() - unit * 8 - kPadding, r.height());
    // A price wider than its share (an index's 20135.910) takes what the time leaves free on its
    // left; it keeps its right edge, under the header's.
    const int priceWidth = metrics.horizontalAdvance(price);
    if (priceWidth > box.price.width()) {
        const int timeEnd = box.time.left() + metrics.horizontalAdvance(time);
        // In that row the price's right edge is 149, so a text 70 wide starts at 80, the +1 being
        // there because QRect::right() is the last pixel inside. A time text 72 wide ends at 82
        // and holds the price at 87: the time wins, and the price gets less than its full width.
        box.price.setLeft(qMax(timeEnd + kPadding / 2, box.price.right() + 1 - priceWidth));
        box.time.setRight(box.price.left() - 1);
    }
    return box;
}

void StockDetailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The parts come from the model's own text(), so an index of another model, a proxy included,
    // draws nothing.
    const auto* model = qobject_cast<const StockDetailModel*>(index.model());
    if (!model)
        return;
    QFont font = option.font;
    font.setPixelSize(14);
    // Measured in the font set on the painter below; with another one the widths would not match
    // the drawn text.
    const Cells box = cells(option.rect, QFontMetrics(font), model->text(index.row(), StockDetailModel::Time).text,
                            model->text(index.row(), StockDetailModel::Price).text);
    painter->save();
    painter->setFont(font);
    const auto draw = [&](const QRect& cell, StockDetailModel::Part part, Qt::Alignment alignment) {
        const QuotePanelFormat::Text text = model->text(index.row(), part);
        painter->setPen(text.color.resolve());
        painter->drawText(cell, int(alignment | Qt::AlignVCenter), text.text);
    };
    draw(box.time, StockDetailModel::Time, Qt::AlignLeft);
    draw(box.price, StockDetailModel::Price, Qt::AlignRight);
    draw(box.quantity, StockDetailModel::Quantity, Qt::AlignRight);
    painter->restore();
}

QSize StockDetailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kRowHeight);
}
