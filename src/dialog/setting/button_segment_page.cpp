#include "dialog/setting/button_segment_page.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/controls/dialog_colors.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_palette.h"
#include "widgets/theme_role.h"

namespace {
namespace button_segment_page {
constexpr int kIconSize = 16;
constexpr int kIconGap = 3;

// The icon stands a 3-pixel gap before the title.
QString segmentItemRules()
{
    return QStringLiteral("QPushButton[theme~=\"role:segmentItem\"] { border: none; border-right: 1px solid %1;"
                          " padding-left: %2px; text-align: center; }\n")
        .arg(ControlPaint::css(DialogColors::tabBorder().resolve()))
        .arg(button_segment_page::kIconGap);
}
const bool kSegmentItemRules = ThemePalette::addRules(&segmentItemRules);

}  // namespace button_segment_page
}  // namespace

ButtonSegmentPage::ButtonSegmentPage(const QStringList& titles, const QList<Icons>& icons,
                                     std::function<void(int)> onTap, int selectedIndex, ButtonSegmentOptions options,
                                     QWidget* parent)
    : QWidget(parent), m_icons(icons), m_selectedIndex(selectedIndex), m_options(std::move(options))
{
    setObjectName(QStringLiteral("button_segment"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < titles.size(); ++i) {
        auto* item = new QPushButton(titles.at(i), this);
        item->setObjectName(QStringLiteral("segment_item_%1").arg(i));
        item->setFixedSize(m_options.itemWidth, m_options.itemHeight);
        item->setCursor(Qt::PointingHandCursor);
        item->setIconSize(QSize(button_segment_page::kIconSize, button_segment_page::kIconSize));
        item->setFont(ControlPaint::font(this, i == selectedIndex ? m_options.selectedTextSize : m_options.textSize));
        connect(item, &QPushButton::clicked, this, [onTap, i] {
            if (onTap)
                onTap(i);
        });
        row->addWidget(item);
        m_items.append(item);
    }
    row->addStretch(1);
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

ButtonSegmentPage::~ButtonSegmentPage() = default;

void ButtonSegmentPage::restyle()
{
    const qreal ratio = devicePixelRatioF();
    for (int i = 0; i < m_items.size(); ++i) {
        auto* item = static_cast<QPushButton*>(m_items.at(i));
        const bool selected = i == m_selectedIndex;
        if (i < m_icons.size()) {
            const QString& image = selected ? m_icons.at(i).selected : m_icons.at(i).plain;
            item->setIcon(QIcon(OBSvgImage::render(image, QSize(button_segment_page::kIconSize, button_segment_page::kIconSize), ratio)));
        }
        ThemeRole::set(item, "segmentItem");
        ThemeRole::setText(item, selected ? m_options.selectedTextColor : DialogColors::tabText());
        ThemeRole::setBackground(item, selected ? DialogColors::tabSelectedBackground() : DialogColors::tabBackground());
    }
}
