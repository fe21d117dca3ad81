#pragma once

#include <optional>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The CRC-32 of zlib, PNG and Ethernet (reflected polynomial 0xEDB88320, start 0xFFFFFFFF, final
// complement). The trading server's frames carry it over their body; zlib computes it.
class CRC32 final {
public:
    static quint32 compute(QByteArrayView bytes);
    // The same over a list of byte values as other code holds them: -128..255, a negative value
    // taken as its two's-complement byte. Any other value gives nothing and, in `error`, the text
    // "Invalid value in input: " followed by the value.
    static std::optional<quint32> compute(const std::vector<int>& values, QString* error = nullptr);
};
