/*
 * Builds the navigation column and keeps one button per item. A click only calls the select
 * callback with the button's index; the highlight moves when setItems is called with the new
 * index. setItems creates and deletes the rail buttons, while the settings button is made once and
 * stays.
 */
#include "pages/main/side_navigation_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "pages/main/main_colors.h"
#include "pages/main/rail_item_view.h"
#include "utils/translation/translator.h"
#include "widgets/ob_icon_button.h"

namespace {
namespace side_navigation_view {

// Built anew on each call so that the title is translated at that moment; retranslate relies on
// this.
BtnInfo settingButton()
{
    BtnInfo info;
    info.title = Translator::tr(QStringLiteral("设置"));
    info.image = QStringLiteral("assets/images/nav_icon_setup.png");
    info.size = QSizeF(36, 36);
    return info;
}

}  // namespace side_navigation_view
}  // namespace

SideNavigationView::SideNavigationView(std::function<void(int)> onSelect, std::function<void()> onSetting,
                                       QWidget* parent)
    : QWidget(parent), m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("main_rail"));
    setMinimumWidth(50);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    m_items = new QVBoxLayout;
    m_items->setSpacing(0);
    column->addLayout(m_items);
    // The stretch takes the spare height and so keeps the settings button at the bottom.
    column->addStretch(1);
    m_setting = new OBIconButton(side_navigation_view::settingButton(), std::move(onSetting), this);
    m_setting->setObjectName(QStringLiteral("main_rail_setting"));
    m_setting->setFixedSize(36, 36);
    column->addWidget(m_setting, 0, Qt::AlignHCenter);
}

SideNavigationView::~SideNavigationView() = default;

void SideNavigationView::setItems(const std::vector<BtnInfo>& items, int selectedIndex)
{
    // Existing buttons are reused: going from 3 items to 5 adds indexes 3 and 4, and going back
    // deletes those two.
    while (m_buttons.size() < items.size()) {
        auto* button = new RailItemView(this);
        // The captured index stays right because buttons are added and removed only at the end.
        const int index = int(m_buttons.size());
        button->setObjectName(QStringLiteral("main_rail_item_%1").arg(index));
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            if (m_onSelect)
                m_onSelect(index);
        });
        m_items->addWidget(button);
        m_buttons.push_back(button);
    }
    while (m_buttons.size() > items.size()) {
        // Deleting the widget also takes it out of the layout, so only the stored pointer is left
        // to drop.
        delete m_buttons.back();
        m_buttons.pop_back();
    }
    m_selected = selectedIndex;
    for (size_t i = 0; i < items.size(); ++i)
        m_buttons[i]->setItem(items[i], int(i) == selectedIndex);
}

void SideNavigationView::retranslate()
{
    m_setting->setInfo(side_navigation_view::settingButton());
}

void SideNavigationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MainColors::barBackground().resolve());
}
