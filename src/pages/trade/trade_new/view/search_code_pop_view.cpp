/*
 * Each edit by the user runs through one path: the text goes to the form, the stock universe is
 * searched, the matches go to the form as well, and the drop-down then opens or closes. The
 * drop-down is built on the first search and reused after that. Its table rows and m_shown hold
 * the same stocks in the same order, which is how a clicked row finds its stock. Text written by
 * the form through setState() takes none of this path, so showing a chosen name starts no new
 * search.
 */
#include "pages/trade/trade_new/view/search_code_pop_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/stock_search.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace search_code_pop_view {
constexpr int kFieldWidth = 200;
constexpr int kHeight = 26;
constexpr int kCodeWidth = 70;
constexpr int kEntryHeight = 30;
constexpr int kPopWidth = 280;

// The two colours are resolved when the string is built, so it holds the theme of that moment and
// has to be built again after a switch. The role in the selectors must stay the same as the one
// showList() gives the table.
QString searchCodeRules()
{
    return QStringLiteral("QTableWidget[theme~=\"role:searchCodeList\"] { background: transparent; border: none; }\n"
                          "QTableWidget[theme~=\"role:searchCodeList\"]::item:selected { background: %1; color: %2; }\n")
        .arg(ControlPaint::css(TradeColorTool::topBgColor().resolve()), ControlPaint::css(TradeColorTool::fieldColor().resolve()));
}

}  // namespace search_code_pop_view
}  // namespace

QString ThemeScreenRules::searchCodeRules()
{
    // The qualified name is needed: a plain searchCodeRules() here would find this very function
    // and call itself without end.
    return search_code_pop_view::searchCodeRules();
}

// The label is kept as a translation key, not as translated text, so that restyle() can look it up
// again.
SearchCodePopView::SearchCodePopView(const QString& name, Callbacks callbacks, QWidget* parent, int leftMargin,
                                     const QString& leftString, int leftWidth)
    : QWidget(parent),
      m_name(name),
      m_labelKey(leftString.isEmpty() ? QStringLiteral("名称/代码") : leftString),
      m_callbacks(std::move(callbacks))
{
    setObjectName(name + QStringLiteral("_row"));
    setFixedHeight(search_code_pop_view::kHeight);
    m_label = new QLabel(this);
    m_label->setFixedWidth(leftWidth);
    ThemeRole::setText(m_label, TradeColorTool::leftTextColor());
    m_field = new QLineEdit(this);
    m_field->setObjectName(name);
    m_field->setFixedSize(search_code_pop_view::kFieldWidth, search_code_pop_view::kHeight);
    // The filter lets eventFilter() see the field lose the focus, which closes the drop-down.
    m_field->installEventFilter(this);
    ThemeRole::set(m_field, ThemeRole::field);
    ThemeRole::setText(m_field, TradeColorTool::fieldColor());
    ThemeRole::setBorder(m_field, TradeColorTool::borderColor());
    ThemeRole::setFocus(m_field, TradeColorTool::focusColor());
    // textEdited comes only from the user's typing, unlike textChanged, which setText() would
    // raise too. With textChanged, setState() would search for the chosen stock's name and open
    // the list again.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
    // The chosen stock's code, at the right end inside the field.
    m_code = new QLabel(m_field);
    m_code->setObjectName(name + QStringLiteral("_code"));
    m_code->setFixedSize(search_code_pop_view::kCodeWidth, search_code_pop_view::kHeight);
    m_code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Leaves 6 pixels at the right: 200 - 70 - 6 puts the label at x = 124, and it ends at 194.
    // setFieldWidth() repeats this sum for other widths.
    m_code->move(search_code_pop_view::kFieldWidth - search_code_pop_view::kCodeWidth - 6, 0);
    // The label lies on top of the field, so clicks on it have to pass through to place the
    // cursor.
    m_code->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemeRole::setText(m_code, TradeColorTool::hitStringColor());
    m_code->hide();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(leftMargin, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_label);
    row->addWidget(m_field);
    row->addStretch();

    new ControlWatch(this, [this] { restyle(); });
    // Neither the label nor the placeholder has any text before this first call.
    restyle();
}

SearchCodePopView::~SearchCodePopView()
{
    // The drop-down lives in the window, above the other controls; it goes with the field.
    delete m_popup;
}

QString SearchCodePopView::marketName(const QString& marketNo)
{
    if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102"))
        return Translator::tr(QStringLiteral("沪深"));
    if (marketNo == QLatin1String("103"))
        return Translator::tr(QStringLiteral("港股"));
    if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
        return Translator::tr(QStringLiteral("美股"));
    // An unlisted market gets an empty name, not an error; its row in the list then shows a blank
    // last column.
    return QString();
}

void SearchCodePopView::setState(const QString& text, const QString& code, bool showCode)
{
    // setText() moves the cursor to the end and clears the undo history, so a refresh with the
    // same text must not touch a field the user is typing in.
    if (m_field->text() != text)
        m_field->setText(text);
    // A hidden code and an empty one are treated alike: the label goes away and the name gets the
    // full width back.
    const QString shownCode = showCode ? code : QString();
    m_code->setText(m_code->fontMetrics().elidedText(shownCode, Qt::ElideRight, search_code_pop_view::kCodeWidth));
    m_code->setVisible(!shownCode.isEmpty());
    // The name stops short of the code.
    m_field->setTextMargins(0, 0, shownCode.isEmpty() ? 0 : search_code_pop_view::kCodeWidth, 0);
}

void SearchCodePopView::setLabelWidth(int width)
{
    m_label->setFixedWidth(width);
}

void SearchCodePopView::setFieldWidth(int width)
{
    m_field->setFixedWidth(width);
    // The code label is placed by hand, not by a layout, so it has to follow the new right end: a
    // width of 240 puts it at 164.
    m_code->move(width - search_code_pop_view::kCodeWidth - 6, 0);
}

// The form hears of the text first and of the matches second, before the drop-down changes.
// Emptying the field still reports a search result but closes the list, while a text without
// matches keeps it open with the "not found" line.
void SearchCodePopView::edited(const QString& text)
{
    if (m_callbacks.textChanged)
        m_callbacks.textChanged(text);
    const QList<StockRef> list = searchStocks(text);
    if (m_callbacks.suggestions)
        m_callbacks.suggestions(list);
    if (text.isEmpty())
        hideList();
    else
        showList(list);
}

void SearchCodePopView::showList(const QList<StockRef>& list)
{
    // Replaced together with the rows below, because choose() uses the row number as an index into
    // this list.
    m_shown = list;
    if (!m_popup) {
        // A child of the window, not a pop-up window: the field keeps the keyboard while it shows.
        m_popup = new QWidget(window());
        m_popup->setObjectName(m_name + QStringLiteral("_pop"));
        m_popup->setAttribute(Qt::WA_StyledBackground);
        ThemeRole::set(m_popup, ThemeRole::box);
        ThemeRole::setBackground(m_popup, TradeColorTool::popBgColor());
        ThemeRole::setBorder(m_popup, TradeColorTool::topBgColor());
        // The size does not depend on the number of matches. Less the margins, 274 pixels remain,
        // about nine rows of 30; a longer list scrolls.
        m_popup->setFixedSize(search_code_pop_view::kPopWidth, kPopHeight);
        auto* column = new QVBoxLayout(m_popup);
        column->setContentsMargins(0, 2, 0, 2);
        m_table = new QTableWidget(0, 3, m_popup);
        ListDragScroll::enable(m_table);
        m_table->setObjectName(m_name + QStringLiteral("_list"));
        ThemeRole::set(m_table, "searchCodeList");
        ThemeRole::setText(m_table, TradeColorTool::fieldColor());
        m_table->horizontalHeader()->hide();
        m_table->verticalHeader()->hide();
        m_table->verticalHeader()->setDefaultSectionSize(search_code_pop_view::kEntryHeight);
        m_table->setShowGrid(false);
        // A table that took the focus on a click would take it from the field, and eventFilter()
        // would hide the list before the click could choose a row.
        m_table->setFocusPolicy(Qt::NoFocus);
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        // The name takes what the fixed code column and the market column leave of the width, and
        // is cut with dots when it is longer.
        m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
        m_table->setColumnWidth(0, 70);
        m_table->setTextElideMode(Qt::ElideRight);
        connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) { choose(row); });
        m_empty = new QLabel(m_popup);
        m_empty->setObjectName(m_name + QStringLiteral("_empty"));
        m_empty->setAlignment(Qt::AlignCenter);
        ThemeRole::setText(m_empty, TradeColorTool::hitStringColor());
        column->addWidget(m_table);
        column->addWidget(m_empty);
        // The table and the empty line have just been made and still lack their fonts; the earlier
        // calls of restyle() had no drop-down to set them on.
        restyle();
    }
    // Going through zero rows deletes the items of the last search and drops its selection, so no
    // highlight carries over to a new match in the same row.
    m_table->setRowCount(0);
    m_table->setRowCount(int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const StockInfo& stock = *list[i];
        auto* code = new QTableWidgetItem(stock.code);
        auto* name = new QTableWidgetItem(stock.name);
        name->setTextAlignment(Qt::AlignCenter);
        // This column is as wide as its contents, so the trailing spaces keep the market name off
        // the right edge.
        auto* market = new QTableWidgetItem(marketName(stock.marketNo) + QStringLiteral("    "));
        m_table->setItem(i, 0, code);
        m_table->setItem(i, 1, name);
        m_table->setItem(i, 2, market);
    }
    // Just one of the two shows: the table with matches, or the line saying that there are none.
    m_table->setVisible(!list.isEmpty());
    m_empty->setVisible(list.isEmpty());
    m_empty->setText(Translator::tr(QStringLiteral("未能找到结果")));
    // Worked out on each search, since the field may have moved or changed its width since the
    // last one.
    placePopup();
    m_popup->show();
    // The drop-down is one of the window's children, and those made after it would otherwise cover
    // it.
    m_popup->raise();
}

void SearchCodePopView::placePopup()
{
    if (!m_popup)
        return;
    // The drop-down is a child of the window, so the point is mapped into the window's
    // coordinates. A field 26 pixels high at (100, 200) puts it at (100, 228), 2 pixels below the
    // field.
    m_popup->move(m_field->mapTo(window(), QPoint(0, m_field->height() + 2)));
}

void SearchCodePopView::hideList()
{
    if (m_popup)
        m_popup->hide();
}

// Hands over the stock's innerCode, not the code shown in the first column. It is copied before
// the callback runs, so it holds even if the form's answer leads to a new list.
void SearchCodePopView::choose(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const QString code = m_shown[row]->innerCode;
    hideList();
    if (m_callbacks.chosen)
        m_callbacks.chosen(code);
}

bool SearchCodePopView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut)
        hideList();
    // The focus event is passed on, not swallowed, because the field needs it to end its own focus
    // state.
    return QWidget::eventFilter(watched, event);
}

void SearchCodePopView::restyle()
{
    m_label->setText(Translator::tr(m_labelKey));
    m_label->setFont(ControlPaint::font(this, 14));
    m_field->setFont(ControlPaint::font(this, 14));
    m_field->setPlaceholderText(Translator::tr(QStringLiteral("代码/名称/名称首字母")));
    m_code->setFont(ControlPaint::font(this, 12));
    // The table and the empty line are made together with the drop-down, so this one check covers
    // all three pointers.
    if (m_popup) {
        m_table->setFont(ControlPaint::font(this, 13));
        m_empty->setFont(ControlPaint::font(this, 13));
        m_empty->setText(Translator::tr(QStringLiteral("未能找到结果")));
    }
}
