#include "widgets/quote_cell_delegate.h"

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "common/frame_coalescer.h"
#include "pages/market/market_cell_format.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translator.h"
#include "widgets/quote_table_model.h"

namespace {

using MarketCellFormat::Tone;

constexpr int kFontPx = 14;
constexpr int kBadgeSize = 14;
constexpr int kBadgeGap = 5;
constexpr int kBadgeFontPx = 10;
// The pool badge is drawn in the design's fixed amber with white text in both themes.
constexpr QRgb kBadgeArgb = 0xFFF4B019;
constexpr QRgb kBadgeTextArgb = 0xFFFFFFFF;

QFont sizedFont(const QFont& base, int px)
{
    QFont font = base;
    font.setPixelSize(px);
    return font;
}

}  // namespace

QuoteCellDelegate::QuoteCellDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view), m_frame(new QTimer(this))
{
    m_clock.start();
    m_frame->setInterval(FrameCoalescer::kFrameMs);
    connect(m_frame, &QTimer::timeout, this, &QuoteCellDelegate::tick);
}

void QuoteCellDelegate::reloadTheme()
{
    m_colors = OBColorConfig();
}

void QuoteCellDelegate::forgetCells()
{
    m_cells.clear();
    m_running.clear();
    m_frame->stop();
}

int QuoteCellDelegate::runningSweeps() const
{
    const qint64 now = m_clock.elapsed();
    int running = 0;
    for (const auto& key : m_running)
        running += m_cells.value(key).animation.isRunning(now) ? 1 : 0;
    return running;
}

QSet<QString> QuoteCellDelegate::sweepingCodes() const
{
    const qint64 now = m_clock.elapsed();
    QSet<QString> codes;
    for (const auto& key : m_running)
        if (m_cells.value(key).animation.isRunning(now))
            codes.insert(key.first);
    return codes;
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

    // The sweep: transparent at the left edge, the rise or fall colour at the progress, clear
    // after it. Other colours keep their timing but show nothing.
    const qint64 now = m_clock.elapsed();
    const QPair<QString, int> key{stock->innerCode, index.column()};
    if (m_cells.size() >= kRememberedCells && !m_cells.contains(key)) {
        QHash<QPair<QString, int>, Sweep> running;
        for (const auto& k : std::as_const(m_running))
            running.insert(k, m_cells.value(k));
        m_cells = std::move(running);
    }
    Sweep& sweep = m_cells[key];
    const bool wasRunning = sweep.animation.isRunning(now);
    sweep.animation.show(cell.text, now);
    sweep.rect = rect;
    const double v = sweep.animation.value(now);
    if (v > 0 && (cell.tone == Tone::Up || cell.tone == Tone::Down)) {
        QLinearGradient gradient(rect.topLeft(), rect.topRight());
        gradient.setColorAt(0, Qt::transparent);
        gradient.setColorAt(v, color);
        gradient.setColorAt(qMin(1.0, v + 1e-6), Qt::transparent);
        painter->fillRect(rect.adjusted(0, 1, 0, -1), gradient);
    }
    if (!wasRunning && sweep.animation.isRunning(now)) {
        m_running.append(key);
        if (!m_frame->isActive())
            m_frame->start();
    }

    const Qt::Alignment alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    QRect box = rect;
    if (alignment & Qt::AlignLeft)
        box.setLeft(rect.left() + kPadding);
    else if (alignment & Qt::AlignRight)
        box.setRight(rect.right() - kPadding);
    const QFont font = sizedFont(option.font, kFontPx);
    painter->setFont(font);
    painter->setPen(color);
    const QFontMetrics metrics(font);
    if (index.column() == MarketCellFormat::kName) {
        const bool badge = stock->tradeState == 1;
        const int width = qMin(box.width(), badge ? kNameWidthWithBadge : kNameWidth);
        const QString name = metrics.elidedText(cell.text, Qt::ElideRight, width);
        painter->drawText(QRect(box.left(), box.top(), width, box.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        if (badge) {
            const int x = box.left() + metrics.horizontalAdvance(name) + kBadgeGap;
            paintBadge(painter, QRect(x, rect.center().y() - kBadgeSize / 2 + 1, kBadgeSize, kBadgeSize));
        }
    } else {
        painter->drawText(box, int(alignment), metrics.elidedText(cell.text, Qt::ElideRight, box.width()));
    }
    painter->restore();
}

void QuoteCellDelegate::paintBadge(QPainter* painter, const QRect& box) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(kBadgeArgb));
    painter->drawRoundedRect(box, 2, 2);
    painter->setFont(sizedFont(painter->font(), kBadgeFontPx));
    painter->setPen(QColor::fromRgba(kBadgeTextArgb));
    painter->drawText(box, Qt::AlignCenter, Translator::tr(QStringLiteral("池")));
}

void QuoteCellDelegate::tick()
{
    const qint64 now = m_clock.elapsed();
    QList<QPair<QString, int>> still;
    for (const auto& key : std::as_const(m_running)) {
        const auto it = m_cells.constFind(key);
        if (it == m_cells.constEnd())
            continue;
        // One more paint after the end clears the highlight.
        m_view->viewport()->update(it->rect);
        if (it->animation.isRunning(now))
            still.append(key);
    }
    m_running = std::move(still);
    if (m_running.isEmpty())
        m_frame->stop();
}
