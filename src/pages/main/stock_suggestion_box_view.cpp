/*
 * Shows the search results as rows painted straight onto the viewport, with no widget per row.
 * setSuggestions replaces the list, makes the first row current and scrolls to the top. The scroll
 * bar's value is the pixel offset that painting, hit testing and moveCurrent share, so its range
 * has to follow both the list's length and the viewport's height. Mouse and keyboard choices both
 * end in chooseCurrent, which calls the callback.
 */
#include "pages/main/stock_suggestion_box_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "common/stock_search.h"
#include "pages/main/main_colors.h"
#include "pages/main/search_rules.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace stock_suggestion_box_view {

constexpr int kLead = 10;
constexpr int kCodeWidth = 60;
constexpr int kBeforeMarket = 5;
constexpr int kTrail = 16;
constexpr int kPixels = 14;

QString suggestionRules()
{
    // The selector matches the role the constructor sets on the card; if only one of the two is
    // changed, these rules no longer apply.
    const QString bar = QStringLiteral("StockSuggestionBoxView[theme~=\"role:suggestions\"] QScrollBar");
    return QStringLiteral("%1:vertical { background: %2; width: 6px; margin: 0; border: none; }\n"
                          "%1::handle:vertical { background: %3; border-radius: 3px; min-height: 24px; }\n"
                          "%1::add-line:vertical, %1::sub-line:vertical { height: 0; border: none; }\n"
                          "%1::add-page:vertical, %1::sub-page:vertical { background: none; }\n")
        .arg(bar, ControlPaint::css(MainColors::suggestionCard().resolve()), ControlPaint::css(MainColors::searchHint().resolve()));
}

}  // namespace stock_suggestion_box_view
}  // namespace

// The colours are resolved during the call, so the text has to be fetched again after a theme
// change.
QString ThemeScreenRules::suggestionRules()
{
    return stock_suggestion_box_view::suggestionRules();
}

StockSuggestionBoxView::StockSuggestionBoxView(std::function<void(const StockInfo&)> onChoose, QWidget* parent)
    : QAbstractScrollArea(parent), m_onChoose(std::move(onChoose))
{
    ListDragScroll::enable(this);
    setObjectName(QStringLiteral("main_search_suggestions"));
    ThemeRole::set(this, "suggestions");
    setFrameShape(QFrame::NoFrame);
    // The card must not take the focus: the search field keeps it and goes on receiving the keys
    // while the card is clicked.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One scroll step moves by exactly one row.
    verticalScrollBar()->setSingleStep(kRowHeight);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewport()->update(); });
    restyle();
}

void StockSuggestionBoxView::restyle()
{
    viewport()->update();
}

StockSuggestionBoxView::~StockSuggestionBoxView() = default;

void StockSuggestionBoxView::setSuggestions(QList<StockRef> suggestions)
{
    m_suggestions = std::move(suggestions);
    // The first row is current at once, so Enter can choose it without an arrow key; -1 stands for
    // an empty list.
    m_current = m_suggestions.isEmpty() ? -1 : 0;
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void StockSuggestionBoxView::updateScrollRange()
{
    // In a viewport 278 high, 20 rows need 600 pixels and give a range of 0 to 322, while 5 rows
    // need 150 and give no scrolling.
    const int content = int(m_suggestions.size()) * kRowHeight;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, content - viewport()->height()));
}

void StockSuggestionBoxView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The card changes height step by step while it unfolds, so the range is worked out again at
    // each size.
    updateScrollRange();
}

void StockSuggestionBoxView::moveCurrent(int step)
{
    if (m_suggestions.isEmpty())
        return;
    // The row stops at either end and does not wrap round.
    m_current = qBound(0, m_current + step, int(m_suggestions.size()) - 1);
    // Scrolls only as far as needed. In a viewport 278 high at offset 0, row 9 spans 270 to 300,
    // so the offset becomes 22 and the row ends at the lower edge.
    const int top = m_current * kRowHeight;
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + kRowHeight > bar->value() + viewport()->height())
        bar->setValue(top + kRowHeight - viewport()->height());
    viewport()->update();
}

bool StockSuggestionBoxView::chooseCurrent()
{
    if (m_suggestions.isEmpty())
        return false;
    // The entry is copied out first, so nothing here reads the list once the callback has started.
    // A current row of -1 falls back to row 0.
    const StockRef stock = m_suggestions[qMax(0, m_current)];
    if (m_onChoose)
        m_onChoose(*stock);
    return true;
}

int StockSuggestionBoxView::rowAt(int y) const
{
    // At offset 40 a press at y 25 is content pixel 65, which is row 2. The free space below the
    // last row gives -1.
    const int row = (y + verticalScrollBar()->value()) / kRowHeight;
    return row >= 0 && row < m_suggestions.size() ? row : -1;
}

void StockSuggestionBoxView::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(int(event->position().y()));
    if (event->button() != Qt::LeftButton || row < 0)
        return QAbstractScrollArea::mousePressEvent(event);
    // The pressed row becomes current first, because chooseCurrent takes its stock from m_current.
    m_current = row;
    chooseCurrent();
    event->accept();
}

void StockSuggestionBoxView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area = viewport()->rect();
    painter.fillRect(area, MainColors::suggestionCard().resolve());
    painter.setFont(ControlPaint::font(this, stock_suggestion_box_view::kPixels));
    if (m_suggestions.isEmpty()) {
        painter.setPen(MainColors::noResult().resolve());
        painter.drawText(area, Qt::AlignCenter, searchStocksEmptyText());
        return;
    }
    const QFontMetrics metrics = painter.fontMetrics();
    const QColor text = MainColors::text().resolve();
    const int offset = verticalScrollBar()->value();
    // At offset 40 in an area 278 high, rows 1 to 10 are drawn: row 1 starts at -10 and is cut at
    // the top, and row 10 starts at 260. A shorter list ends the loop sooner.
    const int first = offset / kRowHeight;
    const int last = qMin(int(m_suggestions.size()) - 1, (offset + area.height()) / kRowHeight);
    for (int row = first; row <= last; ++row) {
        const StockInfo& stock = *m_suggestions[row];
        const int y = row * kRowHeight - offset;
        if (row == m_current)
            painter.fillRect(QRect(0, y, area.width(), kRowHeight), MainColors::suggestionCurrent().resolve());
        painter.setPen(text);
        const QString market = SearchRules::marketName(stock.marketNo);
        const int marketWidth = metrics.horizontalAdvance(market);
        // The market label is placed from the right and the name gets what is left. In an area 300
        // wide a label of 28 starts at 256, so the name runs from 70 for 181 pixels; if nothing is
        // left, its width is 0.
        const int marketX = area.width() - stock_suggestion_box_view::kTrail - marketWidth;
        const int nameX = stock_suggestion_box_view::kLead + stock_suggestion_box_view::kCodeWidth;
        const int nameWidth = qMax(0, marketX - stock_suggestion_box_view::kBeforeMarket - nameX);
        // Each text is shortened with an ellipsis to its own column, so a long name cannot run
        // into the market label.
        const auto cell = [&](int x, int w, const QString& s) {
            painter.drawText(QRect(x, y, w, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(s, Qt::ElideRight, w));
        };
        cell(stock_suggestion_box_view::kLead, stock_suggestion_box_view::kCodeWidth, stock.code);
        cell(nameX, nameWidth, stock.name);
        cell(marketX, marketWidth, market);
    }
}
