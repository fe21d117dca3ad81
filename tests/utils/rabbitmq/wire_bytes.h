#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Protocol-buffers bytes laid out by hand, as a peer's encoder (or a faulty one) would write them.
namespace WireBytes {

inline std::string varint(std::uint64_t v)
{
    std::string out;
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
    return out;
}

inline std::string tag(int field, int wireType)
{
    return varint(static_cast<std::uint64_t>(field) << 3 | static_cast<std::uint64_t>(wireType));
}

inline std::string fixed64(double d)
{
    std::string out(8, '\0');
    std::memcpy(out.data(), &d, 8);  // little-endian hosts only, as the wire format
    return out;
}

inline std::string lengthDelimited(int field, const std::string& bytes)
{
    return tag(field, 2) + varint(bytes.size()) + bytes;
}

}  // namespace WireBytes
