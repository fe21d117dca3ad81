/*
 * Takes the chart's four colours from a theme object made on each call.
 */
#include "kline_chart/k_line_chart_colors.h"

#include "common/color/ob_color_config.h"

KLineChartColors KLineChartColors::fromTheme()
{
    const OBColorConfig theme;
    // The values are matched by position, so they follow the order of the struct's fields.
    return {theme.COLOR_292D32_EEF1F3, theme.COLOR_C5CDD8_555555, theme.COLOR_FFFFFF_67737D,
            theme.COLOR_2A2E34_F7F9FB};
}
