/*
 * Lays out a label, a value box and a button in one line and leaves their content and behaviour to
 * the owner. The owner fills the box through box(), connects the button through modify() and calls
 * retranslate() for the texts. Colours are attached here through ThemeRole, while shape and
 * padding come from style rules chosen by role.
 */
#include "dialog/setting/setting_modify_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog/setting/setting_info_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace setting_modify_row {

// Sets the button's shape only; its blue text and its border colour are given in the constructor.
QString settingModifyRules()
{
    return QStringLiteral("QPushButton[theme~=\"role:settingModify\"] { background: transparent; border-radius: 2px;"
                          " padding: 0 8px; }\n");
}

}  // namespace setting_modify_row
}  // namespace

// Makes the rules above reachable from outside this source.
QString ThemeScreenRules::settingModifyRules()
{
    return setting_modify_row::settingModifyRules();
}

// Object names derive from `prefix`: "phone" gives "phone_box" and "phone_modify", so two rows in
// one page need different prefixes to be told apart by name.
SettingModifyRow::SettingModifyRow(const QString& prefix, const QString& labelKey, const QSize& boxSize,
                                   QWidget* parent)
    : QWidget(parent), m_labelKey(labelKey)
{
    m_label = new QLabel(this);
    m_label->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_label, SettingInfoColors::text());
    m_box = new QLineEdit(this);
    m_box->setObjectName(prefix + QStringLiteral("_box"));
    m_box->setReadOnly(true);
    // Read-only alone would still let the box take the focus; with this, neither a click nor the
    // Tab key gives it any.
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setFixedSize(boxSize);
    m_box->setFont(ControlPaint::font(this, 14));
    // The rule for this role is written with the change dialogs, so a change to it there also
    // alters this box.
    ThemeRole::set(m_box, "settingField");
    ThemeRole::setText(m_box, SettingInfoColors::text());
    ThemeRole::setBorder(m_box, SettingInfoColors::boxBorder());
    m_modify = new QPushButton(this);
    m_modify->setObjectName(prefix + QStringLiteral("_modify"));
    m_modify->setMinimumSize(50, 32);
    m_modify->setFont(ControlPaint::font(this, 14));
    m_modify->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(m_modify, "settingModify");
    ThemeRole::setText(m_modify, SettingInfoColors::blue());
    ThemeRole::setBorder(m_modify, SettingInfoColors::modifyBorder());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_label);
    row->addWidget(m_box);
    row->addWidget(m_modify);
    row->addStretch(1);
}

SettingModifyRow::~SettingModifyRow() = default;

// The row watches no language switch itself, so the owner has to call this once after
// construction, or label and button stay blank, and again at each switch. Passing one width to
// several rows lines up their boxes.
void SettingModifyRow::retranslate(int labelWidth)
{
    m_label->setFixedWidth(labelWidth);
    m_label->setText(Translator::tr(m_labelKey));
    m_modify->setText(Translator::tr(QStringLiteral("修改")));
}
