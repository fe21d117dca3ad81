#include "dialog/setting/setting_display_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/dialog_colors.h"
#include "pages/setting/setting_controllers.h"
#include "pages/setting/setting_display_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/radio_list_tile_super.h"

namespace {

constexpr int kInset = 24;
constexpr int kTextSize = 14;
constexpr int kTipSize = 12;
constexpr QSize kAccentBar(3, 14);
constexpr int kTileWidth = 140;

}  // namespace

SettingDisplayPage::SettingDisplayPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingDisplayPage"));
    m_logic = SettingControllers::adopt<SettingDisplayLogic>();
    m_logic->readChoices();
    const SettingDisplayState& state = m_logic->state();

    m_languageHeading = new QLabel(this);
    m_themeHeading = new QLabel(this);
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("setting_display_tip"));
    m_tip->setWordWrap(true);
    m_tip->setFont(ControlPaint::font(this, kTipSize));
    auto* chinese = new QLabel(QStringLiteral("简体中文"), this);
    auto* english = new QLabel(QStringLiteral("English"), this);
    m_dark = new QLabel(this);
    m_light = new QLabel(this);

    const auto chooseLanguage = [this](int value) {
        if (m_logic)
            m_logic->getLanguageButton(value);
    };
    const auto chooseTheme = [this](int value) {
        if (m_logic)
            m_logic->getThemeSet(value);
    };
    m_languageRow = {tile(SettingDisplayLogic::kChinese, state.languageIndex, chooseLanguage, chinese,
                          QStringLiteral("setting_language_zh")),
                     tile(SettingDisplayLogic::kEnglish, state.languageIndex, chooseLanguage, english,
                          QStringLiteral("setting_language_en"))};
    m_themeRow = {tile(SettingDisplayLogic::kDark, state.themeIndex, chooseTheme, m_dark, QStringLiteral("setting_theme_dark")),
                  tile(SettingDisplayLogic::kLight, state.themeIndex, chooseTheme, m_light,
                       QStringLiteral("setting_theme_light"))};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(14);
    const auto radioRow = [](const QList<RadioListTileSuper*>& tiles) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        for (RadioListTileSuper* t : tiles)
            row->addWidget(t);
        row->addStretch(1);
        return row;
    };
    column->addWidget(heading(m_languageHeading));
    column->addLayout(radioRow(m_languageRow));
    column->addSpacing(10);
    column->addWidget(heading(m_themeHeading));
    column->addLayout(radioRow(m_themeRow));
    column->addSpacing(10);
    column->addWidget(m_tip);
    column->addStretch(1);

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
}

SettingDisplayPage::~SettingDisplayPage() = default;

QWidget* SettingDisplayPage::heading(QLabel* label)
{
    auto* box = new QWidget(this);
    auto* bar = new QWidget(box);
    bar->setFixedSize(kAccentBar);
    bar->setObjectName(QStringLiteral("setting_accent_bar"));
    label->setFont(ControlPaint::font(this, kTextSize, true));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(bar);
    row->addWidget(label, 1);
    return box;
}

RadioListTileSuper* SettingDisplayPage::tile(int value, int groupValue, std::function<void(int)> onChanged,
                                             QLabel* title, const QString& name)
{
    title->setFont(ControlPaint::font(this, kTextSize));
    auto* t = new RadioListTileSuper(value, groupValue, std::move(onChanged), title,
                                     RadioListTileSuper::RadioPosition::Leading, this);
    t->setObjectName(name);
    t->setFixedWidth(kTileWidth);
    return t;
}

void SettingDisplayPage::retranslate()
{
    m_languageHeading->setText(Translator::tr(QStringLiteral("系统显示语言")));
    m_themeHeading->setText(Translator::tr(QStringLiteral("皮肤设置")));
    m_dark->setText(Translator::tr(QStringLiteral("深色模式")));
    m_light->setText(Translator::tr(QStringLiteral("浅色模式")));
    m_tip->setText(Translator::tr(QStringLiteral("提示：切换模式后，请重启应用获得更好体验。")));
    const QColor text = DialogColors::settingHeading().resolve();
    for (QLabel* label : findChildren<QLabel*>())
        ControlPaint::setTextColor(label, text);
    ControlPaint::setTextColor(m_tip, DialogColors::settingTip().resolve());
    for (QWidget* bar : findChildren<QWidget*>(QStringLiteral("setting_accent_bar")))
        bar->setStyleSheet(QStringLiteral("background-color: %1;").arg(ControlPaint::css(DialogColors::settingAccent().resolve())));
}

void SettingDisplayPage::refresh()
{
    if (!m_logic)
        return;
    const SettingDisplayState& state = m_logic->state();
    for (RadioListTileSuper* t : m_languageRow)
        t->setGroupValue(state.languageIndex);
    for (RadioListTileSuper* t : m_themeRow)
        t->setGroupValue(state.themeIndex);
}

void SettingDisplayPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::tabBackground().resolve());
}
