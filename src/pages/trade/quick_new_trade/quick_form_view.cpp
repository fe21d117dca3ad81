/*
 * Builds one side of the quick order as a form on the left and a five-level order book on the
 * right, and passes what the user does on to QuickFormLogic. Edits, steps, part buttons and book
 * prices go to the logic, and refresh writes the logic's form state back into the widgets. Wording
 * and the colours that do not depend on that state are set in restyle. The keyboard path runs
 * through eventFilter, which leads Tab along m_chain from the search field to the order.
 */
#include "pages/trade/quick_new_trade/quick_form_view.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/control_colors.h"
#include "common/stock_search.h"
#include "pages/trade/quick_new_trade/quick_form_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {
constexpr int kFormWidth = 325;
constexpr int kBookWidth = 272;
constexpr int kLabelWidth = 80;
constexpr int kRowGap = 14;
// Price levels on each side of the book; row indexes below this are asks and the rest, up to twice
// this, are bids.
constexpr int kLevels = 5;

QLabel* label(QWidget* parent, const QString& name, int pixelSize = 14)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(ControlPaint::font(parent, pixelSize));
    return l;
}

QString fieldSheet(const QColor& text, const QColor& border)
{
    return QStringLiteral("QLineEdit{color:%1;background:transparent;border:1px solid %2;border-radius:2px;padding:0 4px;}")
        .arg(text.name(QColor::HexArgb), border.name(QColor::HexArgb));
}

QString flatSheet(const QColor& text, const QColor& border)
{
    return QStringLiteral("QPushButton{color:%1;background:transparent;border:1px solid %2;border-radius:2px;}")
        .arg(text.name(QColor::HexArgb), border.name(QColor::HexArgb));
}

// Zero or less counts as no price. The click handler of the book prices compares with this same
// "--", so the two must change together.
QString priceText(double price, int digits)
{
    return price > 0 ? QString::number(price, 'f', digits) : QStringLiteral("--");
}
}  // namespace

// The side is asked of the logic once and kept in m_buy; it then decides the object name, the
// placeholders, and the order button's text and colour. isBuy is pure virtual in the base, so the
// logic must be fully constructed before it is passed in.
QuickFormView::QuickFormView(QuickFormLogic* logic, QWidget* parent)
    : QWidget(parent), m_logic(logic), m_buy(logic->isBuy())
{
    setObjectName(m_buy ? QStringLiteral("quick_buy_form") : QStringLiteral("quick_sell_form"));
    // A click on an empty part of the form takes the focus out of the field being edited, while
    // the form itself stays out of the Tab order.
    setFocusPolicy(Qt::ClickFocus);

    auto* form = new QWidget(this);
    form->setFixedWidth(kFormWidth);
    auto* rows = new QVBoxLayout(form);
    rows->setContentsMargins(2, 0, 10, 0);
    rows->setSpacing(kRowGap);

    m_warn = label(form, QStringLiteral("quick_warn"), 12);
    m_warn->setWordWrap(true);
    rows->addWidget(m_warn);

    // Puts a caption before a field and records the caption in m_labels. restyle gives the
    // captions their texts by index, so the order of the calls to this lambda must match its key
    // list.
    const auto labelled = [this, form](const QString& name, QWidget* field) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        auto* l = label(form, name + QStringLiteral("_label"));
        m_labels.append(l);
        row->addWidget(l);
        row->addWidget(field);
        row->addStretch();
        return row;
    };
    m_account = label(form, QStringLiteral("quick_account"));
    m_account->setFixedSize(200, 28);
    rows->addLayout(labelled(QStringLiteral("quick_account"), m_account));

    m_search = new QLineEdit(form);
    m_search->setObjectName(QStringLiteral("quick_search"));
    m_search->setFixedSize(200, 26);
    // textEdited fires for the user's typing but not for setText, so refresh can write to the
    // field without coming back here as an edit. The price and quantity fields rely on the same
    // rule.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_logic->codeAndNameChange(text);
        m_logic->setSearchList(searchStocks(text));
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { chooseFirstSuggestion(); });
    rows->addLayout(labelled(QStringLiteral("quick_search"), m_search));

    m_priceKind = label(form, QStringLiteral("quick_price_kind"));
    m_priceKind->setFixedSize(200, 26);
    rows->addLayout(labelled(QStringLiteral("quick_price_kind"), m_priceKind));

    m_price = new QLineEdit(form);
    m_price->setObjectName(QStringLiteral("quick_price"));
    connect(m_price, &QLineEdit::textEdited, this, [this](const QString& text) { m_logic->priceChange(text); });
    auto* priceRow = labelled(QStringLiteral("quick_price"),
                              stepperRow(m_price, QStringLiteral("quick_price"),
                                         [this](bool up) { m_logic->pricePlusOrReduce(up); }));
    m_currency = label(form, QStringLiteral("quick_currency"));
    // The row holds the caption at 0, the field at 1 and a stretch at 2. The label goes in at 2
    // and the gap then also at 2, which gives caption, field, gap, currency, stretch.
    priceRow->insertWidget(2, m_currency);
    priceRow->insertSpacing(2, 10);
    rows->addLayout(priceRow);

    m_number = new QLineEdit(form);
    m_number->setObjectName(QStringLiteral("quick_number"));
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString& text) { m_logic->numberChange(text); });
    rows->addLayout(labelled(QStringLiteral("quick_number"),
                             stepperRow(m_number, QStringLiteral("quick_number"),
                                        [this](bool up) { m_logic->numberPlusOrReduce(up); })));

    m_count = label(form, QStringLiteral("quick_count"), 12);
    // Forced to rich text because the count line may carry the coloured spans made by amber; plain
    // text put into it must be escaped by whoever builds it.
    m_count->setTextFormat(Qt::RichText);
    auto* countRow = new QHBoxLayout;
    countRow->addSpacing(kLabelWidth + 20);
    countRow->addWidget(m_count, 1);
    rows->addLayout(countRow);

    auto* parts = new QHBoxLayout;
    parts->setSpacing(8);
    parts->setContentsMargins(kLabelWidth, 1, 0, 0);
    const char* partNames[] = {"quick_part_all", "quick_part_half", "quick_part_third", "quick_part_quarter"};
    // The index is the meaning of the button for the logic: 0 all, 1 half, 2 a third, 3 a quarter.
    // refresh compares the same index with partIndex to mark the chosen one.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(form);
        b->setObjectName(QString::fromLatin1(partNames[i]));
        b->setFixedSize(48, 24);
        b->setFont(ControlPaint::font(form, 12));
        connect(b, &QPushButton::clicked, this, [this, i] { m_logic->switchPartIndex(i); });
        m_parts.append(b);
        parts->addWidget(b);
    }
    parts->addStretch();
    rows->addLayout(parts);

    m_figures = label(form, QStringLiteral("quick_figures"), 12);
    m_figures->setFixedHeight(25);
    m_figures->setContentsMargins(18, 0, 0, 0);
    rows->addWidget(m_figures);
    rows->addStretch();

    m_order = new QPushButton(form);
    m_order->setObjectName(QStringLiteral("quick_order_button"));
    m_order->setFixedSize(160, 26);
    connect(m_order, &QPushButton::clicked, this, [this] { m_logic->placeOrder(); });
    auto* orderRow = new QHBoxLayout;
    orderRow->addStretch();
    orderRow->addWidget(m_order);
    orderRow->addStretch();
    rows->addLayout(orderRow);
    rows->addSpacing(20);

    // The order book: five asks over five bids, then the price limits. A tap on a price hands it
    // to the price field.
    m_book = new QWidget(this);
    m_book->setObjectName(QStringLiteral("quick_book"));
    m_book->setFixedWidth(kBookWidth);
    auto* book = new QGridLayout(m_book);
    book->setContentsMargins(16, 0, 16, 0);
    book->setVerticalSpacing(4);
    for (int i = 0; i < 2 * kLevels; ++i) {
        auto* name = label(m_book, QStringLiteral("quick_book_name_%1").arg(i), 12);
        auto* price = new QPushButton(m_book);
        price->setObjectName(QStringLiteral("quick_book_price_%1").arg(i));
        price->setFlat(true);
        price->setFont(ControlPaint::font(m_book, 12));
        price->setCursor(Qt::PointingHandCursor);
        // The price is taken from the button's own text, so the field receives exactly the digits
        // shown. A level without a price shows "--" and is ignored.
        connect(price, &QPushButton::clicked, this, [this, price] {
            if (price->text() != QLatin1String("--"))
                m_logic->priceChange(price->text());
        });
        auto* qty = label(m_book, QStringLiteral("quick_book_qty_%1").arg(i), 12);
        qty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With five levels, index 4 is grid row 4 and index 5 is grid row 6; row 5 stays empty and
        // gets its height below.
        const int row = i < kLevels ? i : i + 1;  // a gap between asks and bids
        book->addWidget(name, row, 0);
        book->addWidget(price, row, 1);
        book->addWidget(qty, row, 2);
        m_bookNames.append(name);
        m_bookPrices.append(price);
        m_bookQtys.append(qty);
    }
    book->setRowMinimumHeight(kLevels, 8);
    m_limits = label(m_book, QStringLiteral("quick_book_limits"), 12);
    // The last bid sits in row 10, so the limits go to row 12 across all three columns, and row 13
    // takes the spare height to keep the book at the top.
    book->addWidget(m_limits, 2 * kLevels + 2, 0, 1, 3);
    book->setRowStretch(2 * kLevels + 3, 1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(form);
    row->addSpacing(1);  // the line between form and book, painted
    row->addWidget(m_book);

    // The order of this list is the Tab order: search, price, quantity, then the four part
    // buttons. eventFilter treats the last entry as the step that places the order.
    m_chain = {m_search, m_price, m_number};
    for (QPushButton* b : m_parts)
        m_chain.append(b);
    for (QWidget* w : m_chain)
        w->installEventFilter(this);
    // Enter places the order from these two fields. The focus then moves to the form, so a further
    // Enter does not reach the field again.
    for (QLineEdit* f : {m_price, m_number})
        connect(f, &QLineEdit::returnPressed, this, [this] {
            m_logic->placeOrder();
            setFocus();
        });

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

QuickFormView::~QuickFormView() = default;

// Handles the keys of the widgets in m_chain before they see them. Returning true ends the event
// here; anything not handled goes on to the widget as usual.
bool QuickFormView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // A held Tab is swallowed; otherwise its repeats would run through the whole chain and place
    // the order at the end of it.
    if (key->isAutoRepeat() && key->key() == Qt::Key_Tab)
        return true;
    const int at = int(m_chain.indexOf(static_cast<QWidget*>(watched)));
    // Shift+Tab arrives as Key_Backtab in Qt, so it is not caught here and moves the focus in the
    // ordinary way.
    if (key->key() == Qt::Key_Tab && at >= 0) {
        if (at == m_chain.size() - 1) {
            m_logic->placeOrder();
            setFocus();
            return true;
        }
        QWidget* next = m_chain[at + 1];
        next->setFocus(Qt::TabFocusReason);
        // Reaching a part button by Tab also chooses it: Tab in the quantity field focuses the
        // first button and calls switchPartIndex(0), the whole amount. For a text field the index
        // is -1 and nothing is chosen.
        const int part = int(m_parts.indexOf(static_cast<QPushButton*>(next)));
        if (part >= 0)
            m_logic->switchPartIndex(part);
        return true;
    }
    // The arrow keys do the same as the plus and minus buttons beside the field that has the
    // focus.
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && (watched == m_price || watched == m_number)) {
        const bool up = key->key() == Qt::Key_Up;
        if (watched == m_number)
            m_logic->numberPlusOrReduce(up);
        else
            m_logic->pricePlusOrReduce(up);
        return true;
    }
    // Enter on a part button places the order instead of pressing the button, since the event is
    // consumed here. Space still reaches the button and clicks it.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_parts.contains(static_cast<QPushButton*>(watched))) {
        m_logic->placeOrder();
        setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Wraps a field between a minus and a plus button and returns the box. Both buttons go into
// m_steppers for restyle, and each connection keeps its own copy of step because it is called long
// after this function has returned.
QWidget* QuickFormView::stepperRow(QLineEdit* field, const QString& name, std::function<void(bool)> step)
{
    auto* box = new QWidget(field->parentWidget());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto button = [&](bool up) {
        auto* b = new QPushButton(up ? QStringLiteral("+") : QStringLiteral("-"), box);
        b->setObjectName(name + (up ? QStringLiteral("_plus") : QStringLiteral("_minus")));
        b->setFixedSize(26, 26);
        // Without focus of their own the buttons leave it in the field, so the user can go on
        // typing or using the arrow keys after a click.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [step, up] { step(up); });
        m_steppers.append(b);
        return b;
    };
    field->setFixedHeight(26);
    field->setAlignment(Qt::AlignCenter);
    row->addWidget(button(false));
    row->addWidget(field, 1);
    row->addWidget(button(true));
    // The two buttons take 26 pixels each, which leaves 108 of the 160 for the field.
    box->setFixedWidth(160);
    return box;
}

// Enter in the search field takes the first suggestion; with an empty list no stock is chosen. The
// focus leaves the field in both cases.
void QuickFormView::chooseFirstSuggestion()
{
    const QList<StockRef>& list = m_logic->form().searchList;
    if (!list.isEmpty())
        m_logic->getStockData(list.first()->innerCode);
    setFocus();
}

void QuickFormView::restyle()
{
    const QColor labelColor = ControlColors::tradeLabel().resolve();
    const QColor valueColor = ControlColors::tradeValue().resolve();
    const QColor border = ControlColors::detailsBorder().resolve();
    // In the order in which the constructor builds the rows: account, search, price kind, price,
    // quantity. A new row needs its key at the same position.
    const QStringList keys{QStringLiteral("交易账号"), QStringLiteral("名称/代码"), QStringLiteral("价格类型"),
                           QStringLiteral("交易价格"), QStringLiteral("交易数量")};
    int labelWidth = kLabelWidth;
    for (int i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->setText(Translator::tr(keys[i]));
        ControlPaint::setTextColor(m_labels[i], labelColor);
        // Measured after the new text is set, as the hint depends on it. A caption with a hint of
        // 90 widens the column to 96, while one of 60 leaves it at the minimum of 80.
        labelWidth = std::max(labelWidth, m_labels[i]->sizeHint().width() + 6);
    }
    // One column for every caption, as wide as the longest (English ones pass the 80 pixels).
    for (QLabel* l : m_labels)
        l->setFixedWidth(labelWidth);
    for (QLineEdit* f : {m_search, m_price, m_number}) {
        f->setFont(ControlPaint::font(this, 14));
        f->setStyleSheet(fieldSheet(valueColor, border));
    }
    m_search->setPlaceholderText(Translator::tr(QStringLiteral("名称/代码")));
    m_price->setPlaceholderText(Translator::tr(m_buy ? QStringLiteral("买入价") : QStringLiteral("卖出价")));
    m_number->setPlaceholderText(Translator::tr(m_buy ? QStringLiteral("买入量") : QStringLiteral("卖出量")));
    for (QPushButton* b : m_steppers)
        b->setStyleSheet(flatSheet(valueColor, border));
    m_priceKind->setText(QStringLiteral(" ") + Translator::tr(QStringLiteral("限价")));
    m_priceKind->setStyleSheet(QStringLiteral("QLabel{color:%1;border:1px solid %2;border-radius:2px;}")
                                   .arg(ControlColors::detailsHint().resolve().name(),
                                        ControlColors::fieldDisabled().resolve().name()));
    m_account->setStyleSheet(QStringLiteral("QLabel{color:%1;border:1px solid %2;padding-left:6px;}")
                                 .arg(valueColor.name(), ControlColors::fieldDisabled().resolve().name()));
    ControlPaint::setTextColor(m_currency, valueColor);
    ControlPaint::setTextColor(m_count, labelColor);
    ControlPaint::setTextColor(m_warn, ControlColors::accent().resolve());
    m_warn->setText(Translator::tr(QStringLiteral("该标的使用QFII通道下单，可能在交易方式和交易效率上有所不同，请您悉知")));
    const QStringList partKeys{QStringLiteral("全部"), QStringLiteral("1/2"), QStringLiteral("1/3"), QStringLiteral("1/4")};
    // Only the first text is a word that needs translating; the fractions read the same in every
    // language.
    for (int i = 0; i < m_parts.size(); ++i)
        m_parts[i]->setText(i == 0 ? Translator::tr(partKeys[i]) : partKeys[i]);
    ControlPaint::setTextColor(m_figures, ControlColors::tradePrice().resolve());
    m_order->setText(Translator::tr(m_buy ? QStringLiteral("买入") : QStringLiteral("卖出")));
    ControlPaint::dialogButton(m_order, (m_buy ? ControlColors::tradeBuy() : ControlColors::tradeSell()).resolve(),
                               ControlColors::tradeCancelText().resolve(), 14);
    for (int i = 0; i < m_bookNames.size(); ++i) {
        const bool ask = i < kLevels;
        // Asks count down and bids count up: rows 0 to 4 are asks 5 to 1, rows 5 to 9 are bids 1
        // to 5, so the two first levels meet at the gap.
        const int level = ask ? kLevels - i : i - kLevels + 1;
        m_bookNames[i]->setText(Translator::tr(ask ? QStringLiteral("卖") : QStringLiteral("买")) + QString::number(level));
        ControlPaint::setTextColor(m_bookNames[i], labelColor);
        ControlPaint::setTextColor(m_bookQtys[i], valueColor);
    }
    ControlPaint::setTextColor(m_limits, labelColor);
    // The line between form and book takes its colour in paintEvent, so it needs a repaint to
    // follow a change.
    update();
}

// Gives a translated caption exactly one ASCII colon and a blank, whether the translation ends in
// ":", in the full-width colon U+FF1A or in none: both "Max:" and "Max" become "Max: ".
QString QuickFormView::caption(const QString& key)
{
    QString text = Translator::tr(key).trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed() + QStringLiteral(": ");
}

// The text is escaped before it goes into the span, so a "<" or "&" in it is shown as written and
// not read as markup.
QString QuickFormView::amber(const QString& text)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(ControlColors::accent().resolve().name(), text.toHtmlEscaped());
}

// Brings all state-dependent widgets in line with the logic's form. The count and figures lines
// are passed in ready-made because they differ between the two sides; count is read as rich text.
void QuickFormView::refresh(const QString& count, const QString& figures)
{
    const QuickFormState& s = m_logic->form();
    m_warn->setVisible(s.isWarn);
    m_account->setText(Translator::tr(QStringLiteral("证券")) + QLatin1Char(' ') + s.accountNo);
    // Fields are written only when they differ, so the caret stays where the user typed.
    const auto put = [](QLineEdit* field, const QString& text) {
        if (field->text() != text)
            field->setText(text);
    };
    // The code is added only when the state asks for it and a stock is there; otherwise the field
    // shows the state's text alone, so typing is not altered.
    if (s.showCode && s.stockInfo)
        put(m_search, s.stockCodeText + QLatin1Char(' ') + s.stockInfo->code);
    else
        put(m_search, s.stockCodeText);
    put(m_price, s.tradePriceText);
    put(m_number, s.tradeNumText);
    m_currency->setText(s.currency);
    m_count->setText(count);
    m_figures->setText(figures);
    const QColor accent = ControlColors::accent().resolve();
    const QColor label = ControlColors::tradeLabel().resolve();
    // A partIndex outside 0 to 3 matches no button, and all four then keep the label colour.
    for (int i = 0; i < m_parts.size(); ++i)
        m_parts[i]->setStyleSheet(flatSheet(i == s.partIndex ? accent : label, i == s.partIndex ? accent : label));

    // May be null while no stock is chosen; every use below checks it, and the book then shows
    // "--" throughout.
    const StockInfo* stock = s.stockInfo.get();
    const QColor up = ControlColors::tradeBuy().resolve();
    const QColor down = ControlColors::tradeSell().resolve();
    for (int i = 0; i < m_bookPrices.size(); ++i) {
        const bool ask = i < kLevels;
        // Zero-based index into the stock's lists, one less than the level number in the caption:
        // row 0 reads ask 4, row 4 ask 0, row 5 bid 0 and row 9 bid 4.
        const int level = ask ? kLevels - 1 - i : i - kLevels;
        // Mixing a member with a temporary list makes the whole expression a temporary, which the
        // reference keeps alive until the end of this pass.
        const QList<double>& prices = ask ? (stock ? stock->askPrices : QList<double>()) : (stock ? stock->bidPrices : QList<double>());
        const QList<double>& qtys = ask ? (stock ? stock->askQtys : QList<double>()) : (stock ? stock->bidQtys : QList<double>());
        // A list shorter than five levels yields 0 for the rest, which priceText turns into "--".
        const double price = level < prices.size() ? prices[level] : 0;
        m_bookPrices[i]->setText(priceText(price, s.digitInt));
        const double preClose = stock ? stock->preClosePrice : 0;
        // Compared with the previous close: at a close of 10, a price of 10.2 takes the buy colour
        // and 9.8 the sell colour. An equal price, or a missing price or close, stays neutral.
        const QColor colour = price <= 0 || preClose <= 0 || price == preClose ? ControlColors::tradeValue().resolve()
                                                                                : (price > preClose ? up : down);
        m_bookPrices[i]->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;}")
                                           .arg(colour.name()));
        const double qty = level < qtys.size() ? qtys[level] : 0;
        m_bookQtys[i]->setText(qty > 0 ? AppTool::formatMoney(static_cast<qint64>(qty)) : QStringLiteral("--"));
    }
    m_limits->setText(stock ? priceText(stock->limitUpPrice, s.digitInt) + QStringLiteral(" / ")
                                  + priceText(stock->limitDownPrice, s.digitInt)
                            : QStringLiteral("-- / --"));
}

// Draws the separator at x = 325, in the one-pixel gap the layout leaves after the fixed-width
// form. The form's width and that gap must stay in step with this rectangle.
void QuickFormView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(kFormWidth, 0, 1, height()), ControlColors::switchSeparator().resolve());
}
