#include "utils/common/crc32.h"

#include <zlib.h>

#include <QVarLengthArray>

quint32 CRC32::compute(QByteArrayView bytes)
{
    // zlib's slicing code runs several bytes per step; its start value 0 stands for 0xFFFFFFFF
    // with the final complement applied, so an empty input gives 0.
    return static_cast<quint32>(
        crc32_z(0UL, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

std::optional<quint32> CRC32::compute(const std::vector<int>& values, QString* error)
{
    QVarLengthArray<char, 256> bytes;
    bytes.reserve(static_cast<qsizetype>(values.size()));
    for (const int v : values) {
        if (v < -128 || v > 255) {
            if (error)
                *error = QStringLiteral("Invalid value in input: ") + QString::number(v);
            return std::nullopt;
        }
        bytes.append(static_cast<char>(static_cast<quint8>(v)));
    }
    return compute(QByteArrayView(bytes.constData(), bytes.size()));
}
