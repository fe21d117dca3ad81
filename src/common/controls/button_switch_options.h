#pragma once

#include <optional>

#include <QStringList>

#include "common/controls/color_ref.h"

// The arguments of the segmented switch (ButtonSwitchPage) apart from its callback. Labels are
// untranslated; the switch translates them when it shows them.
struct ButtonSwitchOptions {
    ColorRef background;
    ColorRef labelColor;
    qreal itemWidth = 0;
    int selectedIndex = 0;
    ColorRef selectedBackground;
    ColorRef selectedLabelColor;
    QStringList labels;
    ColorRef borderColor = ColorRef::fixed(0xFF111111);
    qreal borderWidth = 1.0;
    qreal itemHeight = 42;
    qreal radius = 0;
    std::optional<ColorRef> selectedBorderColor;
    qreal textSelectedSize = 14;
};
