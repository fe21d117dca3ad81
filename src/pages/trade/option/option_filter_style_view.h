#pragma once

class QPushButton;

// The look the option pages' filter rows share: the outlined "查询" and "重置" buttons.
namespace OptionFilterStyle {

// Sizes `button` 50 by 26 (wider for a longer label) with an accent outline.
void outline(QPushButton* button);

}  // namespace OptionFilterStyle
