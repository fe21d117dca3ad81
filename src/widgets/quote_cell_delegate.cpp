/*
 * Paints a quote list one cell per paint() call. The stock, text, tone and alignment come from the
 * model; the row's frame goes down first, then the sweep, the text and, for some names, a badge.
 * Text layouts are kept in m_shaped under stock code and column, while m_sweeps looks after the
 * sweeps. Whoever switches the theme or replaces the rows calls reloadTheme() or forgetCells(),
 * because paint() works from the colours and layouts held here.
 */
#include "widgets/quote_cell_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "common/market_cell_format.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/quote_table_model.h"
#include "widgets/text_sweeps.h"

namespace {
namespace quote_cell_delegate {

constexpr int kFontPx = 14;
constexpr int kBadgeSize = 14;
constexpr int kBadgeGap = 5;
constexpr int kBadgeFontPx = 10;
// The pool badge is drawn in the design's fixed amber with white text in both themes.
constexpr QRgb kBadgeArgb = 0xFFF4B019;
constexpr QRgb kBadgeTextArgb = 0xFFFFFFFF;

}  // namespace quote_cell_delegate
}  // namespace

QuoteCellDelegate::QuoteCellDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_sweeps(new TextSweeps(view, this, kRememberedCells))
{
}

// The layouts go too, since shaped() does not compare fonts: the next paint lays each text out
// with the font it is given then.
void QuoteCellDelegate::reloadTheme()
{
    m_colors = OBColorConfig();
    m_shaped.clear();
}

void QuoteCellDelegate::forgetCells()
{
    m_sweeps->forget();
    m_shaped.clear();
}

void QuoteCellDelegate::useFrames(std::function<void()> request)
{
    m_sweeps->useFrames(std::move(request));
}

void QuoteCellDelegate::tickSweeps()
{
    m_sweeps->tick();
}

// The returned reference points into m_shaped and holds only until the next call, which may insert
// or clear. An entry is reused when text and width match; the font is not compared, so a cell must
// keep its font between clears.
const QuoteCellDelegate::Shaped& QuoteCellDelegate::shaped(const QString& innerCode, int column, const QString& text,
                                                           int width, const QFont& font) const
{
    const QPair<QString, int> key{innerCode, column};
    auto it = m_shaped.find(key);
    if (it != m_shaped.end() && it->width == width && it->text == text)
        return *it;
    if (it == m_shaped.end()) {
        // As many cells as the sweeps remember; past that the texts are laid out again.
        if (m_shaped.size() >= kRememberedCells)
            m_shaped.clear();
        it = m_shaped.insert(key, Shaped());
    }
    const QFontMetrics metrics(font);
    it->text = text;
    it->width = width;
    it->layout = QStaticText(metrics.elidedText(text, Qt::ElideRight, width));
    // Without this Qt would guess the format, and a text that looks like markup would be drawn as
    // rich text.
    it->layout.setTextFormat(Qt::PlainText);
    it->layout.setPerformanceHint(QStaticText::AggressiveCaching);
    it->layout.prepare(QTransform(), font);
    return *it;
}

int QuoteCellDelegate::runningSweeps() const
{
    return m_sweeps->running();
}

QSet<QString> QuoteCellDelegate::sweepingCodes() const
{
    return m_sweeps->sweepingCodes();
}

void QuoteCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const QuoteTableModel*>(index.model());
    const StockInfo* stock = model ? model->stockAt(index.row()) : nullptr;
    if (!stock)
        return;
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, stock->selected ? m_colors.COLOR_283139_EFF6FC : m_colors.COLOR_1E1F22_FFFFFF);
    const QColor border = stock->selected ? m_colors.COLOR_3D5573_CFE3EB : m_colors.COLOR_292D32_EEF1F3;
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), border);
    if (stock->selected)
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), border);

    const MarketCellFormat::Cell cell = model->cellAt(index);
    const QColor color = MarketCellFormat::colorOf(cell.tone).resolve();

    // The sweep runs inside the row's borders.
    m_sweeps->paint(painter, stock->innerCode, index.column(), cell.text, rect, rect.adjusted(0, 1, 0, -1), color,
                    cell.tone == MarketCellFormat::Tone::Up || cell.tone == MarketCellFormat::Tone::Down);

    const Qt::Alignment alignment = model->columns()[size_t(index.column())].alignment;
    QRect box = rect;
    if (alignment & Qt::AlignLeft)
        box.setLeft(rect.left() + kPadding);
    else if (alignment & Qt::AlignRight)
        box.setRight(rect.right() - kPadding);
    const QFont font = ControlPaint::resized(option.font, quote_cell_delegate::kFontPx);
    painter->setFont(font);
    painter->setPen(color);
    const QFontMetrics metrics(font);
    const bool isName = index.column() == MarketCellFormat::kName;
    const bool badge = isName && stock->tradeState == 1;
    // Both cases fill the same 98 px: a badged name gets 79, and 79 + the gap of 5 + the badge of
    // 14 = 98. A narrower column cuts the name further.
    const int width = isName ? qMin(box.width(), badge ? kNameWidthWithBadge : kNameWidth) : box.width();
    const Shaped& text = shaped(stock->innerCode, index.column(), cell.text, width, font);
    const QSizeF size = text.layout.size();
    // Placed as drawText places one line in the box: by the alignment across, centred down.
    qreal x = box.left();
    if (!isName && (alignment & Qt::AlignRight))
        x = box.left() + box.width() - size.width();
    else if (!isName && (alignment & Qt::AlignHCenter))
        x = box.left() + (box.width() - size.width()) / 2;
    // drawStaticText takes the top left corner, not the baseline. In a 37-px row with a font 17 px
    // high, y is 10 px below the top.
    const qreal y = box.top() + (box.height() - metrics.height()) / 2.0;
    painter->drawStaticText(QPointF(x, y), text.layout);
    if (badge) {
        // The badge follows the text as drawn, not the width allowed for it: a name 50 px wide
        // puts it 55 px from box.left().
        const int badgeX = box.left() + qRound(size.width()) + quote_cell_delegate::kBadgeGap;
        // In a 37-px row starting at 0 the centre is 18, so the badge starts at 18 - 7 + 1 = 12
        // and covers 12 to 25.
        paintBadge(painter, QRect(badgeX, rect.center().y() - quote_cell_delegate::kBadgeSize / 2 + 1, quote_cell_delegate::kBadgeSize, quote_cell_delegate::kBadgeSize));
    }
    painter->restore();
}

// Leaves its hint, brush, pen and font set on the painter; the restore() that follows in paint()
// undoes them.
void QuoteCellDelegate::paintBadge(QPainter* painter, const QRect& box) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(quote_cell_delegate::kBadgeArgb));
    painter->drawRoundedRect(box, 2, 2);
    painter->setFont(ControlPaint::resized(painter->font(), quote_cell_delegate::kBadgeFontPx));
    painter->setPen(QColor::fromRgba(quote_cell_delegate::kBadgeTextArgb));
    painter->drawText(box, Qt::AlignCenter, Translator::tr(QStringLiteral("池")));
}
