#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

// Seeded demo data of the devserver: invented instruments and reference lists that look real.
// The same size always gives the same data.
namespace SeedData {
// The universe reply's data: three market areas with stocks, hot plates and indexes.
QJsonArray stockUniverse(int instruments);
// The universe reply's whole text ({"code":"0","data":..,"msg":"success"}), made once per size
// and then served as it is, as a real server serves a prebuilt reply. Safe from any thread.
const QByteArray& stockUniverseReply(int instruments);
QJsonArray markets();
QJsonArray rates();
QJsonObject loadSelectList();
}  // namespace SeedData
