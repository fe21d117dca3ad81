/*
 * Builds and updates the extra rows an algorithmic order needs, with the form logic's state as the
 * one source of what they show. Clicks and typing go to the logic, and refresh() copies the state
 * back into the widgets. The selectors and the trigger field take their settings when made, so
 * rebuild() deletes them and makes new ones inside lasting slot widgets, then calls refresh() to
 * fill them. A new width, language, number of decimals or lock on the price kind leads there
 * through setColumns(), restyle() or refresh() itself.
 */
#include "pages/trade/trade_new/view/algo_form_rows.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text_editing_controller.h"
#include "dialog/trade/trade_algorithm/algo_select_pop.h"
#include "pages/trade/algo/algo_tool.h"
#include "pages/trade/trade_new/trade_new_form_logic.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/low_window.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace algo_form_rows {
constexpr int kBoxHeight = 26;
// The condition's box, or what its longest choice needs where that is less (English): the
// trigger price beside it keeps room for its hint.
constexpr int kConditionWidth = 100;
constexpr int kTriggerWidth = 90;
constexpr int kTriggerGap = 10;
constexpr int kTimeWidth = 87;
constexpr int kDashWidth = 16;
const QPoint kPopOffset(100, 26);

QPushButton* box(QWidget* parent, const QString& name, int width)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFixedSize(width, kBoxHeight);
    b->setCursor(Qt::PointingHandCursor);
    // A click on a time box leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    ThemeRole::set(b, "algoTimeBox");
    ThemeRole::setBorder(b, TradeColorTool::borderColor());
    ThemeRole::setText(b, TradeColorTool::fieldColor());
    return b;
}

// A slot holds its place in the row while the page inside it is deleted and made anew, so a
// rebuild never has to find the right position in the outer layout.
QWidget* slot(QWidget* parent)
{
    auto* s = new QWidget(parent);
    auto* row = new QHBoxLayout(s);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return s;
}

// Opens a selector's list under its field.
void openBelow(MyAlertButtonPage* selector, const QStringList& items, int width, std::function<void(int)> chosen)
{
    // The pages are held in QPointers, which read null once a page is deleted; then there is
    // nothing to open the list under.
    if (!selector)
        return;
    QWidget* field = selector->fieldBox();
    // The list grows by 30 pixels an entry, so three choices make it 90 high. It starts kBoxHeight
    // down, at the field's lower edge.
    AlgoSelectPop::open(field, items, QPoint(0, kBoxHeight), QSize(width, int(items.size()) * 30),
                        [chosen = std::move(chosen)](int i) {
                            chosen(i);
                            PopToastManager::instance().dissmiss();
                        });
}

// The role in this selector must be the one box() sets, or the time boxes lose their left-aligned
// text and padding.
QString algoTimeBoxRules()
{
    return QStringLiteral("QPushButton[theme~=\"role:algoTimeBox\"] { background: transparent; text-align: left;"
                          " padding-left: 6px; }\n");
}

}  // namespace algo_form_rows
}  // namespace

QString ThemeScreenRules::algoTimeBoxRules()
{
    // The namespace must be spelled out: the bare name would find this member first and call
    // itself without end.
    return algo_form_rows::algoTimeBoxRules();
}

AlgoFormRows::AlgoFormRows(TradeNewFormLogic* logic, const QString& prefix, QWidget* parent)
    : QWidget(parent), m_logic(logic), m_prefix(prefix)
{
    setObjectName(prefix + QStringLiteral("_algo_rows"));
    // The text lives in a controller made once, so it outlasts the trigger fields that rebuild()
    // replaces.
    m_triggerText = new TextEditingController(this);

    m_windowRow = new QWidget(this);
    m_windowLabel = new QLabel(m_windowRow);
    m_windowLabel->setFont(ControlPaint::font(m_windowRow, 14));
    ThemeRole::setText(m_windowLabel, TradeColorTool::leftTextColor());
    m_start = algo_form_rows::box(m_windowRow, prefix + QStringLiteral("_algo_start"), algo_form_rows::kTimeWidth);
    m_end = algo_form_rows::box(m_windowRow, prefix + QStringLiteral("_algo_end"), algo_form_rows::kTimeWidth);
    auto* dash = new QLabel(QStringLiteral("—"), m_windowRow);
    dash->setFixedWidth(algo_form_rows::kDashWidth);
    dash->setAlignment(Qt::AlignCenter);
    auto* w = new QHBoxLayout(m_windowRow);
    w->setContentsMargins(20, 0, 0, 0);
    w->setSpacing(0);
    w->addWidget(m_windowLabel);
    w->addWidget(m_start);
    w->addWidget(dash);
    w->addWidget(m_end);
    w->addStretch();
    // The argument says which end of the window is picked: 0 for the start, 1 for the end.
    connect(m_start, &QPushButton::clicked, this, [this] { m_logic->showTime(0); });
    connect(m_end, &QPushButton::clicked, this, [this] { m_logic->showTime(1); });

    m_triggerRow = new QWidget(this);
    m_conditionSlot = algo_form_rows::slot(m_triggerRow);
    m_triggerSlot = algo_form_rows::slot(m_triggerRow);
    auto* t = new QHBoxLayout(m_triggerRow);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(algo_form_rows::kTriggerGap);
    t->addWidget(m_conditionSlot);
    t->addWidget(m_triggerSlot);
    t->addStretch();

    m_priceKindSlot = algo_form_rows::slot(this);
    // The form moves it into its price row.
    m_marketSlot = algo_form_rows::slot(this);
    // The slot joins no layout here. Once the form has moved it, it has another Qt parent, but
    // this class goes on using the pointer, so the slot must live as long as these rows do.
    m_marketSlot->hide();
    m_marketSlot->setObjectName(prefix + QStringLiteral("_algo_market"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(LowWindow::kAlgoRowGap.full);
    column->addWidget(m_windowRow);
    column->addWidget(m_triggerRow);
    column->addWidget(m_priceKindSlot);

    // Only text that differs from the state goes to the logic. When refresh() or rebuild() writes
    // the state's own text into the controller, the two are equal and nothing is sent back.
    connect(m_triggerText, &TextEditingController::changed, this, [this] {
        if (m_triggerText->text() != m_logic->tradeForm().triggerPriceText)
            m_logic->triggerPriceChange(m_triggerText->text());
    });

    new ControlWatch(this, [this] { restyle(); });
    // The first build needs the slots and the controller made above. Its triggerFieldMade signal
    // comes before an owner can connect to it.
    restyle();
}

AlgoFormRows::~AlgoFormRows() = default;

void AlgoFormRows::setColumns(int labelWidth, int fieldWidth)
{
    // Equal widths must not rebuild, since that would replace a field the user may be typing in.
    // The starting values 80 and 200 need no call: the constructor builds with them.
    if (labelWidth == m_labelWidth && fieldWidth == m_fieldWidth)
        return;
    m_labelWidth = labelWidth;
    m_fieldWidth = fieldWidth;
    m_windowLabel->setFixedWidth(labelWidth);
    // The window's two times and their dash take no more than a field.
    const int timeWidth = std::min(algo_form_rows::kTimeWidth, (fieldWidth - algo_form_rows::kDashWidth) / 2);
    // A field of 200 leaves (200 - 16) / 2 = 92, cut to 87; a field of 170 gives each box 77.
    m_start->setFixedWidth(timeWidth);
    m_end->setFixedWidth(timeWidth);
    rebuild();
}

void AlgoFormRows::openKinds(QWidget* anchor)
{
    AlgoSelectPop::open(anchor, m_logic->tradeForm().typeList, algo_form_rows::kPopOffset, QSize(200, 120), [this](int i) {
        m_logic->chooseTradeType(i);
        PopToastManager::instance().dissmiss();
    });
}

int AlgoFormRows::conditionWidth() const
{
    QStringList shown;
    // The width is measured on the translated texts, since those are what the box shows.
    for (const QString& key : m_logic->tradeForm().conditionList)
        shown << Translator::tr(key);
    return std::min(algo_form_rows::kConditionWidth, MyAlertButtonPage::fieldWidthFor(this, 14, shown));
}

void AlgoFormRows::openConditions()
{
    algo_form_rows::openBelow(m_condition, m_logic->tradeForm().conditionList, conditionWidth(),
              [this](int i) { m_logic->chooseConditionType(i); });
}

void AlgoFormRows::openPriceKinds()
{
    algo_form_rows::openBelow(m_priceKind, m_logic->tradeForm().priceList, m_fieldWidth, [this](int i) { m_logic->choosePriceType(i); });
}

void AlgoFormRows::openMarkets()
{
    algo_form_rows::openBelow(m_market, m_logic->tradeForm().marketList, m_fieldWidth, [this](int i) { m_logic->chooseMarketType(i); });
}

MyAlertButtonPage* AlgoFormRows::selector(QWidget* slot, const QString& label, int fieldWidth, bool canClick,
                                          const char* name, void (AlgoFormRows::*open)())
{
    MyAlertButtonOptions options;
    options.fieldWidth = fieldWidth;
    options.textWidth = m_labelWidth;
    options.canClick = canClick;
    const auto border = canClick ? TradeColorTool::borderColor() : TradeColorTool::disableBorderColor();
    // The page keeps a pointer to the opening method, which looks up the current selector at the
    // time of the click.
    auto* page = new MyAlertButtonPage([this, open] { (this->*open)(); }, border, TradeColorTool::fieldColor(),
                                       TradeColorTool::hitStringColor(), QString(), TradeColorTool::leftTextColor(),
                                       Translator::tr(label), options, slot);
    page->setObjectName(m_prefix + QLatin1String(name));
    slot->layout()->addWidget(page);
    return page;
}

void AlgoFormRows::rebuild()
{
    // The shared fields take their label, width, decimals and whether they open when made.
    const TradeNewFormState& s = m_logic->tradeForm();
    // Deleting a page also takes it out of its slot's layout and clears its QPointer. On the first
    // build the pointers are null, which delete accepts.
    delete m_condition;
    delete m_priceKind;
    delete m_market;
    delete m_triggerPrice;
    // Both values must be noted before the refresh() below, which compares them with the state and
    // would otherwise call rebuild() again without end.
    m_builtDigits = s.digitInt;
    m_builtPriceKindOpens = s.typeIndex != 3;
    const int condition = conditionWidth();
    m_condition = selector(m_conditionSlot, QStringLiteral("触发条件"), condition, true, "_algo_condition",
                           &AlgoFormRows::openConditions);
    // A Trigger order keeps the limit price: its price kind does not open.
    m_priceKind = selector(m_priceKindSlot, QStringLiteral("价格类型"), m_fieldWidth, m_builtPriceKindOpens,
                           "_algo_price_kind", &AlgoFormRows::openPriceKinds);
    m_market = selector(m_marketSlot, QStringLiteral("交易价格"), m_fieldWidth, true, "_algo_rival",
                        &AlgoFormRows::openMarkets);

    MyAlertFieldOptions field;
    field.digitInt = s.digitInt;
    field.fieldHeight = algo_form_rows::kBoxHeight;
    // Condition and trigger price take no more than a field: a wide caption column (English)
    // leaves the trigger price less than its 90 pixels.
    field.fieldWidth = std::min(algo_form_rows::kTriggerWidth, m_fieldWidth - condition - algo_form_rows::kTriggerGap);
    field.isNumber = true;
    field.isDecimal = true;
    field.carriage = TradeNewFormLogic::kTriggerPriceCarriage;
    field.leftMargin = 0;
    field.textWidth = 0;
    field.textColor = TradeColorTool::fieldColor();
    m_triggerText->setText(s.triggerPriceText);
    m_triggerPrice = new MyAlertFieldPage(TradeColorTool::borderColor(), m_triggerText, TradeColorTool::fieldColor(),
                                          TradeColorTool::hitStringColor(), Translator::tr(QStringLiteral("触发价")),
                                          QString(), field, m_triggerSlot);
    m_triggerPrice->setObjectName(m_prefix + QStringLiteral("_algo_trigger"));
    m_triggerPrice->field()->setObjectName(m_prefix + QStringLiteral("_algo_trigger_price"));
    m_triggerSlot->layout()->addWidget(m_triggerPrice);
    // The new selectors have no value until this call.
    refresh();
    // The former field is gone by now, so a listener must drop its old pointer and take this one.
    Q_EMIT triggerFieldMade(m_triggerPrice->field());
}

bool AlgoFormRows::showsMarketPrice() const
{
    const TradeNewFormState& s = m_logic->tradeForm();
    // Type 0 is the limit order and type 3 the Trigger order, neither of which uses a rival level.
    // Type 1 with price kind 1 gives true; type 3 with price kind 1 gives false.
    return s.typeIndex != 0 && s.typeIndex != 3 && s.priceIndex != 0;
}

void AlgoFormRows::refresh()
{
    const TradeNewFormState& s = m_logic->tradeForm();
    // Decimals and the lock are fixed when the widgets are made. Going from type 1 to type 3, for
    // instance, needs a price selector that does not open. rebuild() calls back here with matching
    // values, so the work is done on return.
    if (s.digitInt != m_builtDigits || (s.typeIndex != 3) != m_builtPriceKindOpens) {
        rebuild();
        return;
    }
    setVisible(s.typeIndex != 0);
    m_start->setText(AlgoTool::formatTime(s.startTime));
    m_end->setText(AlgoTool::formatTime(s.endTime));
    m_triggerRow->setVisible(s.typeIndex == 3);
    // value() gives an empty string for an index outside the list, so a short or empty list shows
    // a blank box.
    m_condition->setValue(Translator::tr(s.conditionList.value(s.conditionIndex)));
    // Text that already matches is left alone while the user types; if the logic holds a different
    // text, that one replaces what was typed.
    if (m_triggerText->text() != s.triggerPriceText)
        m_triggerText->setText(s.triggerPriceText);
    m_priceKind->setValue(Translator::tr(s.priceList.value(s.priceIndex)));
    m_market->setValue(Translator::tr(s.marketList.value(s.marketIndex)));
    // Once in the form's price row the slot is no longer hidden along with these rows, so it needs
    // its own test, which covers the limit order too.
    m_marketSlot->setVisible(showsMarketPrice());
}

void AlgoFormRows::restyle()
{
    m_windowLabel->setText(Translator::tr(QStringLiteral("起止时间")));
    m_windowLabel->setFixedWidth(m_labelWidth);
    // The window's caption is kept and given its new text, but the selectors and the trigger field
    // must be remade to take new translations.
    rebuild();
}
