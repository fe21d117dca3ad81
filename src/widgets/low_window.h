#pragma once

class QWidget;

// A window lower than 900 pixels (the program's window on displays up to 1,440 x 900, a 1,280 x
// 720 display's and a 1,920 x 1,080 laptop's at 150 % among them): the screens stand their rows
// closer there, with their gaps and paddings down to what the text needs, so that every figure
// they show stays in sight without scrolling.
class LowWindow final {
public:
    static constexpr int kBelow = 900;

    LowWindow() = delete;

    // Whether the window that holds `widget` is that low.
    static bool holds(const QWidget* widget);
};
