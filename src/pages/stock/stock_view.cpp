/*
 * Builds the stock page's three columns and keeps them in step with the state held by its logic
 * object. Button and tab clicks go to the logic; the widgets are redrawn from the state when
 * refresh is called with the name of the part that changed. Head texts pass through two stages:
 * refreshHead stores them whole in m_nameText and m_sessionText, then fitHead measures those
 * copies and puts what fits into the labels. The watch list is the one widget that may be missing,
 * so code touching it tests for null, while the others exist once the constructor has run.
 */
#include "pages/stock/stock_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtMath>

#include "common/controls/button_switch_options.h"
#include "common/controls/control_colors.h"
#include "common/quick_order_route.h"
#include "common/quote_panel_format.h"
#include "common/stock_watch_list.h"
#include "utils/common/navigator.h"
#include "utils/translation/translator.h"
#include "widgets/button_switch_page.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_click_image_and_title_btn.h"
#include "widgets/ob_icon_button.h"
#include "widgets/optional_list_view.h"
#include "widgets/quote_panel.h"
#include "widgets/quote_panel_text.h"
#include "widgets/theme_role.h"

namespace {
namespace stock_view {

// Height of one head row; fitHead doubles it when the head breaks into two.
constexpr int kHeadHeight = 36;
// The normal gap between head items, and below it the smaller one that fitHead tries before it
// resorts to a second row.
constexpr int kHeadSpacing = 10;
constexpr int kTightHeadSpacing = 4;

// Only the thickness is fixed, at one pixel; the layout that receives the line stretches it along
// the other direction. The parent owns it.
QWidget* rule(QWidget* parent, bool vertical)
{
    auto* line = new QWidget(parent);
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    // A plain child widget lets its parent show through unless it is told to fill its own
    // background.
    line->setAutoFillBackground(true);
    ThemeRole::setBackground(line, ColorRef::key("COLOR_292D32_EEF1F3"));
    return line;
}

// Built anew from the state on each call. The item width here is the upper bound, which fitTabs
// narrows when the column is too small for all the tabs.
ButtonSwitchOptions tabOptions(const StockState& s)
{
    ButtonSwitchOptions options;
    options.labels = s.kChartType;
    options.selectedIndex = s.kChartSelectedType;
    options.itemWidth = 90;
    options.itemHeight = 28;
    options.borderWidth = 0;
    options.radius = 2;
    options.background = ColorRef::key("COLOR_1E1F22_FFFFFF");
    options.labelColor = ColorRef::key("#COLOR_C5CDD8_555555");
    options.selectedBackground = ColorRef::key("#COLOR_2A2E34_F9F0E5");
    options.selectedLabelColor = ColorRef::key("#COLOR_FCBD31_DD8A06");
    return options;
}

}  // namespace stock_view
}  // namespace

// Creates the widgets once and leaves their content to the closing refresh. That call has to stay
// last, because the refresh methods use the labels, tabs, charts and quote panel without null
// checks.
StockPage::StockPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockPage"));
    ThemeRole::set(this, ThemeRole::page);
    // A QWidget subclass without a paintEvent of its own draws a style sheet background only with
    // this attribute.
    setAttribute(Qt::WA_StyledBackground);
    const StockState& s = logic().state();

    m_columns = new QHBoxLayout(this);
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(0);

    // The chart column.
    m_chartColumn = new QWidget(this);
    m_chartColumn->setObjectName(QStringLiteral("stock_chart_column"));
    auto* chart = new QVBoxLayout(m_chartColumn);
    chart->setContentsMargins(0, 0, 0, 0);
    chart->setSpacing(0);
    // Starts as one row; fitHead later turns its direction to stack the two inner rows, so the
    // items themselves need not move between layouts.
    m_head = new QBoxLayout(QBoxLayout::LeftToRight);
    // The figures stand on the head's foot: a few pixels keep their glyphs off the line under it.
    m_head->setContentsMargins(8, 0, 8, 4);
    m_head->setSpacing(stock_view::kHeadSpacing);
    m_headFigures = new QHBoxLayout;
    m_headFigures->setSpacing(stock_view::kHeadSpacing);
    m_headTools = new QHBoxLayout;
    m_headTools->setSpacing(stock_view::kHeadSpacing);
    m_head->addLayout(m_headFigures);
    m_head->addLayout(m_headTools);
    m_leftToggle = new OBIconButton(s.showOptionalListBtn, [this] { logic().showOptionalListBtnClick(); }, m_chartColumn);
    m_leftToggle->setObjectName(QStringLiteral("stock_left_toggle"));
    m_headFigures->addWidget(m_leftToggle);
    m_code = QuotePanelText::label(m_chartColumn, QStringLiteral("stock_head_code"), Qt::AlignLeft | Qt::AlignBottom);
    m_name = QuotePanelText::label(m_chartColumn, QStringLiteral("stock_head_name"), Qt::AlignLeft | Qt::AlignBottom);
    QFont semiBold = ControlPaint::font(this, 14);
    semiBold.setWeight(QFont::DemiBold);
    m_name->setFont(semiBold);
    for (QLabel* label : {m_code, m_name})
        ThemeRole::setText(label, ColorRef::key("COLOR_FFFFFF_2222222"));
    m_price = QuotePanelText::label(m_chartColumn, QStringLiteral("stock_head_price"), Qt::AlignLeft | Qt::AlignBottom);
    m_change = QuotePanelText::label(m_chartColumn, QStringLiteral("stock_head_change"), Qt::AlignLeft | Qt::AlignBottom);
    m_percent = QuotePanelText::label(m_chartColumn, QStringLiteral("stock_head_percent"), Qt::AlignLeft | Qt::AlignBottom);
    for (QLabel* bold : {m_price, m_change, m_percent})
        bold->setFont(ControlPaint::font(this, 14, true));
    for (QLabel* label : {m_code, m_name, m_price, m_change, m_percent})
        m_headFigures->addWidget(label, 0, Qt::AlignBottom);
    // Takes the spare width to the right of the figures, so they stay packed at the left.
    m_headFigures->addStretch(1);
    // Standing first, this stretch pushes the session text and the buttons to the right end of
    // their row.
    m_headTools->addStretch(1);
    m_session = QuotePanelText::label(m_chartColumn, QStringLiteral("stock_session"), Qt::AlignRight | Qt::AlignVCenter);
    ThemeRole::setText(m_session, ColorRef::key("#COLOR_C5CDD8_555555"));
    m_headTools->addWidget(m_session);
    m_order = new OBClickImageAndTitleBtn(QStringLiteral("assets/images/btn_icon_order.png"), QSize(80, 30),
                                          Translator::tr(QStringLiteral("下单")), 6, 14, ControlColors::accent(),
                                          [this] { openQuickOrder(); }, m_chartColumn);
    m_order->setObjectName(QStringLiteral("stock_order_button"));
    m_headTools->addWidget(m_order);
    m_optional = new OBIconButton(s.isOptionalBtn, [this] { logic().isOptionalBtnClick(); }, m_chartColumn);
    m_optional->setObjectName(QStringLiteral("stock_optional_button"));
    m_fullScreen = new OBIconButton(s.fullScreenBtn, [this] { logic().fullScreenBtnClick(); }, m_chartColumn);
    m_fullScreen->setObjectName(QStringLiteral("stock_full_screen"));
    m_rightToggle = new OBIconButton(s.showStockDetailBtn, [this] { logic().showStockDetailBtnClick(); }, m_chartColumn);
    m_rightToggle->setObjectName(QStringLiteral("stock_right_toggle"));
    for (OBIconButton* button : {m_optional, m_fullScreen, m_rightToggle})
        m_headTools->addWidget(button);
    m_headBox = new QWidget(m_chartColumn);
    m_headBox->setFixedHeight(stock_view::kHeadHeight);
    // Setting the layout also makes the labels and buttons, created under m_chartColumn, children
    // of m_headBox.
    m_headBox->setLayout(m_head);
    // The head can change width while the page does not, for instance when a side panel is shown
    // or hidden, so resizeEvent alone would miss cases where the texts must be fitted again.
    m_headBox->installEventFilter(this);
    chart->addWidget(m_headBox);
    m_headLine = stock_view::rule(m_chartColumn, false);
    chart->addWidget(m_headLine);
    m_tabs = new ButtonSwitchPage(stock_view::tabOptions(s), [this](int tab) { logic().changeKChartType(tab); }, m_chartColumn);
    m_tabs->setObjectName(QStringLiteral("stock_chart_tabs"));
    chart->addWidget(m_tabs);

    m_charts = new StockChartStack(QStringLiteral("stock"), KLineChartPanes{120, 150, 0.08}, true, m_chartColumn);
    chart->addWidget(m_charts, 1);

    m_columnLine = stock_view::rule(this, true);
    m_quotePanel = new QuotePanel(logic(), this);

    // The chart column alone has a stretch factor, so it takes the width the side columns leave.
    m_columns->addWidget(m_chartColumn, 1);
    m_columns->addWidget(m_columnLine);
    m_columns->addWidget(m_quotePanel);

    new ControlWatch(this, [this] { restyle(); });
    ensureWatchList();
    refresh(QString());
}

// Makes the list at most once and returns quietly while no watch-list controller is registered.
// The constructor, showEvent and the full refresh all call it, so a controller that appears later
// is still picked up.
void StockPage::ensureWatchList()
{
    if (m_watchList || !StockWatchList::current())
        return;
    m_watchList = new OptionalListView(
        [this](const StockInfo& stock) {
            // The page's own logic hears of the click first. The controller is looked up again at
            // click time instead of being captured, since it may be a different one or gone by
            // then.
            logic().onStockClick(stock);
            if (StockWatchList* watch = StockWatchList::current())
                watch->onStockClick(stock);
        },
        this);
    m_watchList->setObjectName(QStringLiteral("stock_watch_list"));
    // The other columns are already in the layout, so index 0 is needed to put the list at the far
    // left.
    m_columns->insertWidget(0, m_watchList);
    fitWatchList();
    // The list may be made long after the last refreshButtons, so it has to take its visibility
    // from the state here.
    m_watchList->setVisible(logic().state().showOptionalListBtn.selected);
}

// Gives the list a fifth of the whole window's width, in whole pixels: a window 1504 wide gives
// 300. Does nothing until the list exists.
void StockPage::fitWatchList()
{
    if (m_watchList)
        m_watchList->setListWidth((window() ? window()->width() : width()) / 5);
}

void StockPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitWatchList();
}

// Being shown is another chance to make the list, if its controller was registered after this page
// was built.
void StockPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ensureWatchList();
}

// Redraws as little as the named part needs, so a new quote does not touch the chart. A name that
// matches no branch falls through to the full redraw at the end.
void StockPage::refresh(const QString& part)
{
    if (part == StockState::kPartQuote) {
        refreshHead();
        m_quotePanel->refresh();
        return;
    }
    if (part == StockState::kPartDetail) {
        m_quotePanel->refreshDetails();
        return;
    }
    if (part == StockState::kPartChart) {
        m_charts->showChart(logic().state());
        refreshHead();
        return;
    }
    // Tabs and chart change together, since the chosen tab decides which chart is due.
    if (part == StockState::kPartTabs) {
        refreshTabs();
        m_charts->showChart(logic().state());
        return;
    }
    if (part == StockState::kPartButtons) {
        refreshButtons();
        return;
    }
    if (part == StockState::kPartDelay) {
        m_quotePanel->refresh();
        return;
    }
    // The list is made before restyle so that refreshButtons, called from there, can already set
    // its visibility.
    ensureWatchList();
    restyle();
}

// Fills the head from the panel's stock, which may be null: code and name then read "--", and the
// formatters get the null stock with a value of 0. It ends in fitHead because new figures change
// the width left for the name.
void StockPage::refreshHead()
{
    const StockState& s = logic().state();
    const StockInfo* stock = logic().panelStock();
    const int d = QuotePanelFormat::decimals(stock);
    const QString none = QStringLiteral("--");
    m_code->setText(stock ? stock->code : none);
    // Kept whole for measuring; the label may hold a shortened copy, which could not be lengthened
    // again when the head grows.
    m_nameText = stock ? stock->name : none;
    m_name->setText(m_nameText);
    QuotePanelText::show(m_price, QuotePanelFormat::headPrice(stock, stock ? stock->lastPrice : 0, d));
    QuotePanelText::show(m_change, QuotePanelFormat::headPrice(stock, stock ? stock->riseNum : 0, d));
    QuotePanelText::show(m_percent, QuotePanelFormat::chartHeadPercent(stock));
    const QString session = s.currentSession.isEmpty() ? Translator::tr(QStringLiteral("不在交易时间段")) : s.currentSession;
    m_sessionText = Translator::tr(QStringLiteral("当前场次")) + session;
    m_session->setText(m_sessionText);
    fitHead();
}

// Chooses between one row and two, then the gap, then the texts. It reads the full strings, not
// the labels, so repeated calls do not shorten a text that is already cut.
void StockPage::fitHead()
{
    // What a row's shown widgets take but `flexible`, and how many spacings lie between its items.
    // A box layout puts none beside a stretch or a hidden widget: both count as empty.
    struct Needs {
        int fixed = 0;
        int gaps = 0;
    };
    const auto needs = [](const QBoxLayout* row, const QWidget* flexible) {
        Needs n;
        // Starting at -1 makes the first shown item add no gap: three shown items give 2. A row
        // with nothing shown is brought back to 0 below.
        n.gaps = -1;
        for (int i = 0; i < row->count(); ++i) {
            if (row->itemAt(i)->isEmpty())
                continue;
            QWidget* w = row->itemAt(i)->widget();
            // The flexible widget counts here too: its width is left out of the sum, but the
            // spacing beside it is still taken.
            ++n.gaps;
            if (w && w != flexible)
                n.fixed += row->itemAt(i)->sizeHint().width();
        }
        n.gaps = qMax(0, n.gaps);
        return n;
    };
    // The name and the session text are the flexible ones, because their size hints follow the
    // possibly shortened label text.
    const Needs figures = needs(m_headFigures, m_name);
    const Needs tools = needs(m_headTools, m_session);
    const QMargins margins = m_head->contentsMargins();
    const int width = m_headBox->width() - margins.left() - margins.right();
    // Widths in whole pixels rounded up: a text measured a fraction short of its width is cut.
    const QFontMetricsF nameMetrics(m_name->font());
    const QFontMetricsF sessionMetrics(m_session->font());
    const int sessionNeeds = qCeil(sessionMetrics.horizontalAdvance(m_sessionText));
    const int nameNeeds = qCeil(nameMetrics.horizontalAdvance(m_nameText));
    const auto oneRowRoom = [&](int spacing) {
        // The added 1 is the gap that m_head puts between its two inner rows while they stand side
        // by side.
        return width - figures.fixed - tools.fixed - spacing * (figures.gaps + tools.gaps + 1);
    };
    // One row while the session text and the name are whole; a narrow row closes its gaps first.
    // Else the session text and the buttons go on a second row, and the chart under the head
    // gives way: the name is cut only where even a row of its own has no room for it.
    int spacing = oneRowRoom(stock_view::kHeadSpacing) - sessionNeeds >= nameNeeds ? stock_view::kHeadSpacing : stock_view::kTightHeadSpacing;
    // Say width is 700, the fixed parts take 460, the gaps number 10 and the session text needs
    // 90. Spacing 10 leaves 50 for the name and spacing 4 leaves 110. A name of 80 therefore stays
    // on one row with tight gaps, while one of 120 calls for two rows.
    const bool twoRows = oneRowRoom(spacing) - sessionNeeds < nameNeeds;
    // A second row frees enough width to return to the normal gaps.
    if (twoRows)
        spacing = stock_view::kHeadSpacing;
    m_head->setDirection(twoRows ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, this spacing would be vertical, and the fixed height has no pixels set aside for
    // it.
    m_head->setSpacing(twoRows ? 0 : spacing);
    m_headFigures->setSpacing(spacing);
    m_headTools->setSpacing(spacing);
    // A change of height sends the head another resize event and so brings a second pass through
    // here. It settles, because the choice depends on the width and not on the height.
    m_headBox->setFixedHeight(twoRows ? 2 * stock_view::kHeadHeight : stock_view::kHeadHeight);
    const int nameRoom = twoRows ? width - figures.fixed - spacing * figures.gaps : oneRowRoom(spacing) - sessionNeeds;
    const int sessionRoom = twoRows ? width - tools.fixed - spacing * tools.gaps : sessionNeeds;
    // Returns the text untouched when its rounded-up width fits, else shortens it with an
    // ellipsis. Room can come out negative in a very narrow column and is then taken as 0.
    const auto fitted = [](const QFontMetricsF& metrics, const QString& text, int room) {
        return qCeil(metrics.horizontalAdvance(text)) <= room ? text : metrics.elidedText(text, Qt::ElideRight, qMax(0, room));
    };
    // The name stands again in the quote column's head; the session text is shown nowhere else.
    m_session->setText(fitted(sessionMetrics, m_sessionText, qMin(sessionNeeds, sessionRoom)));
    m_name->setText(fitted(nameMetrics, m_nameText, nameRoom));
    // The full name is offered as a tooltip only while the label shows a cut one; an empty tooltip
    // removes the earlier one.
    m_name->setToolTip(m_name->text() == m_nameText ? QString() : m_nameText);
    // The tabs share the chart column's width with the head, so they are fitted on the same
    // occasions.
    fitTabs();
}

void StockPage::fitTabs()
{
    // The period tabs keep their 90 pixels where the column holds them all, and share its width
    // where it does not.
    ButtonSwitchOptions options = stock_view::tabOptions(logic().state());
    const auto count = options.labels.size();
    // The division drops fractions, so the tabs together do not exceed the column: 600 pixels for
    // 7 tabs give 85 each, 595 in all. The tests skip an empty tab list, which would divide by
    // zero, and a column not yet laid out.
    if (count > 0 && m_chartColumn->width() > 0)
        options.itemWidth = qMin(options.itemWidth, qreal(m_chartColumn->width() / count));
    // This runs with each head refresh, so the options are handed over only when something
    // differs. The three compared fields are the ones that vary; tabOptions fills the rest with
    // constants.
    const ButtonSwitchOptions& shown = m_tabs->options();
    if (shown.labels != options.labels || shown.selectedIndex != options.selectedIndex
        || !qFuzzyCompare(shown.itemWidth, options.itemWidth))
        m_tabs->setOptions(options);
}

// Only observes the resize; the event goes on to the head box as usual.
bool StockPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_headBox && event->type() == QEvent::Resize)
        fitHead();
    return QWidget::eventFilter(watched, event);
}

void StockPage::refreshTabs()
{
    fitTabs();
}

// Hands the buttons their current state and shows or hides the side columns to match. Hiding one
// widens the chart column, and the head is then fitted again through eventFilter.
void StockPage::refreshButtons()
{
    const StockState& s = logic().state();
    m_leftToggle->setInfo(s.showOptionalListBtn);
    m_rightToggle->setInfo(s.showStockDetailBtn);
    m_fullScreen->setInfo(s.fullScreenBtn);
    m_optional->setInfo(s.isOptionalBtn);
    // The layout reads the two panel toggles only; full screen has switched both.
    if (m_watchList)
        m_watchList->setVisible(s.showOptionalListBtn.selected);
    m_quotePanel->setVisible(s.showStockDetailBtn.selected);
    // The dividing line goes with the quote panel, or it would stay behind at the page's edge.
    m_columnLine->setVisible(s.showStockDetailBtn.selected);
}

// The full redraw. The order button's text is set first because its width is part of what fitHead
// measures.
void StockPage::restyle()
{
    m_order->setText(Translator::tr(QStringLiteral("下单")));
    refreshHead();
    refreshTabs();
    refreshButtons();
    m_charts->showChart(logic().state());
    m_quotePanel->refresh();
}

// Opens the dialog even with no stock on the panel; it then receives an empty QVariant as its
// argument.
void StockPage::openQuickOrder()
{
    const StockInfo* stock = logic().panelStock();
    Navigator::current().showDialog(QString::fromLatin1(QuickOrderRoute::id),
                                    stock ? QuickOrderRoute::argument(*stock) : QVariant(), this, {});
}
