/*
 * Lays out the inner transfer form and keeps it in step with the state of its controller. Input
 * goes one way, from the widgets' callbacks into the logic, and refresh() carries the resulting
 * state back to the account rows, the currency boxes, the available amount and the unit. Choosing
 * an account takes a longer path: transferClick() tells the logic which side is meant and opens a
 * list, a click there publishes an event, and the logic that subscribed to it stores the account.
 * The list is sized before it is shown, because its rows may wrap and must stay within the dialog.
 */
#include "pages/withdraw/my_transfer_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "utils/eventbus/pop_events.h"
#include "utils/translation/translator.h"
#include "widgets/choose_box_page.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/field_disable_page.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace my_transfer_view {

constexpr int kWidth = 360;
constexpr int kInset = 20;
constexpr int kPopTextSize = 13;
constexpr int kPopWidth = 220;
// Equals kInset plus the Chinese label width, 20 + 76; it is the left offset handed to the pop-up
// and also reduces the room it may grow into.
constexpr int kPopLeft = 96;
// Room beside a name in its row, and above and below a name that wraps.
constexpr int kPopPadding = 8;
constexpr int kPopRowPadding = 6;
// What the pop-up leaves free at the dialog's right edge when it grows.
constexpr int kPopEdge = 8;
// Each pop-up hangs just under the field of its own row, however many lines the chosen account
// above it takes.
constexpr int kPopOverlap = 2;
constexpr QSize kSubmitSize(80, 26);

// Label and field widths are balanced per language: 76 + 220 = 296 in Chinese and 124 + 196 = 320
// in English. The English pair equals the dialog's 360 less an inset of 20 on both sides, so
// widening one means narrowing the other.
int labelWidth()
{
    return Translator::isChinese() ? 76 : 124;
}

int fieldWidth()
{
    return Translator::isChinese() ? 220 : 196;
}

ColorRef labelColor() { return ControlColors::detailsLabel(); }
ColorRef textColor() { return ControlColors::detailsText(); }
ColorRef hintColor() { return ControlColors::detailsHint(); }
ColorRef borderColor() { return ControlColors::detailsBorder(); }

// The selectors match the object name that transferClick() gives the list, so the two must change
// together. Both %1 marks take the same padding, which popRows() subtracts twice when it measures
// the text.
QString transferPopRules()
{
    // The rows' heights are the items' own (see popRows): a name that wraps takes more.
    return QStringLiteral("QListWidget#transfer_pop { border: none; }\n"
                          "QListWidget#transfer_pop::item { padding-left: %1px; padding-right: %1px; }\n")
        .arg(kPopPadding);
}

// Sizes the rows of the account pop-up `list` and answers its width and height: as wide as its
// widest name, at least the usual 220 and at most `room`; a name wider than that wraps, and its
// row grows by the lines it takes. The pop-up is never taller than ten plain rows: more rows
// scroll.
QSize popRows(QListWidget* list, int room)
{
    // Measured with the list's own font, so the font must be set before this function is called.
    const QFontMetrics metrics(list->font());
    const int count = list->count();
    const int most = MyTransferLogic::popHeight(MyTransferLogic::kRowsShown);
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = qMax(widest, metrics.horizontalAdvance(list->item(i)->text()));
    // Lays the rows out for a given scroll bar width, 0 meaning no bar. It writes the size hint of
    // each item and so may be run again; the later run replaces the hints of the earlier one.
    const auto layOut = [&](int scrollBar) {
        // The upper bound is raised to at least 220, so it cannot fall below the lower one when
        // the room is small. With a room of 256 and a widest name of 230, the width is 230 + 16 =
        // 246.
        const int width = qBound(kPopWidth, widest + 2 * kPopPadding + scrollBar, qMax(kPopWidth, room));
        // Undoes the same additions: 246 - 16 gives back 230, so the widest name still fits on one
        // line.
        const int textWidth = width - 2 * kPopPadding - scrollBar;
        int height = 0;
        for (int i = 0; i < count; ++i) {
            QListWidgetItem* item = list->item(i);
            // Only a name wider than the room wraps (the wrapping layout measures a little wider
            // than the advance).
            const QString text = item->text();
            // Holds a height in pixels, not a count of lines. The rectangle is practically
            // unlimited in height, so only its width makes the text wrap.
            const int lines = metrics.horizontalAdvance(text) <= textWidth
                                  ? metrics.height()
                                  : metrics.boundingRect(QRect(0, 0, textWidth, QWIDGETSIZE_MAX), Qt::TextWordWrap, text).height();
            // A text 17 high needs 17 + 12 = 29 and stays at the plain 30, while one wrapped to 34
            // gets 46.
            const int rowHeight = qMax(MyTransferLogic::kRowHeight, lines + 2 * kPopRowPadding);
            // The bar's width is left out, so that a row does not reach under it.
            item->setSizeHint(QSize(width - scrollBar, rowHeight));
            height += rowHeight;
        }
        return QSize(width, height);
    };
    // The first pass assumes no scroll bar. Twelve plain rows take 360, above the 300 allowed, and
    // lead to the second pass. That pass never has more text width than the first, so rows can
    // only stay or grow and the list still needs its bar.
    QSize size = layOut(0);
    // Rows that scroll leave the scroll bar's width to the names.
    if (size.height() > most)
        size = layOut(list->verticalScrollBar()->sizeHint().width());
    return {size.width(), qMin(size.height(), most)};
}

}  // namespace my_transfer_view
}  // namespace

QString ThemeScreenRules::transferPopRules()
{
    // The qualified name is needed: inside this member the bare name would find the member itself
    // and recurse without end.
    return my_transfer_view::transferPopRules();
}

MyTransferPage::MyTransferPage(QWidget* parent) : FundDialog(QStringLiteral("transfer_dialog"), my_transfer_view::kWidth, parent)
{
    MyTransferLogic* logic = &m_host.logic();

    // The header closes through the logic, the same way a successful transfer does.
    auto* head = new MyAlertHeadPage([logic] { logic->closeTransferDialog(); },
                                     Translator::tr(QStringLiteral("机构内转")), this);
    head->setObjectName(QStringLiteral("transfer_head"));

    FieldDisableOptions nameOptions;
    nameOptions.textWidth = my_transfer_view::labelWidth();
    nameOptions.fieldWidth = my_transfer_view::fieldWidth();
    // The account number is read once here and refresh() does not touch it; the logic fills it in
    // its own constructor.
    auto* name = new FieldDisablePage(my_transfer_view::textColor(),
                                      Translator::tr(QStringLiteral("证券")) + QLatin1Char(' ') + m_host.state().tradeAccountNo,
                                      my_transfer_view::labelColor(), Translator::tr(QStringLiteral("姓名")), nameOptions, this);
    name->setObjectName(QStringLiteral("transfer_name"));

    // The row has a layout of its own, so refresh() can swap it without disturbing its place in
    // the column.
    m_outHolder = new QHBoxLayout;
    m_outHolder->setContentsMargins(0, 0, 0, 0);
    m_out = accountRow(true, QString());
    m_outHolder->addWidget(m_out);

    // The boxes report 1 or 2, the same values as transferIndex in the state.
    const auto choose = [logic](int value) { logic->getTransferIndex(value); };
    m_hkd = new ChooseBoxPage(QStringLiteral("HKD"), 1, 0, choose, my_transfer_view::textColor(), this);
    m_hkd->setObjectName(QStringLiteral("transfer_hkd"));
    m_cnh = new ChooseBoxPage(QStringLiteral("CNH"), 2, 0, choose, my_transfer_view::textColor(), this);
    m_cnh->setObjectName(QStringLiteral("transfer_cnh"));
    auto* currencyRow = new QHBoxLayout;
    currencyRow->setContentsMargins(my_transfer_view::kInset, 0, 0, 0);
    currencyRow->setSpacing(0);
    // The key has no entry in either table and shows as it is.
    auto* currencyLabel = new QLabel(QStringLiteral("转出币种"), this);
    currencyLabel->setObjectName(QStringLiteral("transfer_currency_label"));
    currencyLabel->setFixedWidth(my_transfer_view::labelWidth());
    currencyLabel->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(currencyLabel, my_transfer_view::labelColor());
    currencyRow->addWidget(currencyLabel);
    currencyRow->addWidget(m_hkd);
    currencyRow->addSpacing(20);
    currencyRow->addWidget(m_cnh);
    currencyRow->addStretch(1);

    auto* availableLabel = new QLabel(Translator::tr(QStringLiteral("参考可转出金额")), this);
    availableLabel->setObjectName(QStringLiteral("transfer_available_label"));
    availableLabel->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(availableLabel, my_transfer_view::labelColor());
    m_available = new QLabel(this);
    m_available->setObjectName(QStringLiteral("transfer_available"));
    m_available->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_available, my_transfer_view::textColor());
    auto* availableRow = new QHBoxLayout;
    availableRow->setContentsMargins(my_transfer_view::kInset, 0, my_transfer_view::kInset, 0);
    availableRow->setSpacing(8);
    availableRow->addWidget(availableLabel);
    availableRow->addWidget(m_available, 1);

    MyAlertFieldOptions amountOptions;
    amountOptions.isNumber = true;
    amountOptions.isDecimal = true;
    amountOptions.digitInt = 2;
    amountOptions.maxTextCount = MyTransferLogic::kAmountLength;
    amountOptions.carriage = MyTransferLogic::kAmountCarriage;
    amountOptions.isSuffer = true;
    // Empty because no currency is chosen yet; refresh() later writes the currency into the
    // field's unit label.
    amountOptions.sufferName = QString();
    amountOptions.textColor = my_transfer_view::labelColor();
    amountOptions.textWidth = my_transfer_view::labelWidth();
    amountOptions.fieldWidth = my_transfer_view::fieldWidth();
    // The logic regroups the digits and writes them back into the controller this field was given,
    // so the field and the logic share one text.
    amountOptions.onValueChanged = [logic](const QString& text) { logic->changeMoneyValue(text); };
    m_amount = new MyAlertFieldPage(my_transfer_view::borderColor(), logic->moneyController(), my_transfer_view::textColor(), my_transfer_view::hintColor(),
                                    Translator::tr(QStringLiteral("请输入")), Translator::tr(QStringLiteral("转出金额")),
                                    amountOptions, this);
    m_amount->setObjectName(QStringLiteral("transfer_amount"));

    m_inHolder = new QHBoxLayout;
    m_inHolder->setContentsMargins(0, 0, 0, 0);
    m_in = accountRow(false, QString());
    m_inHolder->addWidget(m_in);

    MyAlertFieldOptions remarkOptions;
    remarkOptions.maxTextCount = 20;
    remarkOptions.textColor = my_transfer_view::labelColor();
    remarkOptions.textWidth = my_transfer_view::labelWidth();
    remarkOptions.fieldWidth = my_transfer_view::fieldWidth();
    // The remark is copied into the state on each change and sent from there, whereas the amount
    // is read from its controller at submit.
    remarkOptions.onValueChanged = [logic](const QString& text) { logic->changeRemarkValue(text); };
    auto* remark = new MyAlertFieldPage(my_transfer_view::borderColor(), logic->optionController(), my_transfer_view::textColor(), my_transfer_view::hintColor(),
                                        Translator::tr(QStringLiteral("选填")), Translator::tr(QStringLiteral("备注")),
                                        remarkOptions, this);
    remark->setObjectName(QStringLiteral("transfer_remark"));

    m_note = new QLabel(Translator::tr(QStringLiteral("机构内转说明")), this);
    m_note->setObjectName(QStringLiteral("transfer_note"));
    m_note->setWordWrap(true);
    m_note->setFont(ControlPaint::font(this, 12));
    ThemeRole::setText(m_note, my_transfer_view::hintColor());
    // In a layout of its own: the margins of a wrapped label would be left out of its height.
    auto* noteBox = new QVBoxLayout;
    noteBox->setContentsMargins(my_transfer_view::kInset, 0, my_transfer_view::kInset, 0);
    noteBox->addWidget(m_note);

    m_submit = new QPushButton(Translator::tr(QStringLiteral("提交")), this);
    m_submit->setObjectName(QStringLiteral("transfer_submit"));
    m_submit->setFixedSize(my_transfer_view::kSubmitSize);
    ControlPaint::dialogButton(m_submit, ControlColors::tradePrice(), ControlColors::tipButtonText(),
                               ControlPaint::kTextSize);
    connect(m_submit, &QPushButton::clicked, this, [this, logic] {
        // Taking the focus away first lets a field finish its focus-out handling before subMit()
        // reads the amount.
        if (QWidget* focused = focusWidget())
            focused->clearFocus();
        logic->subMit();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_submit);
    buttons->addStretch(1);

    // Only the top-level layout is given the dialog as parent; the widgets and layouts added to it
    // follow. Side margins are 0 so that the header spans the full width.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(16);
    column->addWidget(name);
    column->addSpacing(12);
    column->addLayout(m_outHolder);
    column->addSpacing(12);
    column->addLayout(currencyRow);
    column->addSpacing(12);
    column->addLayout(availableRow);
    column->addSpacing(12);
    column->addWidget(m_amount);
    column->addSpacing(12);
    column->addLayout(m_inHolder);
    column->addSpacing(12);
    column->addWidget(remark);
    column->addSpacing(16);
    column->addLayout(noteBox);
    column->addSpacing(20);
    column->addLayout(buttons);

    new ControlWatch(this, {});
    // Must come last, as refresh() uses the rows, the boxes, the amount field and the available
    // label without testing them for null. It also puts the first \"--\" on show.
    refresh(QString());
}

MyTransferPage::~MyTransferPage() = default;

// The route argument is ignored: the form starts blank and takes its data from the logic.
RouteDialog* MyTransferPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new MyTransferPage(parent);
}

// Makes one account row for either side. The constructor calls it with an empty value, and
// refresh() calls it again with the chosen name, since a new choice replaces the row instead of
// editing it.
MyAlertButtonPage* MyTransferPage::accountRow(bool isOut, const QString& value)
{
    MyAlertButtonOptions options;
    options.fieldHeight = 28;
    options.textWidth = my_transfer_view::labelWidth();
    options.fieldWidth = my_transfer_view::fieldWidth();
    // The chosen account reads whole, as its list shows it.
    options.wrapsValue = true;
    // The side is captured by value, so a replacement row keeps opening the list for the same
    // side.
    auto* row = new MyAlertButtonPage([this, isOut] { transferClick(isOut); }, my_transfer_view::borderColor(), my_transfer_view::textColor(), my_transfer_view::hintColor(),
                                      value, my_transfer_view::labelColor(),
                                      Translator::tr(isOut ? QStringLiteral("转出账号") : QStringLiteral("转入账号")),
                                      options, this);
    row->setObjectName(isOut ? QStringLiteral("transfer_out") : QStringLiteral("transfer_in"));
    return row;
}

void MyTransferPage::transferClick(bool isOut)
{
    // A text field gives up its caret before the list covers the form.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    MyTransferLogic& logic = m_host.logic();
    // Must precede the choice: the published event names the account but not the side.
    logic.transferClick(isOut);
    // A copy, taken so that row numbers in the list keep matching the accounts even if a later
    // reply replaces the list in the state.
    const QList<MyTransferListModel> accounts = logic.state().transferList;
    auto* list = new QListWidget;
    ListDragScroll::enable(list);
    list->setObjectName(QStringLiteral("transfer_pop"));
    list->setFont(ControlPaint::font(this, my_transfer_view::kPopTextSize));
    // Every name whole: a long one wraps in its row, nothing scrolls sideways.
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThemeRole::setBackground(list, ColorRef::key("COLOR_2A2E34_F7F9FB"));
    ThemeRole::setText(list, my_transfer_view::textColor());
    for (const MyTransferListModel& account : accounts)
        list->addItem(account.organCode + QStringLiteral("   ") + account.name);
    // The click sends the account as an event, which the logic turns into a choice. The row number
    // is read before the pop-up is dismissed, because the item belongs to the list inside it; the
    // range test then guards the lookup, as row() gives -1 for an item it does not know.
    connect(list, &QListWidget::itemClicked, this, [list, accounts](QListWidgetItem* item) {
        const int at = list->row(item);
        PopToastManager::instance().dissmiss();
        if (at >= 0 && at < accounts.size())
            publish(EventPopTransferResult{accounts.at(at)});
    });
    // Read at each click, because refresh() may have put a new row in place of the old one,
    // perhaps a taller one.
    const MyAlertButtonPage* row = isOut ? m_out : m_in;
    // Window coordinates, since both the room and the pop-up's position are reckoned from the
    // window's corner.
    const QPoint at = row->mapTo(window(), QPoint(0, 0));
    // The pop-up lies inside the dialog's window: it may grow as far as the dialog's right edge.
    const int room = window()->width() - (at.x() + my_transfer_view::kPopLeft) - my_transfer_view::kPopEdge;
    // In a window 360 wide with the row at x 0, the room is 360 - 96 - 8 = 256. This must run
    // after the items are added, as it measures and sizes them.
    const QSize pop = my_transfer_view::popRows(list, room);
    // The top edge lies 2 above the row's bottom: a row at y 100 with a height of 28 puts the list
    // at 126. The row's current height is used, so a name that wraps pushes the list down.
    PopToastManager::instance().buildUI(at.x(), at.y() + row->height() - my_transfer_view::kPopOverlap, list, this,
                                        pop.height(), my_transfer_view::kPopLeft, 0, pop.width());
}

// Copies the state into the widgets and may be called at any time after construction; a repeated
// call with the same state builds no new rows.
void MyTransferPage::refresh(const QString&)
{
    const MyTransferState& s = m_host.state();
    // An unchosen account is compared with the translated placeholder, the text an empty row
    // shows. Comparing with the empty name instead would rebuild the row on each call.
    if (m_out->shownText() != (s.outAccountName.isEmpty() ? Translator::tr(QStringLiteral("请选择")) : s.outAccountName)) {
        MyAlertButtonPage* row = accountRow(true, s.outAccountName);
        // The layout lets go of the old row but neither hides nor deletes it, and it remains a
        // child of the dialog. So it is hidden at once and deleted later, after any event it is
        // still handling.
        m_outHolder->replaceWidget(m_out, row);
        m_out->hide();
        m_out->deleteLater();
        // transferClick() places its list by this pointer, so it must move to the new row before
        // the old one is deleted.
        m_out = row;
    }
    // The same exchange for the receiving side, independent of the one above, so a choice on one
    // side leaves the other row alone.
    if (m_in->shownText() != (s.inAccountName.isEmpty() ? Translator::tr(QStringLiteral("请选择")) : s.inAccountName)) {
        MyAlertButtonPage* row = accountRow(false, s.inAccountName);
        m_inHolder->replaceWidget(m_in, row);
        m_in->hide();
        m_in->deleteLater();
        m_in = row;
    }
    // Index 0 matches neither box, so none is marked until a currency is chosen.
    m_hkd->setGroupValue(s.transferIndex);
    m_cnh->setGroupValue(s.transferIndex);
    // Shows \"--\" from the moment the account or currency changes until the new quote arrives.
    m_available->setText(s.canTransferMoney);
    // The unit label is found by its object name inside the amount field and skipped if absent.
    // With no currency chosen its text is empty.
    if (auto* unit = m_amount->findChild<QLabel*>(QStringLiteral("field_unit")))
        unit->setText(s.transferIndex == 1 ? QStringLiteral("HKD") : s.transferIndex == 2 ? QStringLiteral("CNH") : QString());
}
