/*
 * Lets the user pick the language and the skin and shows the stored choice of each. The controller
 * reads the choices first, the two rows start from its state, and a tapped tile goes back to the
 * controller as a value of 0 or 1. When the controller reports a change, refresh() copies its
 * state into the rows. Texts take a separate path: retranslate() runs at construction and again
 * from the ControlWatch.
 */
#include "dialog/setting/setting_display_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/dialog_colors.h"
#include "dialog/setting/select_language_page.h"
#include "dialog/setting/theme_set_page.h"
#include "pages/setting/setting_controllers.h"
#include "pages/setting/setting_display_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace setting_display_view {

constexpr int kInset = 24;
constexpr int kTipSize = 12;
constexpr QSize kAccentBar(3, 14);

}  // namespace setting_display_view
}  // namespace

SettingDisplayPage::SettingDisplayPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingDisplayPage"));
    m_logic = SettingControllers::adopt<SettingDisplayLogic>();
    // Has to run before the rows are built, because they take their first selection from the state
    // it fills.
    m_logic->readChoices();
    const SettingDisplayState& state = m_logic->state();

    m_languageHeading = new QLabel(this);
    m_themeHeading = new QLabel(this);
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("setting_display_tip"));
    m_tip->setWordWrap(true);
    m_tip->setFont(ControlPaint::font(this, setting_display_view::kTipSize));
    ThemeRole::setText(m_tip, DialogColors::settingTip());
    // The callback tests the pointer at each tap, since the controller can be gone while this page
    // still exists.
    m_languageRow = new SelectLanguagePage(state.languageIndex, [this](int value) {
        if (m_logic)
            m_logic->getLanguageButton(value);
    }, this);
    m_themeRow = new ThemeSetPage(state.themeIndex, [this](int value) {
        if (m_logic)
            m_logic->getThemeSet(value);
    }, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setting_display_view::kInset, setting_display_view::kInset, setting_display_view::kInset, setting_display_view::kInset);
    column->setSpacing(14);
    column->addWidget(heading(m_languageHeading));
    column->addWidget(m_languageRow);
    // This comes on top of the layout's spacing of 14, so 24 pixels part the language row from the
    // next heading, against 14 between a heading and its own row.
    column->addSpacing(10);
    column->addWidget(heading(m_themeHeading));
    column->addWidget(m_themeRow);
    column->addSpacing(10);
    column->addWidget(m_tip);
    column->addStretch(1);

    // With this page as the context object, the connection ends when either side is destroyed.
    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    // The headings and the tip have no text until this first call.
    retranslate();
}

SettingDisplayPage::~SettingDisplayPage() = default;

// Wraps `label` in a new box behind the accent bar. The label starts as a child of the page and is
// reparented to the box when the layout takes it, so the page's pointer to it remains valid for
// retranslate().
QWidget* SettingDisplayPage::heading(QLabel* label)
{
    auto* box = new QWidget(this);
    auto* bar = new QWidget(box);
    bar->setFixedSize(setting_display_view::kAccentBar);
    bar->setObjectName(QStringLiteral("setting_accent_bar"));
    ThemeRole::setBackground(bar, DialogColors::settingAccent());
    label->setFont(ControlPaint::font(this, ControlPaint::kTextSize, true));
    ThemeRole::setText(label, DialogColors::settingHeading());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(bar);
    row->addWidget(label, 1);
    return box;
}

// Covers the two headings and the tip; the rows read their own texts again.
void SettingDisplayPage::retranslate()
{
    m_languageHeading->setText(Translator::tr(QStringLiteral("系统显示语言")));
    m_themeHeading->setText(Translator::tr(QStringLiteral("皮肤设置")));
    m_tip->setText(Translator::tr(QStringLiteral("提示：切换模式后，请重启应用获得更好体验。")));
}

// Updates the selection alone, leaving texts untouched. Without a controller the rows keep what
// they last showed.
void SettingDisplayPage::refresh()
{
    if (!m_logic)
        return;
    const SettingDisplayState& state = m_logic->state();
    m_languageRow->setGroupValue(state.languageIndex);
    m_themeRow->setGroupValue(state.themeIndex);
}

void SettingDisplayPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::tabBackground().resolve());
}
