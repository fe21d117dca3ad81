/*
 * Lets the user replace the account's phone number after entering a code sent to the account's
 * e-mail address. The number, the code and the area code travel separately: the first two are read
 * from their fields on confirmation, while the area code is kept in ModifyPhoneLogic, where the
 * picker puts it. Each change the logic signals runs refresh(), which redraws the send button and
 * the area button or closes the dialog. The picker is a popup run by the shared PopToastManager,
 * so it has to be dismissed separately from the dialog.
 */
#include "dialog/setting/modify_phone_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "dialog/setting/setting_info_colors.h"
#include "utils/eventbus/settings_events.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace modify_phone_view {

constexpr QSize kSize(360, 300);
constexpr QSize kFieldSize(230, 26);
constexpr QSize kCodeSize(134, 26);
constexpr QSize kSendSize(80, 26);
constexpr QSize kConfirmSize(80, 34);
constexpr int kPickerWidth = 225;
constexpr int kPickerRow = 20;
constexpr int kPickerMaxRows = 16;
constexpr int kPickerMaxHeight = 300;

QString phonePickerRules()
{
    // The item height is built from the same kPickerRow with which showPicker() works out the
    // popup's height; a different value here would cut off rows or leave a gap.
    return QStringLiteral("QListWidget#modify_phone_picker { border: none; }\n"
                          "QListWidget#modify_phone_picker::item { height: %1px; }\n")
        .arg(modify_phone_view::kPickerRow);
}

}  // namespace modify_phone_view
}  // namespace

QString ThemeScreenRules::phonePickerRules()
{
    return modify_phone_view::phonePickerRules();
}

ModifyPhonePage::ModifyPhonePage(QWidget* parent)
    : SettingChangeDialog(QStringLiteral("modify_phone_dialog"), modify_phone_view::kSize, QStringLiteral("修改手机号"),
                          SettingInfoColors::pageBackground(), parent)
{
    m_logic = new ModifyPhoneLogic(this);

    // The empty pattern means no validator. The address is only displayed, so nothing can be typed
    // that would need checking.
    m_mail = input(QStringLiteral("modify_phone_mail"), modify_phone_view::kFieldSize, {});
    m_mail->setReadOnly(true);
    m_mail->setFocusPolicy(Qt::NoFocus);
    m_mail->setText(m_logic->state().mailNo);
    // Both patterns end in "*", so they also accept an empty field: the code may hold anything but
    // white space, the number only the digits 0 to 9. Whether the text is complete is left to the
    // logic's confirm().
    m_code = input(QStringLiteral("modify_phone_code"), modify_phone_view::kCodeSize, QStringLiteral("^[^\\s]*$"));
    m_phone = input(QStringLiteral("modify_phone_new"), modify_phone_view::kFieldSize, QStringLiteral("^[0-9]*$"));
    m_send = new QPushButton(this);
    m_send->setObjectName(QStringLiteral("modify_phone_send"));
    m_send->setFixedSize(modify_phone_view::kSendSize);
    m_area = new QPushButton(this);
    m_area->setObjectName(QStringLiteral("modify_phone_area"));
    m_area->setFixedSize(modify_phone_view::kFieldSize);
    for (QPushButton* button : {m_send, m_area}) {
        // The area button takes the 13 of the input fields, among which it stands; the send button
        // has 14.
        button->setFont(ControlPaint::font(this, button == m_area ? 13 : 14));
        button->setCursor(Qt::PointingHandCursor);
    }
    styleSend(m_send);
    // A button dressed as an input field: it opens the picker instead of taking text, so its role,
    // text and border colours are set here rather than by styleField().
    ThemeRole::set(m_area, "settingField");
    ThemeRole::setText(m_area, SettingInfoColors::text());
    ThemeRole::setBorder(m_area, SettingInfoColors::inputBorder());
    m_confirm = confirmButton(QStringLiteral("modify_phone_confirm"), modify_phone_view::kConfirmSize);
    // No field text goes along: the code is sent to the account's address, not to the new number.
    connect(m_send, &QPushButton::clicked, this, [this] { m_logic->sendCode(); });
    connect(m_area, &QPushButton::clicked, this, [this] { showPicker(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_logic->confirm(m_phone->text(), m_code->text()); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    // One label for each grid row, in the order of the keys in retranslate(), which fills them by
    // index.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(this);
        label->setFont(ControlPaint::font(this, 14));
        ThemeRole::setText(label, SettingInfoColors::text());
        m_labels.append(label);
        grid->addWidget(label, i, 0);
    }
    grid->addWidget(m_mail, 0, 1, 1, 2);
    grid->addWidget(m_code, 1, 1);
    grid->addWidget(m_send, 1, 2);
    grid->addWidget(m_area, 2, 1, 1, 2);
    grid->addWidget(m_phone, 3, 1, 1, 2);
    grid->setColumnStretch(3, 1);

    setForm(grid, m_confirm, QMargins(14, 20, 14, 20));

    m_closed = subscribe<RefreshModifyPhone>(this, [this](const RefreshModifyPhone&) {
        m_phone->clear();
        m_code->clear();
    });
    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

ModifyPhonePage::~ModifyPhonePage()
{
    // The picker may still be open when the dialog goes, and choosing from it would concern a
    // dialog that no longer exists.
    PopToastManager::instance().dissmiss();
}

RouteDialog* ModifyPhonePage::fromRoute(const QVariant&, QWidget* parent)
{
    return new ModifyPhonePage(parent);
}

QLineEdit* ModifyPhonePage::input(const QString& name, const QSize& size, const QString& pattern)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedSize(size);
    field->setFont(ControlPaint::font(this, 13));
    // The validator is a child of its field and is deleted with it.
    if (!pattern.isEmpty())
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    styleField(field);
    return field;
}

void ModifyPhonePage::showPicker()
{
    // The list is fetched anew at each opening, and without countries no popup appears. The click
    // handler keeps its own copy, so a row number still means the country shown in that row,
    // whatever happens to the logic's list meanwhile.
    const QList<LoadCountryType> countries = ModifyPhoneLogic::countries();
    if (countries.isEmpty())
        return;
    auto* list = new QListWidget;
    ListDragScroll::enable(list);
    list->setObjectName(QStringLiteral("modify_phone_picker"));
    list->setFont(ControlPaint::font(this, 12));
    ThemeRole::setBackground(list, ColorRef::key("COLOR_2A2E34_F7F9FB"));
    ThemeRole::setText(list, ColorRef::key("#COLOR_FFFFFF_222222"));
    for (const LoadCountryType& country : countries)
        list->addItem(QStringLiteral("(+%1)%2").arg(country.countryCode, country.name));
    connect(list, &QListWidget::itemClicked, this, [this, list, countries](QListWidgetItem* item) {
        // The row is read before the popup is dismissed; after that neither the list nor the item
        // is touched. The handler goes on with the number alone, checked against its copy of the
        // countries.
        const int row = list->row(item);
        PopToastManager::instance().dissmiss();
        if (row >= 0 && row < countries.size())
            m_logic->chooseArea(countries.at(row));
    });
    // Up to 15 countries the popup is exactly as high as its rows: 4 give 80 pixels, 15 give 300.
    // From 16 on it stays at 300 and the list scrolls.
    const int height = countries.size() < modify_phone_view::kPickerMaxRows ? modify_phone_view::kPickerRow * int(countries.size()) : modify_phone_view::kPickerMaxHeight;
    // The popup's position is given in the coordinates of the window, so the button's top left
    // corner is mapped there first.
    const QPoint at = m_area->mapTo(window(), QPoint(0, 0));
    PopToastManager::instance().buildUI(at.x(), at.y(), list, this, height, 0, m_area->height(), modify_phone_view::kPickerWidth);
}

void ModifyPhonePage::reject()
{
    // Published ahead of the base class's handling, so that the subscription made in the
    // constructor can still clear the number and the code.
    publish(RefreshModifyPhone{});
    RouteDialog::reject();
}

void ModifyPhonePage::refresh()
{
    const ModifyPhoneState& state = m_logic->state();
    // Success closes through accept(), which does not pass through reject(); the fields are
    // therefore cleared here.
    if (state.done) {
        m_phone->clear();
        m_code->clear();
        accept();
        return;
    }
    m_send->setEnabled(state.codeButtonEnabled());
    m_send->setText(state.codeButtonText.isEmpty() ? Translator::tr(QStringLiteral("获取验证码")) : state.codeButtonText);
    // Without a chosen name the caption falls back to the translated "中国", while the code always
    // comes from the state: code 86 and no name give "(+86) 中国  ▾" in Chinese.
    const QString name = state.areaName.isEmpty() ? Translator::tr(QStringLiteral("中国")) : state.areaName;
    m_area->setText(QStringLiteral("(+%1) %2  ▾").arg(state.areaCode, name));
}

void ModifyPhonePage::retranslate()
{
    const bool chinese = Translator::isChinese();
    const QStringList keys{QStringLiteral("邮箱"), QStringLiteral("验证码"), QStringLiteral("区号"),
                           QStringLiteral("新手机")};
    for (int i = 0; i < m_labels.size(); ++i) {
        // The English labels are longer than the design's width: they take what they need.
        m_labels[i]->setMinimumWidth(chinese ? 42 : 60);
        m_labels[i]->setText(Translator::tr(keys.at(i)));
    }
    m_code->setPlaceholderText(Translator::tr(QStringLiteral("请输入验证码")));
    m_phone->setPlaceholderText(Translator::tr(QStringLiteral("请输入新手机号")));
    m_confirm->setText(Translator::tr(QStringLiteral("确认修改")));
    // The default captions of the send and area buttons are translated in refresh(), so a change
    // of language has to run it too.
    refresh();
}
