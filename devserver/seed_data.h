#pragma once

#include <QJsonArray>
#include <QJsonObject>

// Seeded demo data of the devserver: invented instruments and reference lists that look real.
// The same size always gives the same data.
namespace SeedData {
// The universe reply's data: three market areas with stocks, hot plates and indexes.
QJsonArray stockUniverse(int instruments);
QJsonArray markets();
QJsonArray rates();
QJsonObject loadSelectList();
}  // namespace SeedData
