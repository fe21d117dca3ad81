/*
 * Builds the head as two stacked rows and decides from the width at hand whether the price, change
 * and percent stay beside the name or drop to the second row. The three figures share one
 * container widget, so switching rows moves a single item between the two layouts. Both a resize
 * and a layout request end in arrange(), which compares the head's width with what the labels'
 * current texts need.
 */
#include "pages/trade/trade_chart_head_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/quote_panel_text.h"

namespace {
namespace trade_chart_head_view {

constexpr int kMargin = 10;
constexpr int kSpacing = 10;

// The box has no parent yet; the column layout takes it over in addLayout.
QHBoxLayout* row(int indent)
{
    auto* box = new QHBoxLayout;
    box->setContentsMargins(indent, 0, 0, 0);
    box->setSpacing(kSpacing);
    return box;
}

// A label of the head that asks its row for no width of its own: the head, not the label,
// decides where it goes.
QLabel* label(QWidget* parent, const QString& name, int pixelSize, QFont::Weight weight)
{
    QLabel* l = QuotePanelText::label(parent, name, Qt::AlignLeft | Qt::AlignVCenter, pixelSize);
    if (weight != QFont::Normal) {
        QFont font = l->font();
        font.setWeight(weight);
        l->setFont(font);
    }
    // An explicit minimum above 0 replaces the label's own minimum size hint in the layout, so a
    // long text cannot force the panel wider.
    l->setMinimumWidth(1);
    return l;
}

}  // namespace trade_chart_head_view
}  // namespace

TradeChartHeadView::TradeChartHeadView(QWidget* accent, QWidget* parent) : QWidget(parent), m_accent(accent)
{
    setObjectName(QStringLiteral("trade_chart_head"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(trade_chart_head_view::kMargin, 0, trade_chart_head_view::kMargin, 0);
    column->setSpacing(0);
    // The accent's width is read once here, so it must be set before the head is built. With a bar
    // 4 wide the indent is 4 + 10 = 14, which is where the code starts.
    m_first = trade_chart_head_view::row(0);
    // The figures' row starts under the code.
    m_second = trade_chart_head_view::row(accent->width() + trade_chart_head_view::kSpacing);
    column->addLayout(m_first);
    column->addLayout(m_second);

    // The head owns the bar from here on; oneRowWidth() keeps reading its width.
    accent->setParent(this);
    m_code = trade_chart_head_view::label(this, QStringLiteral("trade_head_code"), 14, QFont::Normal);
    m_name = trade_chart_head_view::label(this, QStringLiteral("trade_head_name"), 16, QFont::DemiBold);
    m_figures = new QWidget(this);
    m_figures->setObjectName(QStringLiteral("trade_head_figures"));
    auto* figures = new QHBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(trade_chart_head_view::kSpacing);
    m_price = trade_chart_head_view::label(m_figures, QStringLiteral("trade_head_price"), 16, QFont::Bold);
    m_change = trade_chart_head_view::label(m_figures, QStringLiteral("trade_head_change"), 14, QFont::Bold);
    m_percent = trade_chart_head_view::label(m_figures, QStringLiteral("trade_head_percent"), 14, QFont::Bold);
    for (QLabel* figure : {m_price, m_change, m_percent})
        figures->addWidget(figure);

    m_first->addWidget(accent, 0, Qt::AlignVCenter);
    m_first->addWidget(m_code);
    m_first->addWidget(m_name);
    m_first->addWidget(m_figures);
    // The stretch stays the last item of each row and keeps the widgets packed to the left.
    m_first->addStretch(1);
    m_second->addStretch(1);
    setFixedHeight(kRowHeight);
}

TradeChartHeadView::~TradeChartHeadView() = default;

int TradeChartHeadView::oneRowWidth() const
{
    // Size hints are summed, since the labels' minimum width of 1 says nothing about their texts.
    // With a bar of 4 and texts adding up to 270, the need is 20 + 4 + 5 * 10 + 270 = 344. The sum
    // is the same in either arrangement.
    int width = 2 * trade_chart_head_view::kMargin + m_accent->width();
    for (const QLabel* label : {m_code, m_name, m_price, m_change, m_percent})
        width += trade_chart_head_view::kSpacing + label->sizeHint().width();
    return width;
}

void TradeChartHeadView::arrange()
{
    const bool two = width() < oneRowWidth();
    // Moving the figures and changing the height cause further layout events; they find the state
    // unchanged and stop here.
    if (two == m_twoRows)
        return;
    m_twoRows = two;
    (two ? m_first : m_second)->removeWidget(m_figures);
    if (two)
        m_second->insertWidget(0, m_figures);
    else
        m_first->insertWidget(m_first->count() - 1, m_figures);
    setFixedHeight(two ? kTwoRowsHeight : kRowHeight);
}

bool TradeChartHeadView::event(QEvent* event)
{
    // A label's new text (a live price, another stock) asks for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

void TradeChartHeadView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}
