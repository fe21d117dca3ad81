/*
 * Shows a list of bank cards and publishes the chosen one as an event. The constructor keeps its
 * own list of the cards and derives the model's titles from it in the same order, so a clicked row
 * number is an index into m_cards; sorting or filtering the model alone would announce the wrong
 * card. The list is transparent by its style rules, and the background comes from paintEvent.
 */
#include "dialog/deposit/my_trade_start_golden_card.h"

#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QVBoxLayout>

#include "pages/deposit/deposit_colors.h"
#include "pages/deposit/trade_start_golden_logic.h"
#include "utils/eventbus/finance_events.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace my_trade_start_golden_card {

constexpr int kInset = 10;

// The rows' inset is the list's own padding, as a view item's padding does not reach its text;
// on the right the scroll bar keeps to the edge, and a name too long for the row ends in "…".
QString depositCardRules()
{
    // With chained arg calls, a call fills the lowest placeholder number still left, so their
    // order must follow the numbering: inset (10), row height, hover colour.
    return QStringLiteral("QListView#deposit_card_list { background: transparent; border: none; padding-left: %1px; }\n"
                          "QListView#deposit_card_list::item { height: %2px; }\n"
                          "QListView#deposit_card_list::item:hover { background: %3; }\n")
        .arg(my_trade_start_golden_card::kInset)
        .arg(TradeStartGoldenLogic::kCardRowHeight)
        .arg(ControlPaint::css(DepositColors::divider().resolve()));
}

}  // namespace my_trade_start_golden_card
}  // namespace

// The prefix below picks the helper; the bare name would make this member call itself.
QString ThemeScreenRules::depositCardRules()
{
    return my_trade_start_golden_card::depositCardRules();
}

MyTradeStartGoldenCard::MyTradeStartGoldenCard(const QList<BankCardListModel>& cards, QWidget* parent)
    : QWidget(parent), m_cards(cards)
{
    setObjectName(QStringLiteral("deposit_card_popup"));
    QStringList titles;
    for (const BankCardListModel& card : m_cards)
        titles.append(TradeStartGoldenLogic::cardTitle(card));
    m_model = new QStringListModel(titles, this);
    m_list = new QListView(this);
    ListDragScroll::enable(m_list);
    // The style rules above select by this name, so both must change together.
    m_list->setObjectName(QStringLiteral("deposit_card_list"));
    m_list->setModel(m_model);
    // QStringListModel reports its rows as editable, so without this a double click would open a
    // text editor on a card title.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_list, DepositColors::text());
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Keeps an invalid index, whose row is -1, away from at(), which requires a row within the
        // list.
        if (index.row() >= 0 && index.row() < m_cards.size())
            publish(EventStartGoldenResult{m_cards.at(index.row())});
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
}

MyTradeStartGoldenCard::~MyTradeStartGoldenCard() = default;

void MyTradeStartGoldenCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DepositColors::popupBackground().resolve());
}
