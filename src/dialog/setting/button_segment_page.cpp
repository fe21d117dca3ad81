/*
 * Builds a row of fixed-size push buttons, one per title, that works as a tab bar. The constructor
 * settles the whole look from selectedIndex: font, icon, text colour and background. Nothing
 * restyles an item afterwards, so a click does no more than pass the item's index to the owner's
 * callback. The divider and the icon gap come from a style sheet rule that ThemeScreenRules hands
 * out and that finds the items by their segmentItem role.
 */
#include "dialog/setting/button_segment_page.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/controls/dialog_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace button_segment_page {
constexpr int kIconSize = 16;
constexpr int kIconGap = 3;

// The icon stands a 3-pixel gap before the title.
QString segmentItemRules()
{
    // "border: none" has to come before "border-right": in the other order it would wipe out the
    // divider.
    return QStringLiteral("QPushButton[theme~=\"role:segmentItem\"] { border: none; border-right: 1px solid %1;"
                          " padding-left: %2px; text-align: center; }\n")
        .arg(ControlPaint::css(DialogColors::tabBorder().resolve()))
        .arg(button_segment_page::kIconGap);
}

}  // namespace button_segment_page
}  // namespace

QString ThemeScreenRules::segmentItemRules()
{
    return button_segment_page::segmentItemRules();
}

ButtonSegmentPage::ButtonSegmentPage(const QStringList& titles, const QList<Icons>& icons,
                                     std::function<void(int)> onTap, int selectedIndex, const ButtonSegmentOptions& options,
                                     QWidget* parent)
    : QWidget(parent), m_selectedIndex(selectedIndex)
{
    setObjectName(QStringLiteral("button_segment"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QSize iconSize(button_segment_page::kIconSize, button_segment_page::kIconSize);
    // The icon list may be shorter than the titles: with 3 titles and 2 icons the third item shows
    // its title alone. An index outside the titles, such as -1, leaves every item in its plain
    // look.
    for (int i = 0; i < titles.size(); ++i) {
        const bool selected = i == selectedIndex;
        auto* item = new QPushButton(titles.at(i), this);
        item->setObjectName(QStringLiteral("segment_item_%1").arg(i));
        item->setFixedSize(options.itemWidth, options.itemHeight);
        item->setCursor(Qt::PointingHandCursor);
        item->setIconSize(iconSize);
        item->setFont(ControlPaint::font(this, selected ? options.selectedTextSize : options.textSize));
        // The selection is the row's for its life: the owner builds a new row for another.
        if (i < icons.size())
            item->setIcon(QIcon(OBSvgImage::render(selected ? icons.at(i).selected : icons.at(i).plain, iconSize,
                                                   devicePixelRatioF())));
        ThemeRole::set(item, "segmentItem");
        ThemeRole::setText(item, selected ? options.selectedTextColor : DialogColors::tabText());
        ThemeRole::setBackground(item, selected ? DialogColors::tabSelectedBackground() : DialogColors::tabBackground());
        // The callback and the index are captured by value, since the constructor's parameters and
        // the loop variable are gone by the time of a click. An empty std::function would throw
        // when called, hence the test.
        connect(item, &QPushButton::clicked, this, [onTap, i] {
            if (onTap)
                onTap(i);
        });
        row->addWidget(item);
    }
    row->addStretch(1);
}

ButtonSegmentPage::~ButtonSegmentPage() = default;
