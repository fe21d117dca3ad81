/*
 * Wraps a radio tile and its label in a fixed-width box and leaves the choice to the tile. The
 * change callback goes straight to the tile, and the group value and chosen state are passed
 * through to it, so the box keeps no copy that could disagree.
 */
#include "widgets/choose_box_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widgets/control_paint.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/theme_role.h"

namespace {
namespace choose_box_page {
constexpr int kBoxWidth = 80;
}  // namespace choose_box_page
}  // namespace

ChooseBoxPage::ChooseBoxPage(const QString& label, int value, int groupValue, std::function<void(int)> onChanged,
                             const ColorRef& labelColor, QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(choose_box_page::kBoxWidth);
    auto* labelWidget = new QLabel(label, this);
    labelWidget->setObjectName(QStringLiteral("choose_box_label"));
    labelWidget->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(labelWidget, labelColor);
    m_tile = new RadioListTileSuper(value, groupValue, std::move(onChanged), labelWidget,
                                    RadioListTileSuper::RadioPosition::Leading, this);
    m_tile->setObjectName(QStringLiteral("choose_box_tile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_tile);
}

ChooseBoxPage::~ChooseBoxPage() = default;

void ChooseBoxPage::setGroupValue(int groupValue)
{
    // A box has no link to its siblings, so the owner must give the new group value to each box in
    // the row.
    m_tile->setGroupValue(groupValue);
}

bool ChooseBoxPage::isChosen() const
{
    return m_tile->isChosen();
}
