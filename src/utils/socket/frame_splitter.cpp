#include "utils/socket/frame_splitter.h"

#include <algorithm>
#include <cstring>

qsizetype FrameSplitter::completeGathered(const char*& at, const char* end)
{
    // The length is read where its two bytes lie (the first is always gathered already), so that
    // the rest of the frame is gathered by one copy, header and body together.
    const qsizetype available = end - at;
    if (available == 0)
        return 0;
    const auto* gathered = reinterpret_cast<const uchar*>(m_buffer.constData());
    const uchar low = m_size > 1 ? gathered[1] : uchar(at[0]);
    const qsizetype length = ByteUtils::kHeaderSize + ((qsizetype(gathered[0]) << 8) | low);
    if (m_buffer.size() < length) {
        // Grown by doubling up to the largest frame, so a run of large frames resizes seldom.
        m_buffer.resize(std::max(length, std::min(2 * m_buffer.size(), kLargestFrame)));
    }
    const qsizetype taken = std::min(length - m_size, available);
    std::memcpy(m_buffer.data() + m_size, at, static_cast<size_t>(taken));
    m_size += taken;
    at += taken;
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
