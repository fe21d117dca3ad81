#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// The rules of the title bar's stock search that do not depend on widgets.
class SearchRules final {
public:
    // The search box's place: from 410 to 190 pixels left of the window's right edge, in the top
    // 35 pixels. A press outside it takes the focus from the search field.
    static bool keepsFocus(const QSize& window, const QPoint& press);
    // The market label of a suggestion by market number; empty for a number it does not know.
    static QString marketName(const QString& marketNo);
};
