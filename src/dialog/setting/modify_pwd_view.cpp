/*
 * Asks for the old password, the new one and its repetition, and hands all three to
 * ModifyPwdLogic, which is set up for either the login or the trade password. One table, kRows,
 * drives both the construction of the form and its translation, so labels and inputs are matched
 * by index throughout. The width is not fixed for good: retranslate() measures the texts of the
 * current language and sizes the columns and the dialog to them. Once the logic reports success,
 * refresh() empties the fields and answers the caller.
 */
#include "dialog/setting/modify_pwd_view.h"

#include <algorithm>
#include <iterator>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog/setting/setting_info_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace modify_pwd_view {

constexpr QSize kSize(360, 300);
constexpr QSize kInputSize(230, 28);
constexpr QSize kConfirmSize(80, 34);
// The margin and the spacing serve both the layout and the width sum in retranslate(); they must
// stay shared, or the inputs would no longer fit the dialog.
constexpr int kMargin = 16;
constexpr int kSpacing = 8;
// The fields' style sheet pads their text by this much on each side.
constexpr int kFieldPadding = 6;

struct Row {
    const char* name;
    const char* label;
    const char* hint;
};
// The order matters beyond the display: the confirm button passes inputs 0, 1 and 2 as old
// password, new password and repetition. The labels and hints are translation keys in UTF-8, the
// names plain Latin-1.
const Row kRows[] = {
    {"modify_pwd_old", "旧密码", "请输入旧密码"},
    {"modify_pwd_new", "新密码", "请输入新密码(6-20位数字或字母)"},
    {"modify_pwd_repeat", "确认密码", "请再次输入新密码"},
};

}  // namespace modify_pwd_view
}  // namespace

ModifyPwdPage::ModifyPwdPage(PwdKind kind, QWidget* parent)
    : SettingChangeDialog(kind == PwdKind::Trade ? QStringLiteral("modify_trade_pwd_dialog")
                                                 : QStringLiteral("modify_login_pwd_dialog"),
                          modify_pwd_view::kSize, ModifyPwdLogic::titleKey(kind), SettingInfoColors::pageBackground(), parent)
{
    m_logic = new ModifyPwdLogic(kind, this);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(modify_pwd_view::kSpacing);
    grid->setVerticalSpacing(14);
    int index = 0;
    for (const modify_pwd_view::Row& row : modify_pwd_view::kRows) {
        auto* label = new QLabel(this);
        label->setFont(ControlPaint::font(this, 14));
        ThemeRole::setText(label, SettingInfoColors::text());
        m_labels.append(label);
        m_inputs.append(input(QString::fromLatin1(row.name)));
        grid->addWidget(label, index, 0);
        grid->addWidget(m_inputs.last(), index, 1);
        ++index;
    }
    grid->setColumnStretch(2, 1);
    m_confirm = confirmButton(QStringLiteral("modify_pwd_confirm"), modify_pwd_view::kConfirmSize);
    connect(m_confirm, &QPushButton::clicked, this,
            [this] { m_logic->confirm(m_inputs.at(0)->text(), m_inputs.at(1)->text(), m_inputs.at(2)->text()); });

    setForm(grid, m_confirm, QMargins(modify_pwd_view::kMargin, 22, modify_pwd_view::kMargin, 24));

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

ModifyPwdPage::~ModifyPwdPage() = default;

RouteDialog* ModifyPwdPage::loginFromRoute(const QVariant&, QWidget* parent)
{
    return new ModifyPwdPage(PwdKind::Login, parent);
}

RouteDialog* ModifyPwdPage::tradeFromRoute(const QVariant&, QWidget* parent)
{
    return new ModifyPwdPage(PwdKind::Trade, parent);
}

QLineEdit* ModifyPwdPage::input(const QString& name)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedSize(modify_pwd_view::kInputSize);
    hideText(field);
    field->setFont(ControlPaint::font(this, 13));
    refuseSpaces(field);
    styleField(field);
    return field;
}

void ModifyPwdPage::refresh()
{
    // Changes other than success need no redrawing here, as no widget of this dialog shows the
    // logic's progress.
    if (!m_logic->state().done)
        return;
    // The passwords are wiped from the fields before the answer closes the dialog.
    for (QLineEdit* field : m_inputs)
        field->clear();
    answer(true);
}

void ModifyPwdPage::retranslate()
{
    const bool chinese = Translator::isChinese();
    // The width starts from a minimum for the language and grows to the widest label. Each text is
    // set before its size hint is read, since the hint follows the text; a fixed width from an
    // earlier run does not affect it, so the column can shrink again.
    int label = chinese ? 70 : 100;
    int index = 0;
    for (const modify_pwd_view::Row& row : modify_pwd_view::kRows) {
        m_labels[index]->setText(Translator::tr(QString::fromUtf8(row.label)));
        label = std::max(label, m_labels[index]->sizeHint().width());
        ++index;
    }
    index = 0;
    int hint = 0;
    for (const modify_pwd_view::Row& row : modify_pwd_view::kRows) {
        m_inputs[index]->setPlaceholderText(Translator::tr(QString::fromUtf8(row.hint)));
        hint = std::max(hint, ControlPaint::hintWidth(m_inputs[index], modify_pwd_view::kFieldPadding));
        ++index;
    }
    // A label longer than the design's width takes what it needs from the inputs, but an input
    // keeps room for its whole hint ("New password(6-20 digits/letters)"): the dialog grows.
    const int inputWidth = std::max(hint, std::min(modify_pwd_view::kInputSize.width(), modify_pwd_view::kSize.width() - 2 * modify_pwd_view::kMargin - modify_pwd_view::kSpacing - label));
    // A label of 70 leaves 360 - 32 - 8 - 70 = 250, so the inputs get their full 230 and the
    // dialog stays at 360, provided no hint needs more. With a label of 120 and a hint of 240,
    // only 200 would be left: the inputs take 240 and the dialog grows to 32 + 8 + 120 + 240 =
    // 400.
    setFixedWidth(std::max(modify_pwd_view::kSize.width(), 2 * modify_pwd_view::kMargin + modify_pwd_view::kSpacing + label + inputWidth));
    for (int i = 0; i < int(std::size(modify_pwd_view::kRows)); ++i) {
        m_labels[i]->setFixedWidth(label);
        m_inputs[i]->setFixedWidth(inputWidth);
    }
    m_confirm->setText(Translator::tr(QStringLiteral("确认修改")));
}
