#include "utils/socket/frame_splitter.h"

#include <algorithm>
#include <cstring>

#include <QtEndian>


qsizetype FrameSplitter::completeGathered(const char*& at, const char* end)
{
    // The header first, for the length, then the rest of the frame's bytes.
    const auto take = [&](qsizetype wanted) {
        const qsizetype taken = std::min<qsizetype>(wanted - m_size, end - at);
        if (taken > 0) {
            std::memcpy(m_buffer.data() + m_size, at, static_cast<size_t>(taken));
            m_size += taken;
            at += taken;
        }
    };
    take(ByteUtils::kHeaderSize);
    if (m_size < ByteUtils::kHeaderSize)
        return 0;
    const qsizetype length = ByteUtils::kHeaderSize + qFromBigEndian<quint16>(m_buffer.constData());
    if (m_buffer.size() < length) {
        // Grown by doubling up to the largest frame, so a run of large frames resizes seldom.
        m_buffer.resize(std::max(length, std::min(2 * m_buffer.size(), kLargestFrame)));
    }
    take(length);
    if (m_size < length)
        return 0;
    m_size = 0;
    return length;
}

void FrameSplitter::keep(const char* at, const char* end)
{
    // Less than a frame is left, but a header may not be complete yet: room for a whole header.
    const qsizetype size = end - at;
    if (m_buffer.size() < std::max<qsizetype>(size, ByteUtils::kHeaderSize))
        m_buffer.resize(std::max<qsizetype>(size, ByteUtils::kHeaderSize));
    std::memcpy(m_buffer.data(), at, static_cast<size_t>(size));
    m_size = size;
}

void FrameSplitter::clear()
{
    m_size = 0;
    ++m_clears;
}
