/*
 * Resolves the look of one switch item from the shared options by comparing its index with the
 * selected one.
 */
#include "common/controls/switch_item_style.h"

#include "common/controls/button_switch_options.h"

namespace {
namespace switch_item_style {

constexpr qreal kUnselectedFontSize = 14;

}  // namespace switch_item_style
}  // namespace

SwitchItemStyle SwitchItemStyle::of(const ButtonSwitchOptions& options, int index)
{
    SwitchItemStyle style;
    style.selected = index == options.selectedIndex;
    style.background = style.selected ? options.selectedBackground : options.background;
    style.label = style.selected ? options.selectedLabelColor : options.labelColor;
    // Without a selected border colour of its own, the selected item keeps the common one.
    style.border = style.selected ? options.selectedBorderColor.value_or(options.borderColor) : options.borderColor;
    // A negative width counts as 0, which means no outline.
    style.borderWidth = qMax<qreal>(options.borderWidth, 0);
    style.radius = options.radius;
    style.bold = style.selected;
    style.fontSize = style.selected ? options.textSelectedSize : switch_item_style::kUnselectedFontSize;
    return style;
}
