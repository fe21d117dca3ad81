#pragma once

#include "common/controls/color_ref.h"

struct ButtonSwitchOptions;

// How one item of the segmented switch looks: its colours, outline and label font.
struct SwitchItemStyle {
    bool selected = false;
    ColorRef background;
    ColorRef label;
    // No outline when the width is 0.
    ColorRef border;
    qreal borderWidth = 0;
    qreal radius = 0;
    bool bold = false;
    qreal fontSize = 14;

    static SwitchItemStyle of(const ButtonSwitchOptions& options, int index);
};
