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

void SettingChangeDialog::setForm(QLayout* fields, QPushButton* confirm, const QMargins& margins)
{
    auto* form = new QVBoxLayout;
    form->setContentsMargins(margins);
    form->setSpacing(0);
    form->addLayout(fields);
    form->addStretch(1);
    form->addWidget(confirm, 0, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    column->addLayout(form, 1);
}

QPushButton* SettingChangeDialog::confirmButton(const QString& name, const QSize& minimum)
{
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setMinimumSize(minimum);
    button->setFont(ControlPaint::font(this, 14));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void SettingChangeDialog::styleField(QLineEdit* field)
{
    field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: 1px solid %2;"
                                        " padding: 0 6px; } QLineEdit:focus { border-color: %3; }")
                             .arg(ControlPaint::css(SettingInfoColors::text().resolve()),
                                  ControlPaint::css(SettingInfoColors::inputBorder().resolve()),
                                  ControlPaint::css(SettingInfoColors::inputFocus().resolve())));
}

void SettingChangeDialog::refuseSpaces(QLineEdit* field)
{
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[^\\s]*$")), field));
}

void SettingChangeDialog::hideText(QLineEdit* field)
{
    field->setEchoMode(QLineEdit::Password);
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

void SettingChangeDialog::styleSend(QPushButton* button)
{
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                         " border-radius: 2px; } QPushButton:disabled { color: %2; border-color: %2; }")
                              .arg(ControlPaint::css(SettingInfoColors::blue().resolve()),
                                   ControlPaint::css(SettingInfoColors::inputBorder().resolve())));
}

void SettingChangeDialog::styleConfirm(QPushButton* button, const QString& textKey)
{
    button->setText(Translator::tr(textKey));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 2px;"
                                         " padding: 0 10px; }")
                              .arg(ControlPaint::css(SettingInfoColors::goldButtonText().resolve()),
                                   ControlPaint::css(SettingInfoColors::goldButton().resolve())));
}

void SettingChangeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background.resolve());
}
