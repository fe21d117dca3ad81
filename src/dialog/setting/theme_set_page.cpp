#include "dialog/setting/theme_set_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/controls/dialog_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/radio_list_tile_super.h"

namespace {
constexpr int kTextSize = 14;
constexpr int kTileWidth = 140;
constexpr int kTileGap = 16;
}  // namespace

ThemeSetPage::ThemeSetPage(int groupValue, std::function<void(int)> onChanged, QWidget* parent) : QWidget(parent)
{
    m_first = new QLabel(this);
    m_second = new QLabel(this);
    const auto tile = [&](int value, QLabel* title, const char* name) {
        title->setFont(ControlPaint::font(this, kTextSize));
        auto* t = new RadioListTileSuper(value, groupValue, onChanged, title, RadioListTileSuper::RadioPosition::Leading, this);
        t->setObjectName(QString::fromLatin1(name));
        t->setFixedWidth(kTileWidth);
        return t;
    };
    m_firstTile = tile(0, m_first, "setting_theme_dark");
    m_secondTile = tile(1, m_second, "setting_theme_light");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kTileGap);
    row->addWidget(m_firstTile);
    row->addWidget(m_secondTile);
    row->addStretch(1);
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

ThemeSetPage::~ThemeSetPage() = default;

void ThemeSetPage::setGroupValue(int groupValue)
{
    m_firstTile->setGroupValue(groupValue);
    m_secondTile->setGroupValue(groupValue);
}

void ThemeSetPage::restyle()
{
    m_first->setText(Translator::tr(QStringLiteral("深色模式")));
    m_second->setText(Translator::tr(QStringLiteral("浅色模式")));
    ControlPaint::setTextColor(m_first, DialogColors::settingHeading().resolve());
    ControlPaint::setTextColor(m_second, DialogColors::settingHeading().resolve());
}
