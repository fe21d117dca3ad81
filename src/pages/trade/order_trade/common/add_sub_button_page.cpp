/*
 * Builds a number field between a minus and a plus button and keeps its text within an input rule.
 * Edits arrive through the paste guard at edited, where the rule weighs them against m_last, the
 * last accepted value; the result is written back and reported through onChange. setText is the
 * quiet way in for the owner: it moves m_last along and does not call onChange itself. The buttons
 * leave the number alone and only pass their direction to onStep, so the owner has to work out the
 * new figure and set it.
 */
#include "pages/trade/order_trade/common/add_sub_button_page.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/figure_paste_guard.h"
#include "widgets/theme_role.h"

namespace {
namespace add_sub_button_page {
constexpr int kHeight = 26;
constexpr int kTapWidth = 30;
constexpr int kMaxFigureLength = 20;
}  // namespace add_sub_button_page
}  // namespace

AddSubButtonPage::AddSubButtonPage(const QString& name, const QString& label, const QString& hint, int decimals, FigureCarriage carriage,
                                   std::function<void(const QString&)> onChange, std::function<void(bool)> onStep,
                                   int fieldWidth, QWidget* parent)
    : QWidget(parent), m_labelKey(label), m_hintKey(hint), m_onChange(std::move(onChange))
{
    setObjectName(name + QStringLiteral("_row"));
    setFixedHeight(add_sub_button_page::kHeight);
    m_rule.isNumber = true;
    // The field's 20 characters count the figure, not the separators the form writes into a
    // quantity (counted, they would have a 17th digit cut the quantity to 15): the paste guard
    // keeps that length, not the typing rule.
    m_rule.maxTextCount = -1;
    // The paste guard does not exist yet, so this sets up the typing rule only; the guard receives
    // the same decimals when it is constructed below.
    setDecimals(decimals);

    m_label = new QLabel(this);
    m_label->setFixedWidth(80);
    ThemeRole::setText(m_label, TradeColorTool::leftTextColor());
    m_box = new QWidget(this);
    m_box->setObjectName(name + QStringLiteral("_box"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    ThemeRole::set(m_box, ThemeRole::box);
    m_box->setFixedSize(fieldWidth, add_sub_button_page::kHeight);
    m_field = new QLineEdit(m_box);
    m_field->setObjectName(name);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFrame(false);
    ThemeRole::set(m_field, ThemeRole::bare);
    ThemeRole::setText(m_field, TradeColorTool::fieldColor());
    // Focus changes of the field are events of the child, so the row sees them only through this
    // filter.
    m_field->installEventFilter(this);
    // Pasted figures are taken as they read or refused; typing keeps the rules.
    m_paste = new FigurePasteGuard(m_field, decimals, [this](const QString& text) {
        // A trial run of the typing rule: it reads m_last but does not move it. Only edited and
        // setText do that.
        return m_rule.apply(m_last, TextEditingValue::withCaret(text, int(text.size()))).text;
    });
    m_paste->setMaxLength(add_sub_button_page::kMaxFigureLength);
    m_paste->setCarriage(carriage);
    connect(m_paste, &FigurePasteGuard::edited, this, [this](const QString& text) { edited(text); });
    const auto button = [&](bool up) {
        auto* b = new QToolButton(m_box);
        b->setObjectName(name + (up ? QStringLiteral("_plus") : QStringLiteral("_minus")));
        b->setText(up ? QStringLiteral("+") : QStringLiteral("−"));
        // Two less than the box, whose layout keeps a margin of 1 at each edge: 26 - 2 = 24.
        b->setFixedSize(add_sub_button_page::kTapWidth, add_sub_button_page::kHeight - 2);
        // A click on a button leaves the keyboard focus, and so the caret and the highlighted
        // outline, with the field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        ThemeRole::set(b, ThemeRole::bare);
        ThemeRole::setText(b, TradeColorTool::leftTextColor());
        // Each button holds its own copy of the callback, which may be empty; a click then does
        // nothing.
        connect(b, &QToolButton::clicked, this, [onStep, up] {
            if (onStep)
                onStep(up);
        });
        return b;
    };
    m_minus = button(false);
    m_plus = button(true);
    auto* inner = new QHBoxLayout(m_box);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    inner->addWidget(m_minus);
    // The field takes what the buttons leave: of a box 180 wide, 180 - 2 - 2 * 30 = 118.
    inner->addWidget(m_field, 1);
    inner->addWidget(m_plus);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_label);
    row->addWidget(m_box);
    row->addStretch();

    showFocus();
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

AddSubButtonPage::~AddSubButtonPage() = default;

// The typing rule and the paste guard each hold the precision, so both are changed here. Text
// already in the field is not checked again.
void AddSubButtonPage::setDecimals(int decimals)
{
    m_rule.isDecimal = decimals > 0;
    // A field without decimals takes no ".", so its precision step never meets one.
    m_rule.digitInt = decimals > 0 ? decimals : 2;
    if (m_paste)
        m_paste->setDecimals(decimals);
}

void AddSubButtonPage::setLabelWidth(int width)
{
    m_label->setFixedWidth(width);
}

void AddSubButtonPage::setFieldWidth(int width)
{
    m_box->setFixedWidth(width);
}

void AddSubButtonPage::setText(const QString& text)
{
    // Set before the field is written, so an edit signal set off by setText would find nothing
    // changed and not call onChange. The text is taken as given, without the rule.
    m_last = TextEditingValue::withCaret(text, int(text.size()));
    // QLineEdit::setText moves the caret to the end and clears the undo history, so an equal text
    // is not written again.
    if (m_field->text() != text)
        m_field->setText(text);
}

void AddSubButtonPage::edited(const QString& text)
{
    const TextEditingValue proposal = TextEditingValue::withCaret(text, m_field->cursorPosition());
    const TextEditingValue kept = m_rule.apply(m_last, proposal);
    // Compared with the last accepted value, not with the field. If "12" is held, "12x" is typed
    // and the rule keeps "12", the field is put back and onChange stays silent.
    const bool changed = kept.text != m_last.text;
    m_last = kept;
    if (m_field->text() != kept.text) {
        m_field->setText(kept.text);
        // Writing the text moved the caret to the end, so it is put back where the rule wants it;
        // a negative extent means no caret was given, and the end is used.
        m_field->setCursorPosition(kept.selectionExtent < 0 ? int(kept.text.size()) : kept.selectionExtent);
    }
    if (changed && m_onChange)
        m_onChange(kept.text);
}

bool AddSubButtonPage::eventFilter(QObject* watched, QEvent* event)
{
    // Qt moves the focus before it sends these events, so hasFocus in showFocus already gives the
    // new answer. The event is then passed on, not consumed.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        showFocus();
    return QWidget::eventFilter(watched, event);
}

void AddSubButtonPage::showFocus()
{
    // The box's outline, not the borderless field's, shows where the typing goes.
    ThemeRole::setBorder(m_box, m_field->hasFocus() ? TradeColorTool::focusColor() : TradeColorTool::borderColor());
}

void AddSubButtonPage::restyle()
{
    // Label and hint are kept as keys, so they can be translated afresh each time the watch calls.
    m_label->setText(Translator::tr(m_labelKey));
    m_label->setFont(ControlPaint::font(this, 14));
    m_field->setPlaceholderText(Translator::tr(m_hintKey));
    m_field->setFont(ControlPaint::font(this, 14));
    for (QToolButton* b : {m_minus, m_plus})
        b->setFont(ControlPaint::font(this, 16));
}
