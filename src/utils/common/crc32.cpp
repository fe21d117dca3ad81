#include "utils/common/crc32.h"

#include <array>

namespace {

constexpr std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) ? (0xEDB88320U ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> kTable = makeTable();
static_assert(kTable[1] == 0x77073096U);

inline quint32 step(quint32 crc, quint8 byte)
{
    return (crc >> 8) ^ kTable[(crc ^ byte) & 0xFFU];
}

}  // namespace

quint32 CRC32::compute(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFU;
    for (const char c : bytes)
        crc = step(crc, static_cast<quint8>(c));
    return crc ^ 0xFFFFFFFFU;
}

std::optional<quint32> CRC32::compute(const std::vector<int>& values, QString* error)
{
    quint32 crc = 0xFFFFFFFFU;
    for (const int v : values) {
        if (v < -128 || v > 255) {
            if (error)
                *error = QStringLiteral("Invalid value in input: ") + QString::number(v);
            return std::nullopt;
        }
        crc = step(crc, static_cast<quint8>(v));
    }
    return crc ^ 0xFFFFFFFFU;
}
