#include "pages/trade/trade_new/view/limit_form_view.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include "common/app_tool.h"
#include "common/controls/control_colors.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/trade_new/limit_form_logic.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "pages/trade/trade_new/view/trade_num_select.h"
#include "pages/trade/trade_new/view/trade_shares_view.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/field_disable_page.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/low_window.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace limit_form_view {
constexpr int kFormWidth = 325;
constexpr int kLabelWidth = 80;
// The QFII notice keeps 20 pixels on each side of the form column.
constexpr int kWarnWidth = kFormWidth - 40;

QWidget* slot(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    return box;
}

QString limitWarnRules()
{
    return QStringLiteral("QLabel[theme~=\"role:limitWarn\"] { border-radius: 2px; padding: 4px 6px; }\n");
}

}  // namespace limit_form_view
}  // namespace

QString ThemeScreenRules::limitWarnRules()
{
    return limit_form_view::limitWarnRules();
}

LimitFormView::LimitFormView(LimitFormLogic* logic, Host host, const QString& prefix, QWidget* parent)
    : QWidget(parent), m_logic(logic), m_host(host), m_prefix(prefix), m_buy(logic->isBuy())
{
    setObjectName(prefix + (m_buy ? QStringLiteral("_buy_form") : QStringLiteral("_sell_form")));
    m_density = new DensityFollower(this, [this](Density) { fitRows(); });
    // A click beside the controls gives the form the focus, so that its keys keep working.
    setFocusPolicy(Qt::ClickFocus);
    const bool quick = host == Host::QuickDialog;

    // The rows scroll inside the column, so that a tall row (the notice of a mainland stock, the
    // rows of an algorithmic order) keeps its height; the order button stays below them.
    m_form = new QWidget(this);
    m_form->setFixedWidth(limit_form_view::kFormWidth);
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* scroll = new QScrollArea(m_form);
    ListDragScroll::enable(scroll);
    scroll->setObjectName(prefix + QStringLiteral("_rows_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    auto* rowsBox = new QWidget(scroll);
    rowsBox->setObjectName(prefix + QStringLiteral("_rows"));
    rowsBox->setAutoFillBackground(false);
    scroll->setWidget(rowsBox);
    column->addWidget(scroll, 1);
    m_rows = new QVBoxLayout(rowsBox);
    m_rows->setContentsMargins(quick ? 2 : 0, 0, 0, 0);
    m_rows->setSpacing(quick ? 14 : ElasticSizes::kOrderRowGap.most);
    m_rowsScroll = scroll;
    m_rowsBox = rowsBox;
    if (!quick)
        rowsBox->installEventFilter(this);

    m_warn = new QLabel(m_form);
    m_warn->setObjectName(prefix + QStringLiteral("_warn"));
    m_warn->setWordWrap(true);
    m_warn->hide();
    ThemeRole::set(m_warn, "limitWarn");
    ThemeRole::setText(m_warn, TradeColorTool::countColor());
    ThemeRole::setBackground(m_warn, TradeColorTool::warnBgColor());
    auto* warnRow = new QHBoxLayout;
    warnRow->setContentsMargins(20, 0, 20, 0);
    warnRow->addWidget(m_warn);
    m_rows->addLayout(warnRow);
    if (quick) {
        m_accountSlot = limit_form_view::slot(m_form);
        m_rows->addWidget(m_accountSlot);
    } else {
        m_kindSlot = limit_form_view::slot(m_form);
        m_rows->addWidget(m_kindSlot);
    }

    SearchCodePopView::Callbacks callbacks;
    callbacks.chosen = [this](const QString& code) { m_logic->getStockData(code); };
    callbacks.suggestions = [this](const QList<StockRef>& list) { m_logic->setSearchList(list); };
    callbacks.textChanged = [this](const QString& text) { m_logic->codeAndNameChange(text); };
    m_search = new SearchCodePopView(prefix + QStringLiteral("_search"), callbacks, m_form);
    m_rows->addWidget(m_search);
    if (quick) {
        m_kindSlot = limit_form_view::slot(m_form);
        m_rows->addWidget(m_kindSlot);
    }

    auto* priceRow = new QWidget(m_form);
    auto* priceLayout = new QHBoxLayout(priceRow);
    priceLayout->setContentsMargins(0, 0, 0, 0);
    priceLayout->setSpacing(10);
    m_price = new AddSubButtonPage(
        prefix + QStringLiteral("_price"), QStringLiteral("交易价格"), m_buy ? QStringLiteral("买入价") : QStringLiteral("卖出价"),
        2, LimitFormLogic::kPriceCarriage, [this](const QString& text) { m_logic->priceChange(text); }, [this](bool up) { m_logic->pricePlusOrReduce(up); },
        160, priceRow);
    m_currency = new QLabel(priceRow);
    m_currency->setObjectName(prefix + QStringLiteral("_currency"));
    ThemeRole::setText(m_currency, TradeColorTool::fieldColor());
    priceLayout->addWidget(m_price);
    priceLayout->addWidget(m_currency);
    priceLayout->addStretch();
    m_rows->addWidget(priceRow);

    m_number = new AddSubButtonPage(
        prefix + QStringLiteral("_number"), QStringLiteral("交易数量"), m_buy ? QStringLiteral("买入量") : QStringLiteral("卖出量"),
        0, LimitFormLogic::kQuantityCarriage, [this](const QString& text) { m_logic->numberChange(text); }, [this](bool up) { m_logic->numberPlusOrReduce(up); },
        200, m_form);
    m_rows->addWidget(m_number);

    m_count = new QLabel(m_form);
    m_count->setObjectName(prefix + QStringLiteral("_count"));
    m_count->setTextFormat(Qt::RichText);
    ThemeRole::setText(m_count, TradeColorTool::leftTextColor());
    auto* countRow = new QHBoxLayout;
    countRow->addSpacing(100);
    countRow->addWidget(m_count, 1);
    m_rows->addLayout(countRow);

    m_parts = new TradeQuickNumPage(prefix + QStringLiteral("_part"), [this](int i) { m_logic->switchPartIndex(i); }, m_form);
    m_rows->addWidget(m_parts);

    m_figures = new QLabel(m_form);
    m_figures->setObjectName(prefix + QStringLiteral("_figures"));
    m_figures->setFixedHeight(LowWindow::kOrderFigures.full);
    m_figures->setContentsMargins(20, 0, 20, 0);
    ThemeRole::setText(m_figures, TradeColorTool::figureColor());
    m_rows->addStretch();
    // The margin line stays in sight above the order button when the rows scroll on a low window:
    // it is what the user reads last before pressing.
    column->addWidget(m_figures);
    column->addSpacing(5);

    m_order = new QPushButton(m_form);
    m_order->setObjectName(prefix + QStringLiteral("_order_button"));
    m_order->setFixedSize(160, 26);
    ControlPaint::dialogButton(m_order, (m_buy ? TradeColorTool::upColor() : TradeColorTool::sellColor()),
                               ControlColors::tradeCancelText(), 14);
    connect(m_order, &QPushButton::clicked, this, [this] { m_logic->placeOrder(); });
    auto* orderRow = new QHBoxLayout;
    orderRow->addStretch();
    orderRow->addWidget(m_order);
    orderRow->addStretch();
    column->addLayout(orderRow);
    m_foot = new QSpacerItem(0, LowWindow::kOrderFoot.full, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_foot);

    m_book = new TradeSharesView(prefix + QStringLiteral("_book"), quick ? 272 : 260,
                                 [this](const QString& price) { m_logic->priceChange(price); }, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_form);
    row->addSpacing(1);  // the line between form and book, painted
    row->addWidget(m_book);

    watchKeys(this, FormFocus::Form);
    watchKeys(m_search->field(), FormFocus::Code);
    watchKeys(m_price->field(), FormFocus::Price);
    watchKeys(m_number->field(), FormFocus::Num);
    const FormFocus parts[] = {FormFocus::All, FormFocus::Half, FormFocus::Third, FormFocus::Quarter};
    for (int i = 0; i < 4; ++i)
        watchKeys(m_parts->choice(i), parts[i]);
    watchKeys(m_order, FormFocus::Order);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

LimitFormView::~LimitFormView() = default;

void LimitFormView::watchKeys(QWidget* widget, FormFocus focus)
{
    m_places.insert(widget, focus);
    widget->installEventFilter(this);
}

QWidget* LimitFormView::focusWidget(FormFocus focus) const
{
    switch (focus) {
    case FormFocus::Type:
        // The selector takes the focus only while it opens; the form holds it otherwise.
        return m_kind && m_kind->focusPolicy() != Qt::NoFocus && m_host == Host::TradeScreen ? m_kind
                                                                                               : const_cast<LimitFormView*>(this);
    case FormFocus::Code:
        return m_search->field();
    case FormFocus::Price:
        return m_price->field();
    case FormFocus::Num:
        return m_number->field();
    case FormFocus::All:
    case FormFocus::Half:
    case FormFocus::Third:
    case FormFocus::Quarter:
        return m_parts->choice(int(focus) - int(FormFocus::All));
    case FormFocus::Order:
        return m_order;
    case FormFocus::Form:
        return const_cast<LimitFormView*>(this);
    case FormFocus::Trigger:
        return m_trigger;
    case FormFocus::None:
        return nullptr;
    }
    return nullptr;
}

bool LimitFormView::eventFilter(QObject* watched, QEvent* event)
{
    // A row came or went (the rows of an algorithmic order, the notice), or a row's height changed.
    if (watched == m_rowsBox && event->type() == QEvent::LayoutRequest)
        fitRows();
    if (event->type() == QEvent::KeyPress && m_places.contains(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Held keys repeat: only the first press acts.
        if (key->isAutoRepeat())
            return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const std::optional<FormFocus> next = m_logic->keyDown(m_places.value(watched), key->key());
        if (!next)
            return QWidget::eventFilter(watched, event);
        if (QWidget* target = focusWidget(*next))
            target->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LimitFormView::setOrderKind(const QString& kindKey, bool canOpen)
{
    if (kindKey == m_kindKey && canOpen == m_kindOpens && m_kind)
        return;
    m_kindKey = kindKey;
    m_kindOpens = canOpen;
    rebuildSelectors();
}

void LimitFormView::setKindTap(std::function<void(QWidget*)> onTap)
{
    m_onKindTap = std::move(onTap);
}

void LimitFormView::addRowsBelowSearch(QWidget* rows)
{
    m_extraRows = rows;
    m_rows->insertWidget(m_rows->indexOf(m_search) + 1, rows);
}

void LimitFormView::setMarketSelector(QWidget* selector)
{
    auto* row = static_cast<QHBoxLayout*>(m_price->parentWidget()->layout());
    row->insertWidget(0, selector);
    selector->hide();
}

void LimitFormView::showPriceField(bool shown)
{
    m_price->setVisible(shown);
    m_currency->setVisible(shown);
}

void LimitFormView::setTriggerField(QWidget* field)
{
    if (m_trigger)
        m_places.remove(m_trigger.data());
    m_trigger = field;
    if (field)
        watchKeys(field, FormFocus::Trigger);
}

void LimitFormView::setAccount(const QString& accountNo)
{
    if (accountNo == m_accountNo && m_account)
        return;
    m_accountNo = accountNo;
    rebuildSelectors();
}

void LimitFormView::rebuildSelectors()
{
    // The shared drop-down and read-only fields take their texts when made: a new language or
    // value makes them anew.
    const bool quick = m_host == Host::QuickDialog;
    const int labelWidth = m_labelWidth;
    m_places.remove(m_kind);
    delete m_kind;
    MyAlertButtonOptions options;
    options.fieldWidth = m_fieldWidth;
    options.textWidth = labelWidth;
    options.canClick = !quick && m_kindOpens;
    const ColorRef border = options.canClick ? TradeColorTool::borderColor() : TradeColorTool::disableBorderColor();
    if (quick) {
        m_kind = new MyAlertButtonPage({}, border, TradeColorTool::fieldColor(), TradeColorTool::hitStringColor(),
                                       Translator::tr(QStringLiteral("限价")), TradeColorTool::leftTextColor(),
                                       Translator::tr(QStringLiteral("价格类型")), options, m_kindSlot);
    } else {
        // The selector opens the order kinds only for a user with algorithmic trading.
        const auto tap = [this] {
            if (m_kindOpens && m_onKindTap)
                m_onKindTap(m_kind);
        };
        m_kind = new MyAlertButtonPage(tap, border, TradeColorTool::fieldColor(), TradeColorTool::hitStringColor(),
                                       Translator::tr(m_kindKey), TradeColorTool::leftTextColor(),
                                       Translator::tr(QStringLiteral("委托类别")), options, m_kindSlot);
        watchKeys(m_kind, FormFocus::Type);
    }
    m_kind->setObjectName(m_prefix + QStringLiteral("_kind"));
    m_kindSlot->layout()->addWidget(m_kind);
    if (quick) {
        delete m_account;
        FieldDisableOptions field;
        field.fieldWidth = m_fieldWidth;
        field.textWidth = labelWidth;
        field.borderColor = TradeColorTool::disableBorderColor();
        m_account = new FieldDisablePage(TradeColorTool::fieldColor(),
                                         Translator::tr(QStringLiteral("证券")) + QLatin1Char(' ') + m_accountNo,
                                         TradeColorTool::leftTextColor(), Translator::tr(QStringLiteral("交易账号")),
                                         field, m_accountSlot);
        m_account->setObjectName(m_prefix + QStringLiteral("_account"));
        m_accountSlot->layout()->addWidget(m_account);
    }
}

void LimitFormView::alignLabels()
{
    // One column for every caption, as wide as the longest of the language (English ones pass
    // the 80 pixels); the fields take what is left of the form's width.
    const QFontMetrics metrics(ControlPaint::font(this, 14));
    int widest = 0;
    for (const char* key : {"名称/代码", "交易价格", "交易数量", "委托类别", "交易账号", "价格类型", "起止时间", "触发条件"})
        widest = std::max(widest, metrics.horizontalAdvance(Translator::tr(QString::fromUtf8(key))));
    m_labelWidth = std::max(limit_form_view::kLabelWidth, widest + 8);
    // The rows scroll: their scroll bar, once it shows, takes its width from the right end.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_fieldWidth = std::min(200, limit_form_view::kFormWidth - 20 - m_labelWidth - 4 - scrollBar);
    m_search->setLabelWidth(m_labelWidth);
    m_price->setLabelWidth(m_labelWidth);
    m_number->setLabelWidth(m_labelWidth);
    m_search->setFieldWidth(m_fieldWidth);
    m_price->setFieldWidth(m_fieldWidth - 40);
    m_number->setFieldWidth(m_fieldWidth);
}

void LimitFormView::restyle()
{
    alignLabels();
    rebuildSelectors();
    m_warn->setFont(ControlPaint::font(this, 12));
    // The notice reads the same in both languages.
    m_warn->setText(QStringLiteral("该标的使用QFII通道下单，可能在交易方式和交易效率上有所不同，请您悉知"));
    // A wrapped label asks its layout for too little height: its lines are counted here, with
    // the style sheet's padding in place (a form not yet shown is not polished, and would count
    // its lines without it).
    m_warn->ensurePolished();
    m_warn->setFixedSize(limit_form_view::kWarnWidth, m_warn->heightForWidth(limit_form_view::kWarnWidth));
    m_currency->setFont(ControlPaint::font(this, 14));
    m_count->setFont(ControlPaint::font(this, 12));
    m_figures->setFont(ControlPaint::font(this, 12));
    m_order->setText(Translator::tr(m_buy ? QStringLiteral("买入") : QStringLiteral("卖出")));
    update();
}

QString LimitFormView::caption(const QString& key)
{
    QString text = Translator::tr(key).trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed() + QStringLiteral(": ");
}

QString LimitFormView::amber(const QString& text)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(TradeColorTool::countColor().resolve().name(), text.toHtmlEscaped());
}

QString LimitFormView::percentText(double percent)
{
    // The ratio comes as a fraction times 100 (0.3 gives 30.000000000000004): whole within a
    // rounding error counts as whole.
    const double whole = AppTool::doubleToDouble(percent, 0);
    return qFuzzyCompare(whole + 1, percent + 1) ? QString::number(qint64(whole)) : AppTool::formatMoney(percent, 2);
}

void LimitFormView::refresh(const QString& count, const QString& figures)
{
    const LimitFormState& s = m_logic->form();
    m_warn->setVisible(s.isWarn);
    m_search->setState(s.stockCodeText, s.stockInfo ? s.stockInfo->code : QString(), s.showCode && s.stockInfo);
    m_price->setDecimals(s.digitInt);
    m_price->setText(s.tradePriceText);
    m_number->setText(s.tradeNumText);
    m_currency->setText(s.currency);
    m_count->setText(count);
    m_figures->setText(figures);
    m_parts->setSelected(s.partIndex);
    m_book->showStock(s.stockInfo.get(), s.digitInt);
    if (m_host == Host::QuickDialog)
        setAccount(s.accountNo);
}

void LimitFormView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The form takes the focus when it is first shown, so that its keys work at once.
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void LimitFormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitRows();
}

void LimitFormView::fitRows()
{
    if (m_host != Host::TradeScreen)
        return;
    // The gaps lie between the rows that show; a hidden row and the closing stretch take none.
    int gaps = -1;
    for (int i = 0; i < m_rows->count(); ++i)
        gaps += m_rows->itemAt(i)->isEmpty() ? 0 : 1;
    gaps = std::max(gaps, 1);
    const int rows = m_rows->minimumSize().height() - gaps * m_rows->spacing();
    // Never lower than the rows with their least gaps: the area never hides a row below its fold.
    const int least = rows + gaps * ElasticSizes::kOrderRowGap.least;
    if (m_rowsScroll->minimumHeight() != least)
        m_rowsScroll->setMinimumHeight(least);
    const int gap = std::clamp((m_rowsScroll->height() - rows) / gaps, ElasticSizes::kOrderRowGap.least, ElasticSizes::kOrderRowGap.most);
    if (gap != m_rows->spacing())
        m_rows->setSpacing(gap);
    // A low window stands the rows of an algorithmic order closer, the quick quantities and the
    // margin line lower and the order button nearer the panel's foot.
    if (auto* extra = m_extraRows ? qobject_cast<QBoxLayout*>(m_extraRows->layout()) : nullptr) {
        const int extraGap = m_density->pick(LowWindow::kAlgoRowGap);
        if (extra->spacing() != extraGap)
            extra->setSpacing(extraGap);
    }
    const int parts = m_density->pick(LowWindow::kOrderParts);
    if (m_parts->height() != parts || m_parts->minimumHeight() != parts)
        m_parts->setFixedHeight(parts);
    const int figures = m_density->pick(LowWindow::kOrderFigures);
    if (m_figures->height() != figures || m_figures->minimumHeight() != figures) {
        m_figures->setFixedHeight(figures);
        // A label keeps the size hint it worked out last, which counts its minimum height, until
        // its text or layout changes: it would go on asking for the height it had before.
        m_figures->setIndent(m_figures->indent());
    }
    const int foot = m_density->pick(LowWindow::kOrderFoot);
    if (m_foot->sizeHint().height() != foot) {
        m_foot->changeSize(0, foot, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_form->layout()->invalidate();
    }
}

void LimitFormView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), TradeColorTool::bgColor().resolve());
    painter.fillRect(QRect(limit_form_view::kFormWidth, 0, 1, height()), TradeColorTool::topBgColor().resolve());
}
