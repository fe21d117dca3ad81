/*
 * The order book is a column with the asks above the bids and the two price limits at the foot.
 * showStock() keeps the stock and its number of decimals and fills the rows from TradeSharesRows;
 * later changes of language or theme rewrite the words and the limit line from those kept values.
 * A resize sets the heights of rows, gaps and limit line from one common share, so that they
 * shrink together. A tap on a row is caught by an event filter on its box and hands the price to
 * the callback as the text on show.
 */
#include "pages/trade/trade_new/view/trade_shares_view.h"

#include <QEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "pages/trade/trade_new/manager/trade_shares_rows.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/low_window.h"
#include "widgets/theme_role.h"

#include <algorithm>
#include <cmath>

namespace {
namespace trade_shares_view {
// Each divider is 1 pixel high, so their count is also their height in the sum below; divider()
// must keep that height.
constexpr int kDividers = 2;

// The book's height with every size at its most (or its least) height.
constexpr int heightAt(int ElasticSize::*end)
{
    int gaps = 0;
    for (const ElasticSize& gap : ElasticSizes::kBookGaps)
        gaps += gap.*end;
    return gaps + kDividers + ElasticSizes::kBookLimits.*end + 2 * TradeSharesRows::kLevels * ElasticSizes::kBookLevel.*end;
}

constexpr int kFullHeight = heightAt(&ElasticSize::most);
constexpr int kLeastHeight = heightAt(&ElasticSize::least);

// `size` brought down from its most towards its least height by the share `lower` (0 keeps it,
// 1 gives the least).
int between(ElasticSize size, double lower)
{
    // The loss is rounded, not the result: a size from 20 to 30 at a share of 0.25 loses 2.5,
    // which rounds to 3 and gives 27.
    return size.most - int(std::lround((size.most - size.least) * lower));
}
constexpr int kSide = 20;

ColorRef toneColor(TradeSharesLevel::Tone tone)
{
    switch (tone) {
    case TradeSharesLevel::Tone::Up:
        return TradeColorTool::upColor();
    case TradeSharesLevel::Tone::Down:
        return TradeColorTool::downColor();
    case TradeSharesLevel::Tone::Neutral:
        return TradeColorTool::fieldColor();
    }
    // Reached only by a value outside the enumeration; it gives the function a result on that path
    // too.
    return TradeColorTool::fieldColor();
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(1);
    ThemeRole::setBackground(line, TradeColorTool::topBgColor());
    return line;
}
}  // namespace trade_shares_view
}  // namespace

TradeSharesView::TradeSharesView(const QString& name, int width, std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(name);
    setFixedWidth(width);
    // Index 0 is level 1 on both sides. The rows are only made here; their order on the screen
    // comes from the order in which the column takes them.
    for (int i = 0; i < TradeSharesRows::kLevels; ++i) {
        m_asks.append(makeRow(name + QStringLiteral("_ask_%1").arg(i + 1)));
        m_bids.append(makeRow(name + QStringLiteral("_bid_%1").arg(i + 1)));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The column owns the spacers once they are added; m_gaps keeps the pointers so that
    // resizeEvent() can change their heights. The four places below need four entries in
    // kBookGaps, in this order.
    for (const ElasticSize& gap : ElasticSizes::kBookGaps)
        m_gaps.append(new QSpacerItem(0, gap.most, QSizePolicy::Minimum, QSizePolicy::Fixed));
    column->addSpacerItem(m_gaps[0]);
    // Built from the top down: level 5 of the asks first, so that level 1 sits next to the bids.
    for (int i = TradeSharesRows::kLevels - 1; i >= 0; --i)
        column->addWidget(m_asks[i].box);
    column->addSpacerItem(m_gaps[1]);
    column->addWidget(trade_shares_view::divider(this));
    column->addSpacerItem(m_gaps[2]);
    for (const Row& row : m_bids)
        column->addWidget(row.box);
    column->addSpacerItem(m_gaps[3]);
    column->addWidget(trade_shares_view::divider(this));

    auto* limits = new QWidget(this);
    m_limits = limits;
    limits->setFixedHeight(ElasticSizes::kBookLimits.most);
    auto* limitRow = new QHBoxLayout(limits);
    limitRow->setContentsMargins(trade_shares_view::kSide, 0, 0, 0);
    limitRow->setSpacing(0);
    m_upLimit = new QLabel(limits);
    m_upLimit->setObjectName(name + QStringLiteral("_limit_up"));
    m_downLimit = new QLabel(limits);
    m_downLimit->setObjectName(name + QStringLiteral("_limit_down"));
    for (QLabel* limit : {m_upLimit, m_downLimit})
        limit->setFont(ControlPaint::font(this, 12));
    limitRow->addWidget(m_upLimit, 1);
    limitRow->addWidget(m_downLimit, 1);
    column->addWidget(limits);
    // Takes the room beyond the full height, so that in a tall window the rows stay together at
    // the top.
    column->addStretch();

    // The level names are words; the limit line carries the theme's colours in its markup.
    new ControlWatch(this, [this] {
        // Only the level names are renewed in the rows, as prices and quantities read the same in
        // every language.
        for (bool ask : {true, false}) {
            const QList<Row>& rows = ask ? m_asks : m_bids;
            for (int i = 0; i < rows.size(); ++i)
                rows[i].label->setText(TradeSharesRows::level(m_stock, ask, i, m_digitInt).label);
        }
        showLimits();
    });
    // Gives the rows their first texts, cursors and colours, with no stock yet and two decimals.
    showStock(nullptr, 2);
}

TradeSharesView::~TradeSharesView() = default;

// The rows have fixed heights, so the hint QWidget takes from its layout would be the present
// height of the book. A parent layout could then never make it lower, and resizeEvent() would have
// nothing to shrink.
QSize TradeSharesView::minimumSizeHint() const
{
    // Every level of both sides, at its least height.
    return {width(), trade_shares_view::kLeastHeight};
}

void TradeSharesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The levels keep their 30 pixels while the column holds them; in a lower one (the trade
    // screen on a window 667 pixels high) the gaps, the limit line and the levels all grow lower
    // alike, down to what their text needs. No level goes: the book shows five a side.
    const double lower = std::clamp(double(trade_shares_view::kFullHeight - height())
                                        / (trade_shares_view::kFullHeight - trade_shares_view::kLeastHeight),
                                    0.0, 1.0);
    const int row = trade_shares_view::between(ElasticSizes::kBookLevel, lower);
    for (QList<Row>* rows : {&m_asks, &m_bids}) {
        for (Row& r : *rows) {
            // Setting a fixed height asks for a new layout, so a row that already has the right
            // height is left alone. The minimum is checked as well, because the actual height may
            // match before the fixed one does.
            if (r.box->height() != row || r.box->minimumHeight() != row)
                r.box->setFixedHeight(row);
        }
    }
    bool changed = false;
    for (int i = 0; i < m_gaps.size(); ++i) {
        const int gap = trade_shares_view::between(ElasticSizes::kBookGaps[i], lower);
        // The spacer's size hint holds the gap set last, so no separate record of it is needed.
        if (m_gaps[i]->sizeHint().height() != gap) {
            m_gaps[i]->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
            changed = true;
        }
    }
    m_limits->setFixedHeight(trade_shares_view::between(ElasticSizes::kBookLimits, lower));
    // A spacer does not tell its layout that its size has changed; without this call the column
    // would go on using the old gaps.
    if (changed)
        layout()->invalidate();
}

// The box belongs to the view but is not yet in the column; the constructor places it. The filter
// sits on the box alone, because plain labels ignore mouse events and these go on to their parent.
// The stretches 1, 2 and 2 give the price and the quantity twice the width of the name.
TradeSharesView::Row TradeSharesView::makeRow(const QString& name)
{
    Row row;
    row.box = new QWidget(this);
    row.box->setObjectName(name);
    row.box->setFixedHeight(ElasticSizes::kBookLevel.most);
    row.box->installEventFilter(this);
    auto* layout = new QHBoxLayout(row.box);
    layout->setContentsMargins(trade_shares_view::kSide, 0, trade_shares_view::kSide, 0);
    layout->setSpacing(0);
    row.label = new QLabel(row.box);
    row.price = new QLabel(row.box);
    row.price->setObjectName(name + QStringLiteral("_price"));
    row.price->setAlignment(Qt::AlignCenter);
    row.qty = new QLabel(row.box);
    row.qty->setObjectName(name + QStringLiteral("_qty"));
    row.qty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {row.label, row.price, row.qty})
        l->setFont(ControlPaint::font(this, 13));
    ThemeRole::setText(row.label, TradeColorTool::leftTextColor());
    ThemeRole::setText(row.qty, TradeColorTool::fieldColor());
    layout->addWidget(row.label, 1);
    layout->addWidget(row.price, 2);
    layout->addWidget(row.qty, 2);
    return row;
}

// The stock is kept as a plain pointer and read again when the language or theme changes, so it
// must stay alive until another one, or null, is shown. New quotes of the same stock reach the
// rows only through another call.
void TradeSharesView::showStock(const StockInfo* stock, int digitInt)
{
    m_stock = stock;
    m_digitInt = digitInt;
    for (bool ask : {true, false}) {
        QList<Row>& rows = ask ? m_asks : m_bids;
        for (int i = 0; i < rows.size(); ++i) {
            Row& row = rows[i];
            const TradeSharesLevel level = TradeSharesRows::level(m_stock, ask, i, m_digitInt);
            // Kept for eventFilter(), so that a tap follows the same answer as the hand cursor set
            // below.
            row.tappable = level.tappable;
            row.label->setText(level.label);
            row.price->setText(level.priceText);
            row.qty->setText(level.qtyText);
            row.box->setCursor(level.tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
            ThemeRole::setText(row.price, trade_shares_view::toneColor(level.tone));
        }
    }
    showLimits();
}

// The colours are written into the markup as fixed values, so the line has to be built again after
// a theme switch; a theme role on the label could not reach them. Without a stock both prices
// count as 0.
void TradeSharesView::showLimits()
{
    const QColor label = TradeColorTool::leftTextColor().resolve();
    const double up = m_stock ? m_stock->quote().limitUpPrice : 0;
    const double down = m_stock ? m_stock->quote().limitDownPrice : 0;
    const auto limitText = [&](const QString& key, double price, const QColor& colour) {
        // All four values go in with a single arg() call, so a per cent sign in a translated
        // caption is not taken for a place marker.
        return QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
            .arg(label.name(), Translator::tr(key).toHtmlEscaped(), colour.name(), TradeSharesRows::showPrice(price, m_digitInt));
    };
    m_upLimit->setText(limitText(QStringLiteral("涨停: "), up, TradeColorTool::upColor().resolve()));
    // The lower limit uses sellColor(), a different green from the downColor() of the levels.
    m_downLimit->setText(limitText(QStringLiteral("跌停: "), down, TradeColorTool::sellColor().resolve()));
}

bool TradeSharesView::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, as other kinds of events come through here too.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const QList<Row>* side : {&m_asks, &m_bids}) {
            for (const Row& row : *side) {
                if (row.box == watched) {
                    // A missing level or a price of 0 is no price to hand over.
                    if (row.tappable && m_onTap)
                        m_onTap(row.price->text());
                    // A left release on a row ends here even when the row has no price to give, so
                    // it does not reach the widgets behind.
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
