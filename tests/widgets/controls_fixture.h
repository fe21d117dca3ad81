#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>

class QWidget;

// A test of the shared controls: the program's theme (dark unless switched) and Chinese texts,
// and a clean pop-up layer afterwards.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:

    // Applies the light or dark theme and the language as the settings would, then lets the
    // controls follow.
    static void switchTo(bool light, bool english);

    // Sends the pointer into or out of `widget`, as a mouse that moves over it.
    static void hover(QWidget* widget, bool inside);
    // Types `text` into `widget` key by key, characters beyond ASCII as an input method would.
    static void type(QWidget* widget, const QString& text);
    // A left click at `pos` of `widget` (its centre by default).
    static void click(QWidget* widget, QPoint pos = QPoint(-1, -1));
};
