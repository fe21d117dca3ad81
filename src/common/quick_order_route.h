#pragma once

#include <QString>
#include <QVariant>

struct StockInfo;

// How openers hand their stock to the quick-order dialog: by its innerCode, which the dialog
// looks up in the stock universe. The bottom bar passes nothing.
namespace QuickOrderRoute {
inline constexpr char id[] = "quick_order";
QVariant argument(const StockInfo& stock);
// The innerCode carried by `argument`; empty for anything else.
QString stockCode(const QVariant& argument);
}  // namespace QuickOrderRoute
