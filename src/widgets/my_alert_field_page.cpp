/*
 * Keeps a labelled line edit and a TextEditingController in step. User input reaches edited(),
 * where m_rule weighs the proposed text against the controller's last value, and what it keeps
 * goes to both sides; changes made on the controller come back through showControllerValue().
 * m_writing stops the first path from setting off the second. Number fields take their input
 * through a FigurePasteGuard instead of the line edit's own signal, and the row paints the outline
 * around the box itself.
 */
#include "widgets/my_alert_field_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "common/text_editing_controller.h"
#include "common/text_editing_value.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/figure_paste_guard.h"
#include "widgets/theme_role.h"

namespace {
namespace my_alert_field_page {

constexpr qreal kRadius = 4;
constexpr int kInnerPadding = 8;

}  // namespace my_alert_field_page
}  // namespace

MyAlertFieldPage::MyAlertFieldPage(const ColorRef& borderColor, TextEditingController* controller,
                                   const ColorRef& inputColor, const ColorRef& hintColor, const QString& hint,
                                   const QString& label, MyAlertFieldOptions options, QWidget* parent)
    : QWidget(parent),
      m_borderColor(borderColor),
      m_controller(controller),
      m_hintColor(hintColor),
      m_options(std::move(options))
{
    // The screen passes its controller; a row made without one keeps its own.
    if (!m_controller)
        m_controller = new TextEditingController(this);
    m_rule.isNumber = m_options.isNumber;
    m_rule.isDecimal = m_options.isDecimal;
    // A number field's length counts the figure, not the separators its screen shows: the paste
    // guard keeps it.
    m_rule.maxTextCount = m_options.isNumber ? -1 : m_options.maxTextCount;
    m_rule.digitInt = m_options.digitInt;
    setFixedHeight(m_options.fieldHeight);

    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("field_label"));
    m_label->setFixedWidth(m_options.textWidth);
    m_label->setFont(ControlPaint::font(this, m_options.leftFontSize));
    ThemeRole::setText(m_label, m_options.textColor);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("field_box"));
    m_box->setFixedSize(m_options.fieldWidth, m_options.fieldHeight);
    m_field = new QLineEdit(m_box);
    m_field->setObjectName(QStringLiteral("field_edit"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(hint);
    m_field->setFont(ControlPaint::font(this, m_options.fontSize));
    m_field->setEnabled(m_options.isCanEdit);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Focus changes and presses happen on the line edit, while the outline and the tap callback
    // belong to this row.
    m_field->installEventFilter(this);
    ThemeRole::set(m_field, ThemeRole::bare);
    ThemeRole::setText(m_field, inputColor);
    auto* inside = new QHBoxLayout(m_box);
    // With a unit label the right padding is dropped, since the label's fixed width already parts
    // the text from the edge.
    inside->setContentsMargins(my_alert_field_page::kInnerPadding, 0, m_options.isSuffer ? 0 : my_alert_field_page::kInnerPadding, 0);
    inside->setSpacing(0);
    inside->addWidget(m_field, 1);
    if (m_options.isSuffer) {
        m_unit = new QLabel(m_options.sufferName, m_box);
        m_unit->setObjectName(QStringLiteral("field_unit"));
        m_unit->setAlignment(Qt::AlignCenter);
        m_unit->setFixedWidth(m_options.sufferWidth);
        m_unit->setFont(ControlPaint::font(this, m_options.fontSize));
        ThemeRole::setText(m_unit, m_options.textColor);
        inside->addWidget(m_unit);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(m_options.leftMargin, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_label);
    row->addWidget(m_box, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // Shows the text the controller already holds; it is taken as it stands, without passing
    // m_rule.
    showControllerValue();
    if (m_options.isNumber) {
        // Pasted figures are taken as they read or refused; typing keeps the rules above.
        auto* paste = new FigurePasteGuard(m_field, m_rule.isDecimal ? m_rule.digitInt : 0, [this](const QString& text) {
            // The text is tried against the controller's current value with the caret at its end.
            // Only the resulting text is returned; the controller is not written here.
            return m_rule.apply(m_controller->value(), TextEditingValue::withCaret(text, int(text.size()))).text;
        });
        paste->setCarriage(m_options.carriage);
        paste->setMaxLength(m_options.maxTextCount);
        // Number fields listen to the guard alone. Connecting textEdited as well would give
        // edited() a second source for the same input.
        connect(paste, &FigurePasteGuard::edited, this, [this](const QString& text) { edited(text); });
    } else {
        connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
    }
    // The screen may change the text itself (a picker, a reset).
    connect(m_controller, &TextEditingController::changed, this, [this] {
        if (!m_writing)
            showControllerValue();
    });
    // The outline is painted here in the theme's colours.
    new ControlWatch(this, {});
}

MyAlertFieldPage::~MyAlertFieldPage() = default;

void MyAlertFieldPage::setTexts(const QString& hint, const QString& label, int labelWidth)
{
    m_field->setPlaceholderText(hint);
    m_label->setText(label);
    m_label->setFixedWidth(labelWidth);
}

QRect MyAlertFieldPage::fieldRect() const
{
    return m_box->geometry();
}

// Disabled comes before focus, and focus before the border colour given by the screen.
QColor MyAlertFieldPage::outlineColor() const
{
    if (!m_options.isCanEdit)
        return ControlColors::fieldDisabled().resolve();
    if (m_field->hasFocus())
        return ControlColors::fieldFocus().resolve();
    return m_borderColor.resolve();
}

// The text is set only when it differs, because setText moves the caret and clears the undo
// history. A base of 2 and an extent of 5 select three characters from 2; a base of 5 and an
// extent of 2 give a length of -3, which selects backwards. A negative base leaves the caret
// alone.
void MyAlertFieldPage::showControllerValue()
{
    const TextEditingValue& value = m_controller->value();
    if (m_field->text() != value.text)
        m_field->setText(value.text);
    if (value.selectionBase >= 0)
        m_field->setSelection(value.selectionBase, value.selectionExtent - value.selectionBase);
}

void MyAlertFieldPage::edited(const QString& text)
{
    // Copied, because the old text is still needed for the comparison after the controller has
    // been given the new value.
    const TextEditingValue previous = m_controller->value();
    TextEditingValue proposed;
    proposed.text = text;
    proposed.selectionBase = m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
    proposed.selectionExtent = m_field->hasSelectedText() ? m_field->selectionEnd() : m_field->cursorPosition();
    const TextEditingValue kept = m_rule.apply(previous, proposed);
    // setText puts the caret at the end, so it is moved back to where the rule left it, held
    // within the kept text. setText does not emit textEdited, so this correction does not come
    // back in through that signal.
    if (kept.text != text) {
        m_field->setText(kept.text);
        m_field->setCursorPosition(qBound(0, kept.selectionExtent, int(kept.text.size())));
    }
    // The line edit already shows the kept text, so the changed signal must not write it again
    // while the controller is being set.
    m_writing = true;
    m_controller->setValue(kept);
    m_writing = false;
    // The callback hears of text changes only: if the rule turns "12x" back into "12", or just the
    // caret moved, it is not called. The controller is up to date by then.
    if (kept.text != previous.text && m_options.onValueChanged)
        m_options.onValueChanged(kept.text);
}

bool MyAlertFieldPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The outline colour depends on the line edit's focus but is painted by this row,
            // which would not otherwise repaint for it.
            update();
            break;
        case QEvent::MouseButtonPress:
            // Filters see events before a disabled field drops them.
            if (m_options.isCanEdit && m_options.onTapBlock)
                m_options.onTapBlock();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the line edit still receives the events looked at here.
    return QWidget::eventFilter(watched, event);
}

void MyAlertFieldPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outlineColor(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(m_box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), my_alert_field_page::kRadius, my_alert_field_page::kRadius);
}
