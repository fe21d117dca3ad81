#pragma once

#include <QRgb>

// Fixed chart colours, the same in both themes; every other chart colour is a palette key.
namespace TZChartConfig {
inline constexpr QRgb upColor = 0xFFFB5B51;
inline constexpr QRgb dnColor = 0xFF27BB81;
inline constexpr QRgb pColor = 0xFFD8DDE8;
inline constexpr QRgb rsiColor = 0xFFFF798B;
inline constexpr QRgb dotColor = 0xFFF44336;
inline constexpr QRgb kValue1Color = 0xFF795548;
inline constexpr QRgb kValue2Color = 0xFF2196F3;
inline constexpr QRgb kValue3Color = 0xFF9C27B0;
inline constexpr QRgb timePriceMarkColor = 0xFF2196F3;
inline constexpr QRgb timePriceTextColor = 0xFFFFFFFF;
}  // namespace TZChartConfig
