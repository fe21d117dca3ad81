/*
 * Builds the common shell of the settings' change dialogs and supplies the style rules their
 * widgets rely on. The constructor fixes the window and creates the title bar but installs no
 * layout. A subclass then creates its fields and its confirm button, runs them through the styling
 * helpers and hands them to setForm(), which puts everything in place. Shapes and padding come
 * from the style rules, found by role, while colours are attached to each widget through
 * ThemeRole.
 */
#include "dialog/setting/setting_change_dialog.h"

#include <utility>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dialog/dialog_frame.h"
#include "dialog/setting/setting_info_colors.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace setting_change_dialog {

// The settings' text fields (and the area code's box): square, 6 pixels inside the outline.
constexpr char kSettingField[] = "settingField";
// The gold button that confirms a change.
constexpr char kSettingConfirm[] = "settingConfirm";

// Holds geometry and flat backgrounds; the colours of text and borders are set per widget by the
// helpers below.
QString settingFieldRules()
{
    // The ~= selector matches one whole word in a space-separated list, so a role is still found
    // when the theme property holds further words. A role name changed here must change wherever a
    // widget is given that role, or the widget silently loses its rule.
    return QStringLiteral("QLineEdit[theme~=\"role:settingField\"], QPushButton[theme~=\"role:settingField\"]"
                          " { background: transparent; padding: 0 6px; }\n"
                          "QPushButton[theme~=\"role:settingField\"] { text-align: left; }\n"
                          "QPushButton[theme~=\"role:settingConfirm\"] { border: none; border-radius: 2px; padding: 0 10px; }\n"
                          "QPushButton[theme~=\"role:settingOutlined\"] { background: transparent; border-radius: 2px;"
                          " padding: 0 10px; }\n");
}

}  // namespace setting_change_dialog
}  // namespace

// The rules sit in an unnamed namespace that other sources cannot reach, so this member is their
// way out.
QString ThemeScreenRules::settingFieldRules()
{
    return setting_change_dialog::settingFieldRules();
}

SettingChangeDialog::SettingChangeDialog(const QString& objectName, const QSize& size, const QString& titleKey,
                                         ColorRef background, QWidget* parent)
    : RouteDialog(parent), m_background(std::move(background))
{
    DialogFrame::initAssets();
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(size);
    // reject() is the dialog's own: some forget what was typed when they close.
    m_titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(titleKey), this);
}

SettingChangeDialog::~SettingChangeDialog() = default;

// Call it once per dialog, after the fields and the button exist: it installs the top-level
// layout, and a widget accepts just one. The layouts passed and created here end up owned by that
// layout.
void SettingChangeDialog::setForm(QLayout* fields, QPushButton* confirm, const QMargins& margins)
{
    auto* form = new QVBoxLayout;
    form->setContentsMargins(margins);
    form->setSpacing(0);
    form->addLayout(fields);
    // The stretch takes the spare height of the fixed-size box, which pushes the button down to
    // the bottom margin.
    form->addStretch(1);
    form->addWidget(confirm, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    column->addLayout(form, 1);
}

// The button comes back without a caption and in no layout; the caller sets its text and passes it
// to setForm().
QPushButton* SettingChangeDialog::confirmButton(const QString& name, const QSize& minimum)
{
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setMinimumSize(minimum);
    button->setFont(ControlPaint::font(this, 14));
    button->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(button, setting_change_dialog::kSettingConfirm);
    ThemeRole::setText(button, SettingInfoColors::goldButtonText());
    ThemeRole::setBackground(button, SettingInfoColors::goldButton());
    return button;
}

void SettingChangeDialog::styleField(QLineEdit* field)
{
    ThemeRole::set(field, setting_change_dialog::kSettingField);
    ThemeRole::setText(field, SettingInfoColors::text());
    ThemeRole::setBorder(field, SettingInfoColors::inputBorder());
    ThemeRole::setFocus(field, SettingInfoColors::inputFocus());
}

void SettingChangeDialog::refuseSpaces(QLineEdit* field)
{
    // An empty field matches, so clearing it is possible. "ab1" matches too, but "ab 1" does not,
    // and an edit leading to it is dropped. The field is the validator's parent and deletes it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[^\\s]*$")), field));
}

void SettingChangeDialog::hideText(QLineEdit* field)
{
    field->setEchoMode(QLineEdit::Password);
    // This call replaces the whole set of hints, so ImhHiddenText has to be listed again beside
    // the other two.
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

void SettingChangeDialog::styleSend(QPushButton* button)
{
    ThemeRole::set(button, ThemeRole::outlined);
    ThemeRole::setText(button, SettingInfoColors::blue());
    ThemeRole::setBorder(button, SettingInfoColors::blue());
    ThemeRole::setDisabled(button, SettingInfoColors::inputBorder());
    ThemeRole::setDisabledBorder(button, SettingInfoColors::inputBorder());
}

void SettingChangeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is resolved at each paint, so a repaint is enough to pick up another theme.
    painter.fillRect(rect(), m_background.resolve());
}
