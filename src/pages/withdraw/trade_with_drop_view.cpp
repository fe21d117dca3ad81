/*
 * Builds the withdrawal dialog once and keeps its widgets in step with the controller. Clicks go
 * straight to the controller, whose state refresh copies back into the labels, boxes and card
 * button. The amount takes its own path: an edit passes amountEdited into the text controller, and
 * the controller's changed signal writes the regrouped text back to the field, with m_writing
 * marking the view's own writes. A card picked in the pop-up travels as an event, which the
 * controller stores as the chosen card. The widgets must all exist before the first refresh, and
 * that refresh must come before the dialog's width is measured.
 */
#include "pages/withdraw/trade_with_drop_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "common/fund_card_choice.h"
#include "common/input_format.h"
#include "common/text_editing_controller.h"
#include "utils/eventbus/finance_events.h"
#include "utils/translation/translator.h"
#include "widgets/choose_box_page.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/drop_down_arrow.h"
#include "widgets/figure_paste_guard.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace trade_with_drop_view {

// The least width, not the final one: the constructor goes beyond it when the layout needs more.
constexpr int kWidth = 360;
constexpr int kNoteSize = 12;
// Also the distance from the card button's top to its pop-up, so the list opens right under the
// button.
constexpr int kFieldHeight = 26;
// Used by the style rules and by the measuring of the amount's hint; the two must agree or the
// hint is cut.
constexpr int kBoxPadding = 6;
constexpr int kCardPopWidth = 240;
constexpr QSize kButtonSize(80, 30);

ColorRef labelColor() { return ControlColors::detailsLabel(); }
ColorRef textColor() { return ControlColors::detailsText(); }
ColorRef hintColor() { return ControlColors::detailsHint(); }
ColorRef borderColor() { return ControlColors::detailsBorder(); }
ColorRef amberColor() { return ColorRef::key("#COLOR_FCBD31_DD8A06"); }
ColorRef popBackground() { return ColorRef::key("COLOR_2A2E34_F7F9FB"); }

// The left and right margin of the rows and notes. Of a width of 360, Chinese leaves 360 - 2 × 20
// - 80 = 240 for a value and English 360 - 2 × 10 - 150 = 190: the smaller margin gives 20 back
// beside the longer labels.
int inset()
{
    return Translator::isChinese() ? 20 : 10;
}

// The longest English label ("Withdrawable Amount") takes about 140; the rest goes to the boxes,
// where a card's name and tail must fit beside the arrow of the card box.
int labelWidth()
{
    return Translator::isChinese() ? 80 : 150;
}

// The account, the amount and the card: outlined boxes, the card's text clear of its arrow.
QString withdrawBoxRules()
{
    // The push button rule has the same specificity as the general box rule, so it must come after
    // it for its right padding of 22 to replace the 6. The item height is the row height of
    // FundCardChoice, which also works out the pop-up's height.
    return QStringLiteral("QWidget[theme~=\"role:withdrawBox\"] { border-radius: 2px; padding: 0 %1px; background: transparent; }\n"
                          "QPushButton[theme~=\"role:withdrawBox\"] { text-align: left; padding-right: 22px; }\n"
                          "QPushButton[theme~=\"role:withdrawAll\"] { border: none; background: transparent; }\n"
                          "QListWidget#withdraw_card_pop { border: none; }\n"
                          "QListWidget#withdraw_card_pop::item { height: %2px; padding-left: 8px; }\n")
        .arg(kBoxPadding)
        .arg(TradeWithDropLogic::kCardRowHeight);
}

// The role brings the shape from the rules above; the text and border colours are set apart from
// it, so refresh can change a text colour without touching the box.
void markBox(QWidget* box, const ColorRef& text)
{
    ThemeRole::set(box, "withdrawBox");
    ThemeRole::setText(box, text);
    ThemeRole::setBorder(box, borderColor());
}

}  // namespace trade_with_drop_view
}  // namespace

// The namespace in the call is needed: the bare name would mean this member itself and recurse
// without end.
QString ThemeScreenRules::withdrawBoxRules()
{
    return trade_with_drop_view::withdrawBoxRules();
}

TradeWithDropPage::TradeWithDropPage(QWidget* parent) : FundDialog(QStringLiteral("withdraw_dialog"), trade_with_drop_view::kWidth, parent)
{
    TradeWithDropLogic* logic = &m_host.logic();

    auto* head = new MyAlertHeadPage([logic] { logic->getCancelWithDrop(); }, Translator::tr(QStringLiteral("提现")), this);
    head->setObjectName(QStringLiteral("withdraw_head"));

    m_notice = new QLabel(Translator::tr(QStringLiteral("请确保收款账号可接收提现币种！")), this);
    m_notice->setObjectName(QStringLiteral("withdraw_notice"));
    m_notice->setFont(ControlPaint::font(this, trade_with_drop_view::kNoteSize));
    m_notice->setWordWrap(true);
    ThemeRole::setText(m_notice, trade_with_drop_view::amberColor());
    m_notice->setContentsMargins(trade_with_drop_view::inset(), 6, trade_with_drop_view::inset(), 6);

    // Without an extra widget the value stretches to the right edge. With one, as for the
    // withdrawable amount and its "全部" button, the value keeps its own width and a stretch at the
    // end holds both to the left.
    const auto row = [this](const QString& key, const char* name, QWidget* value, QWidget* extra = nullptr) {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(trade_with_drop_view::inset(), 0, trade_with_drop_view::inset(), 0);
        layout->setSpacing(0);
        layout->addWidget(rowLabel(key, name));
        layout->addWidget(value, extra ? 0 : 1);
        if (extra) {
            layout->addSpacing(10);
            layout->addWidget(extra);
            layout->addStretch(1);
        }
        return layout;
    };

    m_account = new QLabel(this);
    m_account->setObjectName(QStringLiteral("withdraw_account"));
    m_account->setFixedHeight(trade_with_drop_view::kFieldHeight);
    m_account->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    trade_with_drop_view::markBox(m_account, trade_with_drop_view::textColor());

    // The boxes pass 1 and 2, the cashIndex numbers that getCashIndex accepts. A click on the
    // currency already chosen returns there at once, without a new query.
    const auto choose = [logic](int value) { logic->getCashIndex(value); };
    m_hkd = new ChooseBoxPage(QStringLiteral("HKD"), 1, 0, choose, trade_with_drop_view::textColor(), this);
    m_hkd->setObjectName(QStringLiteral("withdraw_hkd"));
    m_cnh = new ChooseBoxPage(QStringLiteral("CNH"), 2, 0, choose, trade_with_drop_view::textColor(), this);
    m_cnh->setObjectName(QStringLiteral("withdraw_cnh"));
    auto* boxes = new QWidget(this);
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->setSpacing(20);
    boxRow->addWidget(m_hkd);
    boxRow->addWidget(m_cnh);
    boxRow->addStretch(1);

    m_available = new QLabel(this);
    m_available->setObjectName(QStringLiteral("withdraw_available"));
    m_available->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_available, trade_with_drop_view::textColor());
    m_all = new QPushButton(Translator::tr(QStringLiteral("全部")), this);
    m_all->setObjectName(QStringLiteral("withdraw_all"));
    m_all->setFlat(true);
    m_all->setCursor(Qt::PointingHandCursor);
    m_all->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::set(m_all, "withdrawAll");
    ThemeRole::setText(m_all, trade_with_drop_view::amberColor());
    // Copies the amount as shown into the controller, and the changed signal carries it to the
    // field. It is copied once: a later change of currency leaves the entered amount as it is.
    connect(m_all, &QPushButton::clicked, this, [logic] { logic->withdrawAll(); });

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("withdraw_amount"));
    m_amount->setFixedHeight(trade_with_drop_view::kFieldHeight);
    m_amount->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    m_amount->setPlaceholderText(Translator::tr(QStringLiteral("请输入提现金额")));
    // A hint to on-screen keyboards, which restricts nothing; the text itself is checked in
    // amountEdited.
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    trade_with_drop_view::markBox(m_amount, trade_with_drop_view::textColor());
    // Pasted figures are taken as they read or refused; typing keeps the amount's rule.
    connect(FigurePasteGuard::money(m_amount, logic->controller(), TradeWithDropLogic::kAmountCarriage), &FigurePasteGuard::edited, this,
            [this](const QString& text) { amountEdited(text); });
    // Carries texts set by the controller, such as a regrouped amount or the one of "全部", into the
    // field. Equal texts are skipped, since setText would move the caret to the end and clear the
    // undo history for nothing.
    connect(logic->controller(), &TextEditingController::changed, this, [this, logic] {
        if (m_amount->text() == logic->controller()->text())
            return;
        // Raised just around setText, so that an edit reported because of this write is ignored by
        // amountEdited.
        m_writing = true;
        m_amount->setText(logic->controller()->text());
        m_writing = false;
    });

    m_card = new QPushButton(this);
    m_card->setObjectName(QStringLiteral("withdraw_card"));
    m_card->setFixedHeight(trade_with_drop_view::kFieldHeight);
    m_card->setCursor(Qt::PointingHandCursor);
    m_card->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    // Its text colour follows the choice of a card (see refresh).
    trade_with_drop_view::markBox(m_card, trade_with_drop_view::hintColor());
    new DropDownArrow(m_card);
    connect(m_card, &QPushButton::clicked, this, [this] { showWithDropBankCard(); });

    m_bank = new QLabel(this);
    m_bank->setObjectName(QStringLiteral("withdraw_bank"));
    m_bank->setFont(ControlPaint::font(this, ControlPaint::kTextSize));

    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(trade_with_drop_view::inset(), 0, trade_with_drop_view::inset(), 0);
    notes->setSpacing(4);
    // The keys are plain char literals in UTF-8, so they need fromUtf8; read as Latin-1 they would
    // match no translation.
    for (const char* key : {"*资产需要进行清算后，次日才可发起提现", "*若有融资合同，将根据合同剩余天数与提现金额产生罚息"}) {
        auto* note = new QLabel(Translator::tr(QString::fromUtf8(key)), this);
        note->setFont(ControlPaint::font(this, trade_with_drop_view::kNoteSize));
        note->setWordWrap(true);
        ThemeRole::setText(note, trade_with_drop_view::hintColor());
        notes->addWidget(note);
    }

    m_cancel = new QPushButton(Translator::tr(QStringLiteral("取消")), this);
    m_cancel->setObjectName(QStringLiteral("withdraw_cancel"));
    m_apply = new QPushButton(Translator::tr(QStringLiteral("提交申请")), this);
    m_apply->setObjectName(QStringLiteral("withdraw_apply"));
    for (QPushButton* button : {m_cancel, m_apply}) {
        button->setFixedSize(trade_with_drop_view::kButtonSize);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(ControlPaint::font(button, ControlPaint::kTextSize));
    }
    ControlPaint::formButtons(m_cancel, m_apply);
    connect(m_cancel, &QPushButton::clicked, this, [logic] { logic->getCancelWithDrop(); });
    // The view tests nothing itself: tradeSubmitApply runs the checks in order and tells the first
    // that fails, so with nothing entered the customer is asked for the currency, not the amount.
    connect(m_apply, &QPushButton::clicked, this, [logic] { logic->tradeSubmitApply(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(16);
    buttons->addWidget(m_apply);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(head);
    column->addWidget(m_notice);
    column->addSpacing(12);
    // The row layout is made without a parent and belongs to the column from here on.
    column->addLayout(row(QStringLiteral("提现账户"), "withdraw_account_label", m_account));
    column->addSpacing(12);
    column->addLayout(row(QStringLiteral("提现币种"), "withdraw_currency_label", boxes));
    column->addSpacing(12);
    column->addLayout(row(QStringLiteral("可提现金额"), "withdraw_available_label", m_available, m_all));
    column->addSpacing(12);
    column->addLayout(row(QStringLiteral("提现金额"), "withdraw_amount_label", m_amount));
    column->addSpacing(12);
    column->addLayout(row(QStringLiteral("银行卡"), "withdraw_card_label", m_card));
    column->addSpacing(12);
    column->addLayout(row(QStringLiteral("开户行"), "withdraw_bank_label", m_bank));
    column->addSpacing(16);
    column->addLayout(notes);
    column->addSpacing(24);
    column->addLayout(buttons);

    new ControlWatch(this, {});
    // Fills in the texts before the width is taken below; measured earlier, the account label
    // would still be empty.
    refresh(QString());
    // The amount's hint is read whole ("Enter the withdrawal amount"): where the design's width
    // cuts it, the dialog grows.
    m_amount->setMinimumWidth(ControlPaint::hintWidth(m_amount, trade_with_drop_view::kBoxPadding));
    // A layout that needs 340 gives 360, one that needs 412 gives 412. The width is fixed here
    // once, so a longer text set later, such as a card's title, does not widen the dialog.
    setFixedWidth(qMax(trade_with_drop_view::kWidth, layout()->totalMinimumSize().width()));
}

TradeWithDropPage::~TradeWithDropPage() = default;

// The argument is ignored: the dialog starts from what its controller loads.
RouteDialog* TradeWithDropPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new TradeWithDropPage(parent);
}

// The fixed width makes the values of all rows start at the same x.
QLabel* TradeWithDropPage::rowLabel(const QString& key, const char* name)
{
    auto* label = new QLabel(Translator::tr(key), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedWidth(trade_with_drop_view::labelWidth());
    label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(label, trade_with_drop_view::labelColor());
    return label;
}

// Takes one edit of the field through the formatter and the controller. When "1234" is accepted,
// the controller holds "1,234" and its changed signal has already rewritten the field by the time
// moneyChanged returns.
void TradeWithDropPage::amountEdited(const QString& text)
{
    if (m_writing)
        return;
    TradeWithDropLogic& logic = m_host.logic();
    // Taken before moneyChanged replaces it: the formatter needs the last accepted value to weigh
    // the new text against, and to fall back on.
    const TextEditingValue old = logic.controller()->value();
    const TextEditingValue kept =
        InputFormat::formatEditUpdate(old, TextEditingValue::withCaret(text, m_amount->cursorPosition()));
    logic.moneyChanged(kept.text);
    // A refused edit leaves the controller as it was, so no change reaches the field: put it back.
    if (m_amount->text() != logic.controller()->text()) {
        // The same guard as in the changed handler, as this write is no edit by the customer
        // either.
        m_writing = true;
        m_amount->setText(logic.controller()->text());
        m_writing = false;
    }
    // The caret stays at the end of the text, where typing goes on.
    m_amount->setCursorPosition(int(m_amount->text().size()));
}

// Opens the card list under the card button. Until the cards have arrived it opens without rows,
// and it does not fill while open.
void TradeWithDropPage::showWithDropBankCard()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // A copy shared with the click handler, so a row number still finds its card if a reply
    // replaces the state's list while the pop-up is open.
    const QList<BankCardListModel> cards = m_host.state().cardList;
    auto* list = new QListWidget;
    ListDragScroll::enable(list);
    list->setObjectName(QStringLiteral("withdraw_card_pop"));
    list->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setBackground(list, trade_with_drop_view::popBackground());
    ThemeRole::setText(list, trade_with_drop_view::textColor());
    for (const BankCardListModel& card : cards)
        list->addItem(FundCardChoice::title(card));
    // The choice goes out on the event bus, not by a direct call: the subscription made in onInit
    // stores the card and updates the screen.
    connect(list, &QListWidget::itemClicked, this, [list, cards](QListWidgetItem* item) {
        // Read before the pop-up is dismissed, as the list and its item may not outlive that;
        // afterwards just the number and the copied cards are used.
        const int at = list->row(item);
        PopToastManager::instance().dissmiss();
        // QListWidget::row gives -1 for an item it does not hold, which must not reach the lookup.
        if (at >= 0 && at < cards.size())
            publish(EventWithDropResult{cards.at(at)});
    });
    // The button's corner in the coordinates of the window: a button at (110, 300) puts the list
    // at (110, 326).
    const QPoint at = m_card->mapTo(window(), QPoint(0, 0));
    PopToastManager::instance().buildUI(at.x(), at.y() + trade_with_drop_view::kFieldHeight, list, this,
                                        TradeWithDropLogic::cardPopHeight(int(cards.size())), 0, 0, trade_with_drop_view::kCardPopWidth);
}

// Writes everything anew whichever part changed, so it can run at any time and in any number. The
// amount field is left out on purpose of its own path: a write from here could disturb the caret
// during typing.
void TradeWithDropPage::refresh(const QString&)
{
    const TradeWithDropState& s = m_host.state();
    // Without a stored account the label shows its prefix alone.
    const QString accountNo = s.tradeAccount ? s.tradeAccount->accountNo : QString();
    m_account->setText(Translator::tr(QStringLiteral("证券")) + QStringLiteral("  ") + accountNo);
    // The state's 0 equals neither box's value, so at first no currency is marked.
    m_hkd->setGroupValue(s.cashIndex);
    m_cnh->setGroupValue(s.cashIndex);
    m_available->setText(s.canWithDropMoney);
    // The prompt takes the hint colour and a chosen card the text colour, which replaces the one
    // given when the box was built.
    m_card->setText(s.withDropCard ? FundCardChoice::title(*s.withDropCard) : Translator::tr(QStringLiteral("请选择")));
    ThemeRole::setText(m_card, s.withDropCard ? trade_with_drop_view::textColor() : trade_with_drop_view::hintColor());
    // The bank is no entry of its own: it follows the chosen card, with "--" until there is one.
    m_bank->setText(s.withDropCard ? s.withDropCard->bankName : QStringLiteral("--"));
    ThemeRole::setText(m_bank, s.withDropCard ? trade_with_drop_view::textColor() : trade_with_drop_view::labelColor());
}
