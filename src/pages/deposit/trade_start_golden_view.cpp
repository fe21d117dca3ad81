/*
 * Builds the deposit notice as a frameless modal dialog and keeps its controls in step with the
 * state that m_host gives out. Clicks on the controls are handed to the logic, and refresh() then
 * draws the whole state again, while restyle() redoes what depends on theme colours and translated
 * texts. The amount runs both ways: edited() passes an edit through the input rule into the
 * controller, and the controller's changed signal writes the text back into the field, with
 * m_writing keeping the two from crossing. The card pop-up lives outside the dialog, so its layer
 * is remembered and closed both from refresh() and from the destructor.
 */
#include "pages/deposit/trade_start_golden_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/ob_theme_image.h"
#include "common/input_format.h"
#include "common/text_editing_controller.h"
#include "pages/deposit/deposit_assets.h"
#include "pages/deposit/deposit_colors.h"
#include "dialog/deposit/my_trade_start_golden_card.h"
#include "utils/translation/translator.h"
#include "widgets/choose_box_page.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/drop_down_arrow.h"
#include "widgets/figure_paste_guard.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/ob_svg_image.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace trade_start_golden_view {

constexpr int kWidth = 360;
constexpr int kInset = 10;
constexpr int kNoteSize = 12;
constexpr int kFieldHeight = 26;
constexpr int kCurrencyLabelWidth = 80;
constexpr int kSlotHeight = 66;
constexpr int kSlotGap = 20;
constexpr int kClearSize = 16;
// Serves as the distance from the top edge and from the right edge alike, so changing it moves the
// clear button along both.
constexpr int kClearTop = 6;
constexpr int kPlaceholderSize = 24;
constexpr int kPopupWidth = 225;
constexpr int kPopupTop = 26;
constexpr QSize kSubmitSize(80, 30);
const QString kPlaceholder = QStringLiteral("assets/images/trade_golden_upload_picture.png");
// Only fills the href of the instruction's link. The linkActivated handler ignores the target, so
// a second link in that text would need the handler to tell them apart.
const QString kLinkTarget = QStringLiteral("company_account");

// A label and its field share a row two sevenths to five sevenths.
QHBoxLayout* sevenths(QWidget* label, QWidget* field, int rightInset)
{
    // The row has no parent yet; the caller gives it one through addLayout() or setLayout(), which
    // also reparents the widgets in it. The stretches share what the inset leaves: in the 340 wide
    // form, an inset of 20 leaves 320, about 91 for the label and 229 for the field, as far as
    // their size hints allow.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, rightInset, 0);
    row->setSpacing(0);
    row->addWidget(label, 2);
    row->addWidget(field, 5);
    return row;
}

// The words after "role:" are the names given to ThemeRole::set() further down, so a role renamed
// in one place must be renamed in the other. The card field's right padding of 22px keeps a long
// card title from running under the right edge, where the button carries its drop-down arrow.
QString depositFormRules()
{
    return QStringLiteral("QPushButton[theme~=\"role:depositClear\"] { border: none; background: transparent; }\n"
                          "QPushButton[theme~=\"role:depositCard\"] { background: transparent; border-radius: 2px;"
                          " text-align: left; padding-left: 6px; padding-right: 22px; }\n"
                          "QPushButton[theme~=\"role:depositSlot\"] { background: transparent; }\n");
}

}  // namespace trade_start_golden_view
}  // namespace

// Defined here so that the rules stay beside the widgets they style; the function it calls has
// internal linkage and cannot be reached from elsewhere.
QString ThemeScreenRules::depositFormRules()
{
    return trade_start_golden_view::depositFormRules();
}

// The build methods create the widgets that the closing calls use, so showAmountFocus(), restyle()
// and refresh() have to stay after them.
OBTradeStartGoldenPage::OBTradeStartGoldenPage(QWidget* parent) : RouteDialog(parent)
{
    DepositAssets::load();
    setObjectName(QStringLiteral("deposit_notice_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // The dialog deletes itself on closing, so it must be made with new, as fromRoute() does, and
    // a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog that takes the focus itself gives the amount field's caret somewhere to go.
    setFocusPolicy(Qt::ClickFocus);
    // The lambdas below keep this raw pointer, which relies on m_host holding the same logic for
    // as long as the dialog's controls can fire.
    TradeStartGoldenLogic* logic = &m_host.logic();

    auto* head = new MyAlertHeadPage([logic] { logic->showStartGoldenCancel(); },
                                     Translator::tr(QStringLiteral("发起入金")), this);
    head->setObjectName(QStringLiteral("deposit_notice_head"));
    // The head holds the width; the box follows its content's height as texts and pictures change.
    head->setFixedWidth(trade_start_golden_view::kWidth);
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    ThemeRole::setBackground(m_divider, DepositColors::divider());

    // Builds one currency row and appends its boxes to the given list, through which refresh()
    // later marks the chosen one. Each box carries the number the logic's choose method takes, and
    // its object name is the row's name plus the text in lower case, such as
    // deposit_notice_golden_hkd.
    const auto currencyRow = [this](const char* labelKey, const char* name, const QList<std::pair<QString, int>>& options,
                                    QList<ChooseBoxPage*>& boxes, std::function<void(int)> choose) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        QLabel* label = rowLabel(QString::fromUtf8(labelKey), name);
        label->setFixedWidth(trade_start_golden_view::kCurrencyLabelWidth);
        row->addWidget(label);
        for (const auto& [text, value] : options) {
            auto* box = new ChooseBoxPage(text, value, 0, choose, DepositColors::text(), this);
            box->setObjectName(QString::fromLatin1(name) + QLatin1Char('_') + text.toLower());
            boxes.append(box);
            row->addWidget(box);
        }
        row->addStretch(1);
        return row;
    };

    // The form keeps the box's width whatever its texts would like; wrapped rows grow in height.
    auto* body = new QWidget(this);
    body->setFixedWidth(trade_start_golden_view::kWidth);
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(trade_start_golden_view::kInset, 20, trade_start_golden_view::kInset, 20);
    form->setSpacing(0);
    form->addWidget(buildInstruction());
    form->addSpacing(10);
    form->addWidget(buildCardRow());
    form->addSpacing(10);
    // The two currency rows number their options differently: CNH is 4 as the currency sent but 2
    // as the currency credited, and HKD is 2 here but 1 there. The values must not be carried from
    // one row to the other.
    form->addLayout(currencyRow("入金币种", "deposit_notice_golden",
                                {{QStringLiteral("HKD"), 2}, {QStringLiteral("USD"), 3}, {QStringLiteral("CNH"), 4}},
                                m_goldenBoxes, [logic](int value) { logic->chooseGoldenCurrency(value); }));
    form->addSpacing(10);
    form->addWidget(buildAmountRow());
    form->addSpacing(5);
    form->addLayout(currencyRow("到账币种", "deposit_notice_account",
                                {{QStringLiteral("HKD"), 1}, {QStringLiteral("CNH"), 2}}, m_accountBoxes,
                                [logic](int value) { logic->chooseAccountCurrency(value); }));
    form->addSpacing(5);
    auto* proofNote = new QLabel(Translator::tr(QStringLiteral("请上传汇款凭证照片等相关资料")), this);
    proofNote->setObjectName(QStringLiteral("deposit_notice_proof_note"));
    proofNote->setFont(ControlPaint::font(this, trade_start_golden_view::kNoteSize));
    proofNote->setWordWrap(true);
    ThemeRole::setText(proofNote, DepositColors::note());
    form->addLayout(trade_start_golden_view::sevenths(rowLabel(QStringLiteral("上传凭证"), "deposit_notice_proof_label"), proofNote, 20));
    form->addSpacing(14);
    form->addWidget(buildSlots());
    form->addSpacing(20);
    auto* arrival = new QLabel(
        Translator::tr(QStringLiteral("说明：预估到账时间为1~4个工作日，实时进度及实际到账 情况请至[我的资金流水]中查看")), this);
    arrival->setObjectName(QStringLiteral("deposit_notice_arrival_note"));
    arrival->setFont(ControlPaint::font(this, trade_start_golden_view::kNoteSize));
    arrival->setWordWrap(true);
    ThemeRole::setText(arrival, DepositColors::note());
    form->addWidget(arrival);

    m_submit = new QPushButton(Translator::tr(QStringLiteral("提交")), this);
    m_submit->setObjectName(QStringLiteral("deposit_notice_submit"));
    m_submit->setFixedSize(trade_start_golden_view::kSubmitSize);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::set(m_submit, ThemeRole::prompt);
    ThemeRole::setBackground(m_submit, DepositColors::submitBackground());
    ThemeRole::setText(m_submit, DepositColors::submitText());
    connect(m_submit, &QPushButton::clicked, this, [logic] { logic->tradeStartGolden(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    // Ties the dialog's size to the layout's size hint, so it grows and shrinks with the wrapped
    // texts and cannot be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(head);
    column->addWidget(m_divider);
    column->addWidget(body);
    column->addWidget(m_submit, 0, Qt::AlignHCenter);

    // The field shows what the controller holds, also when the logic rewrites it.
    connect(logic->controller(), &TextEditingController::changed, this, [this] {
        // edited() raises this flag while it stores a value and brings the field in line itself
        // afterwards. Without the check, the field would be rewritten in the middle of that edit,
        // before the separators are put in.
        if (m_writing)
            return;
        const QString text = m_host.logic().controller()->text();
        // setText() drops the selection and the undo history, so it is called only when the text
        // really differs.
        if (m_amount->text() != text)
            m_amount->setText(text);
        m_amount->setCursorPosition(int(text.size()));
    });
    // No focus event has come yet, so the first border has to be set by hand.
    showAmountFocus();
    new ControlWatch(this, [this] { restyle(); });
    // The instruction paragraphs and the clear icons get their content only in restyle(), so it
    // has to run once now and not just when the watch calls it.
    restyle();
    // Fills the card field, the currency boxes and the picture slots from the starting state; the
    // argument is not used.
    refresh(QString());
}

OBTradeStartGoldenPage::~OBTradeStartGoldenPage()
{
    // The card pop-up lives on the window's layer; it goes with the notice that opened it.
    if (m_cardLayer && PopToastManager::instance().currentLayer() == m_cardLayer)
        PopToastManager::instance().dissmiss();
}

// The route's arguments are ignored: the notice takes nothing from the page that opens it.
RouteDialog* OBTradeStartGoldenPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new OBTradeStartGoldenPage(parent);
}

// The key is the Chinese text itself, looked up by the translator, while the name becomes the
// object name and is read as Latin-1, so it should stay plain ASCII.
QLabel* OBTradeStartGoldenPage::rowLabel(const QString& key, const char* name)
{
    auto* label = new QLabel(Translator::tr(key), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    // English labels are longer than the Chinese ones the rows were laid out for.
    label->setWordWrap(true);
    ThemeRole::setText(label, DepositColors::label());
    return label;
}

// Makes the two paragraphs without any text. Their HTML contains resolved colours, so restyle()
// writes it and can write it again.
QWidget* OBTradeStartGoldenPage::buildInstruction()
{
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    // A fixed width lets the wrapped paragraphs know their height before the first layout.
    const int width = trade_start_golden_view::kWidth - 2 * trade_start_golden_view::kInset;
    m_instruction = new QLabel(holder);
    m_instruction->setObjectName(QStringLiteral("deposit_notice_instruction"));
    m_instruction->setFixedWidth(width);
    m_instruction->setWordWrap(true);
    m_instruction->setTextFormat(Qt::RichText);
    m_instruction->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    connect(m_instruction, &QLabel::linkActivated, this, [this](const QString&) { m_host.logic().showCompanyAccount(); });
    m_instructionTwo = new QLabel(holder);
    m_instructionTwo->setObjectName(QStringLiteral("deposit_notice_instruction_two"));
    m_instructionTwo->setFixedWidth(width);
    m_instructionTwo->setWordWrap(true);
    m_instructionTwo->setTextFormat(Qt::RichText);
    m_instructionTwo->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    column->addWidget(m_instruction);
    column->addWidget(m_instructionTwo);
    return holder;
}

QWidget* OBTradeStartGoldenPage::buildCardRow()
{
    auto* holder = new QWidget(this);
    m_cardField = new QPushButton(holder);
    m_cardField->setObjectName(QStringLiteral("deposit_notice_card"));
    m_cardField->setFixedHeight(trade_start_golden_view::kFieldHeight);
    m_cardField->setCursor(Qt::PointingHandCursor);
    m_cardField->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::set(m_cardField, "depositCard");
    ThemeRole::setBorder(m_cardField, DepositColors::border());
    // Parented to the button, which therefore owns it.
    new DropDownArrow(m_cardField);
    connect(m_cardField, &QPushButton::clicked, this, [this] { showGoldenCard(); });
    auto* row = trade_start_golden_view::sevenths(rowLabel(QStringLiteral("入金银行卡"), "deposit_notice_card_label"), m_cardField, 0);
    holder->setLayout(row);
    return holder;
}

// The visible frame belongs to the box around the field, not to the line edit, so
// showAmountFocus() colours the box when the field gains or loses the caret.
QWidget* OBTradeStartGoldenPage::buildAmountRow()
{
    auto* holder = new QWidget(this);
    m_amountBox = new QWidget(holder);
    m_amountBox->setObjectName(QStringLiteral("deposit_notice_amount_box"));
    m_amountBox->setFixedHeight(trade_start_golden_view::kFieldHeight);
    ThemeRole::set(m_amountBox, ThemeRole::box);
    m_amount = new QLineEdit(m_amountBox);
    m_amount->setObjectName(QStringLiteral("deposit_notice_amount"));
    m_amount->setFrame(false);
    ThemeRole::set(m_amount, ThemeRole::bare);
    ThemeRole::setText(m_amount, DepositColors::text());
    m_amount->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    m_amount->setPlaceholderText(Translator::tr(QStringLiteral("请输入入金金额")));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Lets eventFilter() see the field's focus changes, which drive the border of the box.
    m_amount->installEventFilter(this);
    auto* inside = new QHBoxLayout(m_amountBox);
    inside->setContentsMargins(6, 0, 6, 0);
    inside->addWidget(m_amount);
    // Pasted figures are taken as they read or refused; typing keeps the amount's rule.
    connect(FigurePasteGuard::money(m_amount, m_host.logic().controller(), TradeStartGoldenLogic::kAmountCarriage),
            &FigurePasteGuard::edited, this,
            [this](const QString& text) { edited(text); });
    holder->setLayout(trade_start_golden_view::sevenths(rowLabel(QStringLiteral("入金金额"), "deposit_notice_amount_label"), m_amountBox, 20));
    return holder;
}

// Makes the widgets of one slot and wires them to the logic. The clear button is a child of the
// slot's button and lies on top of it, so a click on it empties the slot without also opening the
// file dialog.
OBTradeStartGoldenPage::PictureSlot OBTradeStartGoldenPage::buildSlot(QWidget* parent, TradeStartGoldenLogic::Slot which,
                                                                      const char* name)
{
    PictureSlot slot;
    slot.box = new QPushButton(parent);
    slot.box->setObjectName(QStringLiteral("deposit_notice_slot_%1").arg(QString::fromLatin1(name)));
    slot.box->setFixedHeight(trade_start_golden_view::kSlotHeight);
    slot.box->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(slot.box, "depositSlot");
    ThemeRole::setBorder(slot.box, DepositColors::border());
    slot.picture = new QLabel(slot.box);
    slot.picture->setAlignment(Qt::AlignCenter);
    // The label covers the slot's button; without this it would be the label that receives the
    // mouse instead of the button underneath.
    slot.picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* fill = new QHBoxLayout(slot.box);
    // One pixel on each side stays free for the border, which is why showSlot() takes 2 off both
    // the width and the height when it scales a picture.
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(slot.picture);
    slot.clear = new QPushButton(slot.box);
    slot.clear->setObjectName(QStringLiteral("deposit_notice_clear_%1").arg(QString::fromLatin1(name)));
    slot.clear->setFixedSize(trade_start_golden_view::kClearSize, trade_start_golden_view::kClearSize);
    slot.clear->setFlat(true);
    slot.clear->setCursor(Qt::PointingHandCursor);
    slot.clear->setIconSize(QSize(trade_start_golden_view::kClearSize, trade_start_golden_view::kClearSize));
    ThemeRole::set(slot.clear, "depositClear");
    // Stays hidden until showSlot() is given a path.
    slot.clear->hide();
    // Resizes of the slot are watched so that the clear button can follow the right edge.
    slot.box->installEventFilter(this);
    TradeStartGoldenLogic* logic = &m_host.logic();
    connect(slot.box, &QPushButton::clicked, this, [logic, which] { logic->showUploadPicture(which); });
    connect(slot.clear, &QPushButton::clicked, this, [logic, which] { logic->showCancelPicture(which); });
    return slot;
}

QWidget* OBTradeStartGoldenPage::buildSlots()
{
    auto* holder = new QWidget(this);
    auto* pair = new QWidget(holder);
    auto* slots = new QHBoxLayout(pair);
    slots->setContentsMargins(0, 0, 0, 0);
    slots->setSpacing(trade_start_golden_view::kSlotGap);
    // The index is tied to the state: refresh() draws img into entry 0 and imgTwo into entry 1, so
    // Slot::One has to stay first.
    m_slots[0] = buildSlot(pair, TradeStartGoldenLogic::Slot::One, "1");
    m_slots[1] = buildSlot(pair, TradeStartGoldenLogic::Slot::Two, "2");
    slots->addWidget(m_slots[0].box, 1);
    slots->addWidget(m_slots[1].box, 1);
    // The empty widget takes the label's share, which lines the pictures up with the fields above.
    holder->setLayout(trade_start_golden_view::sevenths(new QWidget(holder), pair, 20));
    return holder;
}

// Handles one edit of the amount. Typing 5 after "1,234" proposes "1,2345"; if the input rule
// keeps that, moneyChanged() shows it again as "12,345". If the rule refuses the edit, the old
// value stays in the controller and is put back into the field.
void OBTradeStartGoldenPage::edited(const QString& text)
{
    TextEditingController* controller = m_host.logic().controller();
    // Has to be read before setValue(), because it is both the text a refused edit falls back to
    // and the one the result is compared with.
    const TextEditingValue previous = controller->value();
    TextEditingValue proposed;
    proposed.text = text;
    proposed.selectionBase = m_amount->cursorPosition();
    proposed.selectionExtent = m_amount->cursorPosition();
    const TextEditingValue kept = InputFormat::formatEditUpdate(previous, proposed);
    // The flag covers setValue() alone. When moneyChanged() rewrites the controller below, the
    // changed handler is free to act again.
    m_writing = true;
    controller->setValue(kept);
    m_writing = false;
    // A refused edit keeps the old text, which is shown with its separators already.
    if (kept.text != previous.text)
        m_host.logic().moneyChanged(kept.text);
    // Needed even when nothing was accepted: the controller may hold its old text while the field
    // still shows the refused one, and the handler skipped the write made under the flag.
    const QString shown = controller->text();
    if (m_amount->text() != shown)
        m_amount->setText(shown);
    // The caret goes to the end after each edit, also after one made in the middle of the figure,
    // since separators may have shifted the positions.
    m_amount->setCursorPosition(int(shown.size()));
}

void OBTradeStartGoldenPage::showGoldenCard()
{
    // The amount field lets go of the caret before the pop-up opens.
    setFocus(Qt::OtherFocusReason);
    const TradeStartGoldenState& s = m_host.state();
    // The pop-up is placed in the window's coordinates, so the field's corner is mapped there
    // first.
    const QPoint field = m_cardField->mapTo(window(), QPoint(0, 0));
    auto* popup = new MyTradeStartGoldenCard(s.cardList);
    PopToastManager::instance().buildUI(field.x(), field.y(), popup, this,
                                        TradeStartGoldenLogic::cardPopupHeight(s.cardList.size()), 0, trade_start_golden_view::kPopupTop,
                                        trade_start_golden_view::kPopupWidth);
    // Read only after buildUI(), so that it names the layer just opened. refresh() and the
    // destructor compare it with the current layer and so leave alone a pop-up that has since
    // taken its place.
    m_cardLayer = PopToastManager::instance().currentLayer();
}

// Brings one slot in line with its path. The clear button is updated on each call, while the
// picture is loaded only when the path has changed.
void OBTradeStartGoldenPage::showSlot(PictureSlot& slot, const QString& path)
{
    slot.clear->setVisible(!path.isEmpty());
    slot.clear->move(slot.box->width() - trade_start_golden_view::kClearSize - trade_start_golden_view::kClearTop, trade_start_golden_view::kClearTop);
    slot.clear->raise();
    // Saves decoding the file again at each refresh. The pixmap test lets the very first call
    // through, when both paths are empty but no placeholder has been drawn. A file changed on disk
    // under the same path is not read again while it stays shown.
    if (path == slot.shownPath && !slot.picture->pixmap().isNull())
        return;
    slot.shownPath = path;
    const qreal ratio = devicePixelRatioF();
    if (path.isEmpty()) {
        slot.picture->setPixmap(OBSvgImage::render(trade_start_golden_view::kPlaceholder, QSize(trade_start_golden_view::kPlaceholderSize, trade_start_golden_view::kPlaceholderSize), ratio));
        return;
    }
    // The picture as it lies on disk, shown at once, before its upload has finished.
    QPixmap picture(path);
    // A file that cannot be decoded shows the placeholder, but its path is already remembered and
    // the clear button stays visible, so the slot can still be emptied.
    if (picture.isNull()) {
        slot.picture->setPixmap(OBSvgImage::render(trade_start_golden_view::kPlaceholder, QSize(trade_start_golden_view::kPlaceholderSize, trade_start_golden_view::kPlaceholderSize), ratio));
        return;
    }
    // Before the first layout the slot has no width yet; its height is fixed.
    const QSize room = QSize(qMax(slot.box->width(), trade_start_golden_view::kSlotHeight * 2), trade_start_golden_view::kSlotHeight) - QSize(2, 2);
    // Scaled in device pixels and then marked with the ratio, so it stays sharp on dense screens.
    // With a room of 130 by 64 and a ratio of 2, a 1000 by 500 picture becomes 256 by 128 pixels
    // and is shown as 128 by 64.
    picture = picture.scaled(room * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    slot.picture->setPixmap(picture);
}

// Draws everything from the state whatever the argument says, so calling it once too often does no
// harm.
void OBTradeStartGoldenPage::refresh(const QString&)
{
    const TradeStartGoldenState& s = m_host.state();
    // A counter is compared rather than the card, so picking the card that is already selected
    // closes the pop-up too.
    if (s.cardChoices != m_seenChoices) {
        m_seenChoices = s.cardChoices;
        if (m_cardLayer && PopToastManager::instance().currentLayer() == m_cardLayer)
            PopToastManager::instance().dissmiss();
    }
    const bool chosen = s.selectedCard.has_value();
    m_cardField->setText(chosen ? TradeStartGoldenLogic::cardTitle(*s.selectedCard)
                                : Translator::tr(QStringLiteral("请选择")));
    m_cardField->setProperty("chosen", chosen);
    ThemeRole::setText(m_cardField, chosen ? DepositColors::text() : DepositColors::hint());
    // The value 0 means no choice and belongs to none of the boxes, so nothing is marked until a
    // currency is picked.
    for (ChooseBoxPage* box : std::as_const(m_goldenBoxes))
        box->setGroupValue(s.goldenCurrency);
    for (ChooseBoxPage* box : std::as_const(m_accountBoxes))
        box->setGroupValue(s.accountCurrency);
    showSlot(m_slots[0], s.img);
    showSlot(m_slots[1], s.imgTwo);
}

// Rebuilds what holds a colour or an image as a fixed value: the HTML of the two paragraphs and
// the icon of the clear buttons. Neither would follow a change of theme by itself.
void OBTradeStartGoldenPage::restyle()
{
    const qreal ratio = devicePixelRatioF();
    const QString text = ControlPaint::css(DepositColors::text().resolve());
    const QString link = ControlPaint::css(DepositColors::link().resolve());
    // Qt's rich-text labels miscount the height of a paragraph with a larger line height, which
    // cuts wrapped English lines; the paragraphs keep the normal line height.
    const QString paragraph = QStringLiteral("<p style=\"margin:0; color:%1;\">%2</p>");
    // The texts are escaped because a translation may contain characters that HTML would read as
    // markup. Passing both values in one arg() call fills the places in a single pass, so a "%1"
    // inside a translation is left as it reads.
    m_instruction->setText(
        paragraph.arg(text, Translator::tr(QStringLiteral("1.将资金汇款至")).toHtmlEscaped() +
                                QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline;\">%3</a>")
                                    .arg(trade_start_golden_view::kLinkTarget, link, Translator::tr(QStringLiteral("Orba公司银行账户")).toHtmlEscaped()) +
                                Translator::tr(QStringLiteral("请使用您在本软件中绑定的银行卡操作")).toHtmlEscaped()));
    m_instructionTwo->setText(paragraph.arg(
        text, Translator::tr(QStringLiteral("如您已汇款，请填写以下入金信息，通知Orba查收入账")).toHtmlEscaped()));
    // The layout does not ask a wrapped rich text for its height at this width by itself.
    for (QLabel* label : {m_instruction, m_instructionTwo})
        label->setFixedHeight(label->heightForWidth(label->width()));
    const QPixmap clear = OBSvgImage::render(OBThemeImage::instance().configImage(QStringLiteral("btn_close")),
                                             QSize(trade_start_golden_view::kClearSize, trade_start_golden_view::kClearSize), ratio);
    for (PictureSlot& slot : m_slots)
        slot.clear->setIcon(QIcon(clear));
}

// Qt has already moved the focus when it sends FocusIn or FocusOut, so hasFocus() gives the new
// state even when called from the event filter.
void OBTradeStartGoldenPage::showAmountFocus()
{
    ThemeRole::setBorder(m_amountBox, m_amount->hasFocus() ? ControlColors::fieldFocus() : DepositColors::border());
}

// Only looks on: after its own updates it leaves the decision to the base class, so the field and
// the slots still get their events.
bool OBTradeStartGoldenPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_amount && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showAmountFocus();
    // The clear button keeps its corner when the slot changes size.
    if (event->type() == QEvent::Resize) {
        // Both slots come through the same filter, so the watched object is compared with each box
        // to move only the button that belongs to it.
        for (PictureSlot& slot : m_slots)
            if (watched == slot.box)
                slot.clear->move(slot.box->width() - trade_start_golden_view::kClearSize - trade_start_golden_view::kClearTop, trade_start_golden_view::kClearTop);
    }
    return RouteDialog::eventFilter(watched, event);
}

void OBTradeStartGoldenPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is resolved at each paint, so a repaint is enough to pick up another theme.
    painter.fillRect(rect(), DepositColors::background().resolve());
}

void OBTradeStartGoldenPage::showEvent(QShowEvent* event)
{
    // The size is settled before the dialog is centred, since centring depends on it. This happens
    // at each show and not when the content grows later.
    RouteDialog::showEvent(event);
    // As high as the wrapped rows need at the fixed width.
    adjustSize();
    ControlPaint::centreOnScreen(this);
}

// Gets the presses that no child has accepted. The focus widget can be null when nothing in the
// dialog has had the caret, hence the test.
void OBTradeStartGoldenPage::mousePressEvent(QMouseEvent* event)
{
    // A tap on a spot no control takes removes the caret from the amount field.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    RouteDialog::mousePressEvent(event);
}
