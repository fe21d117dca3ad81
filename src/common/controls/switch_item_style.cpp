#include "common/controls/switch_item_style.h"

#include "common/controls/button_switch_spec.h"

namespace {

constexpr qreal kUnselectedFontSize = 14;

}  // namespace

SwitchItemStyle SwitchItemStyle::of(const ButtonSwitchSpec& spec, int index)
{
    SwitchItemStyle style;
    style.selected = index == spec.selectedIndex;
    style.background = style.selected ? spec.selectedBackground : spec.background;
    style.label = style.selected ? spec.selectedLabelColor : spec.labelColor;
    style.border = style.selected ? spec.selectedBorderColor.value_or(spec.borderColor) : spec.borderColor;
    style.borderWidth = qMax<qreal>(spec.borderWidth, 0);
    style.radius = spec.radius;
    style.bold = style.selected;
    style.fontSize = style.selected ? spec.textSelectedSize : kUnselectedFontSize;
    return style;
}
