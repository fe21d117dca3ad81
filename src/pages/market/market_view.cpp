/*
 * Shows the quote list and passes input on to its controller. The controller names a changed part
 * and refresh() redraws just that much from state(), down to a single row. Taps, keys and rested
 * scrolling go the other way. The drop-down lives in a shared pop-up manager, so the page
 * remembers which button it belongs to and keeps that in step with the controller's open flag.
 */
#include "pages/market/market_view.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/market_cell_format.h"
#include "pages/market/market_rows.h"
#include "widgets/choose_market_btn.h"
#include "widgets/market_drop_down.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_list_bar.h"
#include "widgets/quote_table_model.h"
#include "widgets/theme_role.h"

MarketPage::MarketPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarketPage"));
    ThemeRole::set(this, ThemeRole::page);
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new QuoteListBar(QStringLiteral("market_btn_"), int(logic().state().marketBtn.size()),
                             [this](int i) { logic().onChooseMarketDroDown(i); }, this);
    layout->addWidget(m_bar);

    m_table = new QuoteListTable(MarketRows::kRowHeight, MarketLogic::kScrollAnimationMs, this);
    m_table->setObjectName(QStringLiteral("market_table"));
    // The controller serves in two roles here, and the connections below rely on the table having
    // it before the first scroll.
    m_table->setInput(&logic(), &logic());
    layout->addWidget(m_table, 1);

    m_scrollQuiet = new QTimer(this);
    m_scrollQuiet->setSingleShot(true);
    m_scrollQuiet->setInterval(kScrollQuietMs);
    // Each scroll change restarts the 120 ms wait, and the offset is read when it runs out, so the
    // controller gets the resting position.
    connect(m_scrollQuiet, &QTimer::timeout, this, [this] { logic().onScrollEnd(m_table->designOffset()); });
    // Any scroll counts, the animated one of the selection too: arrowing far down moves the
    // window once the list rests. The table has told the controller where it stands by now.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_scrollQuiet->start(); });

    // Fills the new page through the whole-page path, since no part has been reported yet.
    refresh(QString());
}

// The pop-up's callbacks hold this page, and the manager is shared, so an open drop-down has to go
// before the page does.
MarketPage::~MarketPage()
{
    if (m_dropDownIndex >= 0)
        PopToastManager::instance().dissmiss();
}

// Row parts are tested first and repaint one row, which keeps a stream of quotes cheap. A part
// that matches none of the cases refreshes the whole page.
void MarketPage::refresh(const QString& part)
{
    const int row = MarketParts::rowOf(part);
    if (row >= 0) {
        m_table->quoteModel()->rowChanged(row);
        return;
    }
    const MarketState& s = logic().state();
    if (part == MarketParts::buttons) {
        refreshButtons();
        refreshColumns();
        return;
    }
    if (part == MarketParts::list) {
        m_table->quoteDelegate()->forgetCells();
        m_table->quoteModel()->setRows(s.stockListMaps.values());
        // The columns are needed again here: onChooseMarket() reports the buttons before
        // changeMarket() has set limitColumnsShown.
        refreshColumns();
        return;
    }
    if (part == MarketParts::scroll) {
        m_table->scrollToOffset(s.scroll.offset, s.scroll.animate);
        return;
    }
    if (part == MarketParts::focus) {
        // Only a list the user sees takes the keys: a reply that lands while another page is
        // shown (the search field being typed in, say) leaves the focus where it is.
        if (m_table->isVisible())
            m_table->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole page: theme, language, rows.
    refreshStyle();
    // Rows are set again just when their number differs, so a theme or language change keeps the
    // model as it is. A new market of equal length arrives through the list part instead.
    if (m_table->quoteModel()->rowCount() != s.stockListMaps.size())
        m_table->quoteModel()->setRows(s.stockListMaps.values());
    refreshButtons();
    refreshColumns();
    m_table->viewport()->update();
}

void MarketPage::refreshButtons()
{
    const MarketState& s = logic().state();
    m_bar->setButtons(s.marketBtn);
    int open = -1;
    for (int i = 0; i < m_bar->count() && i < int(s.marketBtn.size()); ++i)
        if (s.marketBtn[size_t(i)].dropDownOpen)
            open = i;
    // Acts on a difference alone, so a refresh with the same drop-down open leaves it standing.
    // When another button opens, the old pop-up is closed before the new one is built.
    if (open != m_dropDownIndex) {
        if (m_dropDownIndex >= 0) {
            m_dropDownIndex = -1;
            PopToastManager::instance().dissmiss();
        }
        if (open >= 0)
            showDropDown(open);
    }
}

void MarketPage::refreshColumns()
{
    const MarketState& s = logic().state();
    m_table->setColumns(s.listTitle);
    // The check against the title count avoids hiding a column that the table does not have.
    for (const int c : {MarketCellFormat::kLimitUp, MarketCellFormat::kLimitDown})
        if (c < int(s.listTitle.size()))
            m_table->setColumnHidden(c, !s.limitColumnsShown);
}

void MarketPage::refreshStyle()
{
    m_bar->reloadTheme();
    m_table->reloadTheme();
}

void MarketPage::showDropDown(int index)
{
    const MarketState& s = logic().state();
    OBChooseMarketBtn* button = m_bar->button(index);
    const std::vector<BtnInfo>& items = s.marketBtn[size_t(index)].items;
    auto* list = new OBMarketDropDown(items, [this, index](int item) {
        // The index is cleared and the pop-up closed before the controller hears of the choice.
        // Its button update then finds nothing open on either side and does not close the pop-up a
        // second time.
        m_dropDownIndex = -1;
        PopToastManager::instance().dissmiss();
        logic().onDropDownItem(index, item);
    });
    // Under its button, in the window's coordinates.
    const QPoint at = button->mapTo(window(), QPoint(0, button->height()));
    m_dropDownIndex = index;
    // The height follows the number of items. The last callback handles a dismissal without a
    // choice: it clears the index first, so the refresh set off by onDropDownDismissed() has
    // nothing left to close.
    PopToastManager::instance().buildUI(at.x(), at.y(), list, this, OBMarketDropDown::kItemHeight * int(items.size()),
                                        0, 0, OBMarketDropDown::kWidth, [this, index] {
                                            m_dropDownIndex = -1;
                                            logic().onDropDownDismissed(index);
                                        });
}

void MarketPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize changes the visible height without any scrolling, so the table has to report it
    // here.
    m_table->reportGeometry();
}
