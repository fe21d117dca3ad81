#pragma once

#include <QColor>

// The theme colours of the K-line panes and the information box, read from the theme in effect
// when made; the fixed rise, fall and line colours stay in TZChartConfig.
struct KLineChartColors {
    QColor border;          // plot border and grid, "COLOR_292D32_EEF1F3"
    QColor text;            // axis, value and label texts, "#COLOR_C5CDD8_555555"
    QColor cross;           // cross lines, "COLOR_FFFFFF_67737D"
    QColor infoBackground;  // information box, "COLOR_2A2E34_F7F9FB"

    static KLineChartColors fromTheme();
    bool operator==(const KLineChartColors&) const = default;
};
