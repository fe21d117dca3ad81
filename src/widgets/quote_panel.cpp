/*
 * Lays out the quote panel (head, quote fields, order book and tick list) and fills it from a
 * QuotePanelSource. refresh() reads the source and passes the stock's values to the parts;
 * refreshDetails() does so for the ticks alone. Resizes and layout requests lead to fitColumn(),
 * which closes the column up in steps until it fits the height. m_density holds the step in force,
 * and setDensity() and densitySaving() must agree on what each step changes.
 */
#include "widgets/quote_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "common/quote_panel_format.h"
#include "common/quote_panel_source.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_stock_detail_view.h"
#include "widgets/ob_stock_gear_market.h"
#include "widgets/ob_stock_handicap_view.h"
#include "widgets/quote_panel_text.h"
#include "widgets/theme_role.h"

namespace {
namespace quote_panel {

constexpr int kHeadSide = 12;
constexpr int kHeadPadding = 8;
constexpr int kDenseHeadPadding = 4;

}  // namespace quote_panel
}  // namespace

QuotePanel::QuotePanel(const QuotePanelSource& source, QWidget* parent) : QWidget(parent), m_source(source)
{
    setObjectName(QStringLiteral("quote_panel"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QHBoxLayout;
    // Kept because setDensity() changes the head's margins later.
    m_head = head;
    head->setContentsMargins(quote_panel::kHeadSide, quote_panel::kHeadPadding, quote_panel::kHeadSide, quote_panel::kHeadPadding);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    m_name = QuotePanelText::label(this, QStringLiteral("quote_head_name"), Qt::AlignLeft | Qt::AlignVCenter, 16);
    m_code = QuotePanelText::label(this, QStringLiteral("quote_head_code"), Qt::AlignLeft | Qt::AlignVCenter, 12);
    auto* prices = new QHBoxLayout;
    prices->setSpacing(10);
    m_price = QuotePanelText::label(this, QStringLiteral("quote_head_price"), Qt::AlignLeft | Qt::AlignBottom, 24);
    m_price->setFont(ControlPaint::font(this, 24, true));
    m_change = QuotePanelText::label(this, QStringLiteral("quote_head_change"), Qt::AlignLeft | Qt::AlignBottom);
    m_percent = QuotePanelText::label(this, QStringLiteral("quote_head_percent"), Qt::AlignLeft | Qt::AlignBottom);
    prices->addWidget(m_price, 0, Qt::AlignBottom);
    prices->addWidget(m_change, 0, Qt::AlignBottom);
    prices->addWidget(m_percent, 0, Qt::AlignBottom);
    prices->addStretch(1);
    left->addWidget(m_name);
    left->addWidget(m_code);
    left->addLayout(prices);
    head->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    m_delay = QuotePanelText::label(this, QStringLiteral("quote_head_delay"), Qt::AlignCenter, 12);
    // A pixel or two above and below its text inside the frame.
    m_delay->setContentsMargins(4, 2, 4, 2);
    ThemeRole::set(m_delay, ThemeRole::box);
    ThemeRole::setText(m_delay, ControlColors::accent());
    ThemeRole::setBorder(m_delay, ControlColors::accent());
    m_currency = QuotePanelText::label(this, QStringLiteral("quote_head_currency"), Qt::AlignRight | Qt::AlignVCenter);
    // Pushes the delay badge and the currency to the bottom of the head.
    right->addStretch(1);
    right->addWidget(m_delay, 0, Qt::AlignRight);
    right->addWidget(m_currency, 0, Qt::AlignRight);
    head->addLayout(right);
    column->addLayout(head);

    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    ThemeRole::setBackground(m_divider, ColorRef::key("COLOR_292D32_EEF1F3"));
    column->addWidget(m_divider);
    m_handicap = new OBStockHandicapView(this);
    column->addWidget(m_handicap);
    m_book = new OBStockGearMarket(this);
    column->addWidget(m_book);
    m_details = new OBStockDetailView(this);
    // The only part with a stretch factor, so spare height goes to the ticks.
    column->addWidget(m_details, 1);
    new ControlWatch(this, [this] { restyle(); });
    // Fills the panel for the first time. This reads m_source, so the source must be able to
    // answer while the panel is being constructed.
    restyle();
}

bool QuotePanel::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The panel's height, or what the rest of its column needs (a line that wrapped, the delay
    // badge), changed.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        fitColumn();
    return handled;
}

// Picks the density first, then the book's height. others() is a lambda because it is needed
// twice: setDensity() changes the minimum height in between, and the second reading must see the
// new one.
void QuotePanel::fitColumn()
{
    // What the column needs without the book: the head, the quote fields and the tick list's
    // titles and least ticks.
    const auto others = [this] { return layout()->minimumSize().height() - m_book->minimumHeight(); };
    // What it would need with the lines as drawn on a high window, and the least density that
    // fits it in.
    const int spacious = others() + m_book->leastHeight() + densitySaving(m_density);
    // The search starts from 0 each time, so the column also opens up again when there is room.
    // Adding the current saving to spacious makes the result independent of the density in force;
    // otherwise the panel could switch back and forth between two steps.
    int density = 0;
    // If spacious is 740, the height 720 and the first step saves 40, density 0 fails (740 > 720)
    // and density 1 fits (700). At kDensestColumn the loop ends whether or not the column fits.
    while (density < kDensestColumn && spacious - densitySaving(density) > height())
        ++density;
    // The book's fixed height keeps its lines' change from reaching this layout: it is fitted here.
    if (density != m_density)
        setDensity(density);
    // Closed-up lines leave the book no flexible space: what the column has over goes to the ticks.
    const int book = density > 0 ? m_book->leastHeight()
                                 : qBound(m_book->leastHeight(), height() - others(), int(OBStockGearMarket::kHeight));
    // setFixedHeight() can bring another layout request and so another call of this method;
    // skipping an unchanged height ends that cycle.
    if (book != m_book->height() || book != m_book->minimumHeight())
        m_book->setFixedHeight(book);
}

// The steps add up: 1 closes up the book, 2 the quote fields as well, 3 the head's padding too.
// Every part is set on each call, so a lower density undoes the higher steps.
void QuotePanel::setDensity(int density)
{
    m_density = density;
    m_book->setDense(density >= 1);
    m_handicap->setDense(density >= 2);
    const int padding = density >= 3 ? quote_panel::kDenseHeadPadding : quote_panel::kHeadPadding;
    m_head->setContentsMargins(quote_panel::kHeadSide, padding, quote_panel::kHeadSide, padding);
}

int QuotePanel::densitySaving(int density) const
{
    int saving = 0;
    if (density >= 1)
        saving += OBStockGearMarket::denseSaving();
    if (density >= 2)
        saving += m_handicap->denseSaving();
    // Top and bottom padding each shrink from 8 to 4, which saves 8 px.
    if (density >= 3)
        saving += 2 * (quote_panel::kHeadPadding - quote_panel::kDenseHeadPadding);
    return saving;
}

void QuotePanel::refresh()
{
    // Null when there is no stock to show; the texts then fall back to "--" or to what
    // QuotePanelFormat gives for null, and the book gets empty levels.
    const StockInfo* stock = m_source.panelStock();
    const int d = QuotePanelFormat::decimals(stock);
    const ColorRef plain = ColorRef::key("COLOR_FFFFFF_2222222");
    const ColorRef quiet = ColorRef::key("#COLOR_C5CDD8_555555");
    const QString none = QStringLiteral("--");
    QuotePanelText::show(m_name, {stock ? stock->name : none, plain});
    QuotePanelText::show(m_code, {stock ? stock->code : none, quiet});
    QuotePanelText::show(m_price, QuotePanelFormat::headPrice(stock, stock ? stock->lastPrice : 0, d));
    QuotePanelText::show(m_change, QuotePanelFormat::headPrice(stock, stock ? stock->riseNum : 0, d));
    QuotePanelText::show(m_percent, QuotePanelFormat::panelHeadPercent(stock));
    // Showing or hiding the badge can change the head's height; the layout request this causes
    // brings fitColumn() into play.
    m_delay->setVisible(m_source.panelDelayed());
    QuotePanelText::show(m_currency, {QuotePanelFormat::currency(stock), quiet});
    m_handicap->setQuote(stock, d);
    static const QList<double> none5;
    if (stock) {
        const StockInfo::Quote& q = stock->quote();
        m_book->setLevels(q.bidQtys, q.bidPrices, q.preClosePrice, d, q.askQtys, q.askPrices);
    } else {
        m_book->setLevels(none5, none5, 0, d, none5, none5);
    }
    refreshDetails();
}

void QuotePanel::refreshDetails()
{
    // Asks for the stock again rather than taking it from refresh(), so the ticks can be updated
    // on their own.
    const StockInfo* stock = m_source.panelStock();
    m_details->setRows(m_source.panelDetails(), m_source.panelDetailsAdded(), stock ? stock->quote().preClosePrice : 0,
                       QuotePanelFormat::decimals(stock));
}

void QuotePanel::restyle()
{
    // Set here and not in refresh(), which only shows or hides the badge: its text depends on the
    // language, not on the stock.
    m_delay->setText(Translator::tr(QStringLiteral("延时")));
    m_details->restyle();
    refresh();
}
