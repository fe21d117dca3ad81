#include "dialog/setting/select_language_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/controls/dialog_colors.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/radio_list_tile_super.h"

namespace {
constexpr int kTextSize = 14;
constexpr int kTileWidth = 140;
constexpr int kTileGap = 16;
}  // namespace

SelectLanguagePage::SelectLanguagePage(int groupValue, std::function<void(int)> onChanged, QWidget* parent) : QWidget(parent)
{
    m_first = new QLabel(this);
    m_second = new QLabel(this);
    m_first->setText(QStringLiteral("简体中文"));
    m_second->setText(QStringLiteral("English"));
    const auto tile = [&](int value, QLabel* title, const char* name) {
        title->setFont(ControlPaint::font(this, kTextSize));
        auto* t = new RadioListTileSuper(value, groupValue, onChanged, title, RadioListTileSuper::RadioPosition::Leading, this);
        t->setObjectName(QString::fromLatin1(name));
        t->setFixedWidth(kTileWidth);
        return t;
    };
    m_firstTile = tile(0, m_first, "setting_language_zh");
    m_secondTile = tile(1, m_second, "setting_language_en");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kTileGap);
    row->addWidget(m_firstTile);
    row->addWidget(m_secondTile);
    row->addStretch(1);
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

SelectLanguagePage::~SelectLanguagePage() = default;

void SelectLanguagePage::setGroupValue(int groupValue)
{
    m_firstTile->setGroupValue(groupValue);
    m_secondTile->setGroupValue(groupValue);
}

void SelectLanguagePage::restyle()
{
    // The names of the languages read the same in every language.
    ControlPaint::setTextColor(m_first, DialogColors::settingHeading().resolve());
    ControlPaint::setTextColor(m_second, DialogColors::settingHeading().resolve());
}
