#pragma once

#include <QColor>

// The outline of a text field: one colour, corner radius 2 on all corners, width 1.
struct OBBorder {
    QColor color;
    double radius = 2;
    double width = 1;
};

// The shared text-field outlines. Each is built at first use and kept for the run, so the normal
// outline keeps the theme colour of its first use.
class OBColors final {
public:
    static const OBBorder& inputFocusedBorder();
    static const OBBorder& inputNormalBorder();
    static const OBBorder& inputDisableBorder();
};
