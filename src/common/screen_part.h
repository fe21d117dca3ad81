#pragma once

#include <optional>

#include <QLatin1String>
#include <QString>

// Names of the parts of a screen that logic marks changed and the view redraws. Each screen
// declares its parts as constants in a namespace of its own, never as free strings at the call:
//
//     namespace MarketParts {
//     inline constexpr auto list = "list";
//     inline QString row(const QString& code) { return ScreenPart::keyed("row", code); }
//     }
//
// The empty part stands for the whole view.
namespace ScreenPart {

// "row:00700": one item of a family of parts, named by its code or id.
QString keyed(QLatin1String family, const QString& key);
// The key of a part of `family` ("00700" for "row:00700"); nothing for a part of another family.
std::optional<QString> keyOf(QLatin1String family, const QString& part);

// "market_item_3": one of a numbered family of parts, such as the rows of a list by position.
QString numbered(const QString& prefix, int index);
// The number of a part of that family (3 for "market_item_3"); -1 for any other part.
int numberOf(const QString& prefix, const QString& part);

}  // namespace ScreenPart
