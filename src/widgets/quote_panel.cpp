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

QuotePanel::QuotePanel(const QuotePanelSource& source, QWidget* parent) : QWidget(parent), m_source(source)
{
    setObjectName(QStringLiteral("quote_panel"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(12, 8, 12, 8);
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
    m_delay->setContentsMargins(4, 0, 4, 0);
    ThemeRole::set(m_delay, ThemeRole::box);
    ThemeRole::setText(m_delay, ControlColors::accent());
    ThemeRole::setBorder(m_delay, ControlColors::accent());
    m_currency = QuotePanelText::label(this, QStringLiteral("quote_head_currency"), Qt::AlignRight | Qt::AlignVCenter);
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
    column->addWidget(m_details, 1);
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

bool QuotePanel::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The panel's height, or what the rest of its column needs (a line that wrapped, the delay
    // badge), changed.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        fitBook();
    return handled;
}

void QuotePanel::fitBook()
{
    // What the column needs without the book: the head, the quote fields and the tick list's least.
    const int others = layout()->minimumSize().height() - m_book->minimumHeight();
    const int book = qBound(m_book->heightFor(1), height() - others, int(OBStockGearMarket::kHeight));
    if (book != m_book->height() || book != m_book->minimumHeight())
        m_book->setFixedHeight(book);
}

void QuotePanel::refresh()
{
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
    const StockInfo* stock = m_source.panelStock();
    m_details->setRows(m_source.panelDetails(), m_source.panelDetailsAdded(), stock ? stock->quote().preClosePrice : 0,
                       QuotePanelFormat::decimals(stock));
}

void QuotePanel::restyle()
{
    m_delay->setText(Translator::tr(QStringLiteral("延时")));
    m_details->restyle();
    refresh();
}
