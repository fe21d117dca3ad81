#include "widgets/ob_login_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "common/controls/login_colors.h"
#include "common/text_editing_controller.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_tint_icon.h"
#include "widgets/theme_role.h"

namespace {
namespace ob_login_text_field {

// The text's line and 10 pixels of space above and below it; none at the sides.
constexpr int kFieldHeight = 17 + 2 * 10;
constexpr int kIconSize = 10;
constexpr int kClear = 0;
constexpr int kEyeOpen = 1;
constexpr int kEyeClosed = 2;

}  // namespace ob_login_text_field
}  // namespace

OBLoginTextField::OBLoginTextField(TextEditingController* controller, const QString& hintText, bool isPassword,
                                   OBLoginTextFieldOptions options, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_isPassword(isPassword), m_options(std::move(options))
{
    if (!m_controller)
        m_controller = new TextEditingController(this);
    setObjectName(QStringLiteral("login_text_field"));
    setFixedWidth(kWidth);
    setFont(ControlPaint::font(this, ControlPaint::kTextSize));

    m_field = new QLineEdit(this);
    // The line edit's own font: under the application's style sheet a widget takes no font from
    // its parent once polished, and the next font change around it (the theme's) would put it
    // back to the application's 12 pixels, its hint with it.
    m_field->setFont(font());
    m_field->setObjectName(QStringLiteral("login_text_edit"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(hintText);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->setContextMenuPolicy(Qt::NoContextMenu);
    m_field->setTextMargins(0, 0, 0, 0);
    // One line of 14-pixel text with 10 pixels above and below; a control at the right end (the
    // check-code box, the code button) sits within that height, over the underline's row.
    m_field->setFixedHeight(ob_login_text_field::kFieldHeight);
    m_field->installEventFilter(this);
    // The password dots are "•"; only a style sheet sets them on a line edit.
    ThemeRole::set(m_field, ThemeRole::bare);
    ThemeRole::setText(m_field, LoginColors::fieldText());

    const QString images[3] = {QStringLiteral("assets/images/input_icon_close.png"),
                               QStringLiteral("assets/images/input_icon_show.png"),
                               QStringLiteral("assets/images/input_icon_notshow.png")};
    const char* names[3] = {"login_field_clear", "login_field_eye_open", "login_field_eye_closed"};
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 1);
    m_row->setSpacing(4);
    m_row->addWidget(m_field, 1);
    for (int i = 0; i < 3; ++i) {
        m_icons[i] = new OBTintIcon(images[i], ob_login_text_field::kIconSize, LoginColors::fieldIcon(), [this] { iconTapped(); }, this);
        m_icons[i]->setObjectName(QString::fromLatin1(names[i]));
        // Tab goes from field to field; the icons are for the pointer.
        m_icons[i]->setFocusPolicy(Qt::NoFocus);
        m_icons[i]->setFixedSize(16, 16);
        m_icons[i]->hide();
        m_row->addWidget(m_icons[i], 0, Qt::AlignVCenter);
    }

    showControllerValue();
    connect(m_field, &QLineEdit::textEdited, this, [this] { edited(); });
    // Caret moves and selections are what a refused edit goes back to.
    connect(m_field, &QLineEdit::cursorPositionChanged, this, [this] {
        if (!m_writing && m_field->text() == m_shown.text)
            m_shown = fieldValue();
    });
    connect(m_field, &QLineEdit::selectionChanged, this, [this] {
        if (!m_writing && m_field->text() == m_shown.text)
            m_shown = fieldValue();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmit)
            m_options.onSubmit();
    });
    // The host may change the text itself (a stored address, the clear icon, a reset).
    connect(m_controller, &TextEditingController::changed, this, [this] {
        if (!m_writing)
            showControllerValue();
    });
    // The underline is painted here in the theme's colours.
    new ControlWatch(this, {});
    setEnable(m_options.enable);
    setPasswordSee(m_options.isPasswordSee);
}

OBLoginTextField::~OBLoginTextField() = default;

void OBLoginTextField::setHintText(const QString& hintText)
{
    m_field->setPlaceholderText(hintText);
}

void OBLoginTextField::setError(bool isError)
{
    m_options.isError = isError;
    update();
}

void OBLoginTextField::setPasswordSee(bool isPasswordSee)
{
    m_options.isPasswordSee = isPasswordSee;
    m_field->setEchoMode(isPasswordSee ? QLineEdit::Password : QLineEdit::Normal);
    updateIcon();
}

void OBLoginTextField::setEnable(bool enable)
{
    m_options.enable = enable;
    m_field->setEnabled(enable);
    update();
}

void OBLoginTextField::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    m_row->addWidget(widget, 0, Qt::AlignVCenter);
}

QColor OBLoginTextField::underlineColor() const
{
    if (m_field->hasFocus())
        return LoginColors::underlineFocus().resolve();
    return (m_options.isError ? LoginColors::underlineError() : LoginColors::underline()).resolve();
}

OBLoginTextField::SuffixIcon OBLoginTextField::suffixIcon() const
{
    if (m_options.needDeleteIcon && m_field->hasFocus())
        return SuffixIcon::Clear;
    if (m_isPassword)
        return m_options.isPasswordSee ? SuffixIcon::EyeClosed : SuffixIcon::EyeOpen;
    return SuffixIcon::None;
}

void OBLoginTextField::updateIcon()
{
    const SuffixIcon icon = suffixIcon();
    m_icons[ob_login_text_field::kClear]->setVisible(icon == SuffixIcon::Clear);
    m_icons[ob_login_text_field::kEyeOpen]->setVisible(icon == SuffixIcon::EyeOpen);
    m_icons[ob_login_text_field::kEyeClosed]->setVisible(icon == SuffixIcon::EyeClosed);
}

void OBLoginTextField::iconTapped()
{
    switch (suffixIcon()) {
    case SuffixIcon::Clear:
        m_controller->setText(QString());
        break;
    case SuffixIcon::EyeOpen:
    case SuffixIcon::EyeClosed:
        if (m_options.onPasswordSee)
            m_options.onPasswordSee();
        break;
    case SuffixIcon::None:
        break;
    }
}

TextEditingValue OBLoginTextField::fieldValue() const
{
    TextEditingValue value = TextEditingValue::withCaret(m_field->text(), m_field->cursorPosition());
    if (m_field->hasSelectedText()) {
        const int start = m_field->selectionStart();
        const int end = start + int(m_field->selectedText().size());
        // The caret is the moving end of a selection.
        value.selectionBase = m_field->cursorPosition() == start ? end : start;
        value.selectionExtent = m_field->cursorPosition();
    }
    return value;
}

void OBLoginTextField::applyToField(const TextEditingValue& value)
{
    m_writing = true;
    if (m_field->text() != value.text)
        m_field->setText(value.text);
    const int size = int(value.text.size());
    if (value.selectionBase >= 0 && value.selectionExtent >= 0) {
        const int base = qBound(0, value.selectionBase, size);
        const int extent = qBound(0, value.selectionExtent, size);
        if (base == extent)
            m_field->setCursorPosition(extent);
        else
            m_field->setSelection(base, extent - base);
    } else {
        m_field->setCursorPosition(size);
    }
    m_writing = false;
    m_shown = value;
}

void OBLoginTextField::showControllerValue()
{
    applyToField(m_controller->value());
}

void OBLoginTextField::edited()
{
    const TextEditingValue proposed = fieldValue();
    const TextEditingValue kept = m_formatter.formatEditUpdate(m_shown, proposed);
    if (kept != proposed)
        applyToField(kept);
    else
        m_shown = kept;
    m_writing = true;
    m_controller->setValue(kept);
    m_writing = false;
}

bool OBLoginTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        updateIcon();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void OBLoginTextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), underlineColor());
}
