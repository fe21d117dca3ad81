#include "widgets/stock_detail_delegate.h"

#include <QPainter>

#include "widgets/stock_detail_model.h"

void StockDetailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const StockDetailModel*>(index.model());
    if (!model)
        return;
    const QRect r = option.rect;
    const int unit = r.width() / 13;
    const QRect time(r.left() + kPadding, r.top(), unit * 5 - kPadding, r.height());
    const QRect price(r.left() + unit * 5, r.top(), unit * 3 - kPadding, r.height());
    const QRect quantity(r.left() + unit * 8, r.top(), r.width() - unit * 8 - kPadding, r.height());
    QFont font = option.font;
    font.setPixelSize(14);
    painter->save();
    painter->setFont(font);
    const auto draw = [&](const QRect& box, StockDetailModel::Part part, Qt::Alignment alignment) {
        const QuotePanelFormat::Text text = model->text(index.row(), part);
        painter->setPen(text.color.resolve());
        painter->drawText(box, int(alignment | Qt::AlignVCenter), text.text);
    };
    draw(time, StockDetailModel::Time, Qt::AlignLeft);
    draw(price, StockDetailModel::Price, Qt::AlignRight);
    draw(quantity, StockDetailModel::Quantity, Qt::AlignRight);
    painter->restore();
}

QSize StockDetailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kRowHeight);
}
