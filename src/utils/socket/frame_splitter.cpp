#include "utils/socket/frame_splitter.h"

#include <algorithm>
#include <cstring>

#include <QtEndian>

#include "utils/common/crc32.h"
#include "utils/socket/byte_utils.h"

namespace {
qsizetype frameLength(const char* header)
{
    return ByteUtils::kHeaderSize + qFromBigEndian<quint16>(header);
}
}  // namespace

FrameSplitter::Feed FrameSplitter::feed(QByteArrayView chunk, const Handler& handle)
{
    const quint64 generation = m_generation;
    QByteArrayView rest = chunk;

    // First the frame that an earlier chunk began: its header, then the rest of its bytes.
    if (m_size > 0) {
        gather(rest, ByteUtils::kHeaderSize - m_size);
        if (m_size < ByteUtils::kHeaderSize)
            return Feed::Ok;
        const qsizetype length = frameLength(m_buffer.constData());
        gather(rest, length - m_size);
        if (m_size < length)
            return Feed::Ok;
        m_size = 0;
        if (!deliver(QByteArrayView(m_buffer.constData(), length), handle))
            return Feed::Unframeable;
        if (generation != m_generation)
            return Feed::Ok;
    }

    // Then every whole frame of the chunk where it lies.
    while (rest.size() >= ByteUtils::kHeaderSize) {
        const qsizetype length = frameLength(rest.data());
        if (rest.size() < length)
            break;
        if (!deliver(rest.first(length), handle))
            return Feed::Unframeable;
        if (generation != m_generation)
            return Feed::Ok;
        rest = rest.sliced(length);
    }
    gather(rest, rest.size());
    return Feed::Ok;
}

void FrameSplitter::gather(QByteArrayView& rest, qsizetype wanted)
{
    const qsizetype taken = std::min(wanted, rest.size());
    if (taken <= 0)
        return;
    if (m_buffer.size() < m_size + taken) {
        constexpr qsizetype largest = ByteUtils::kHeaderSize + ByteUtils::kMaxBodySize;
        m_buffer.resize(std::max(m_size + taken, std::min(2 * m_buffer.size(), largest)));
    }
    std::memcpy(m_buffer.data() + m_size, rest.data(), static_cast<size_t>(taken));
    m_size += taken;
    rest = rest.sliced(taken);
}

bool FrameSplitter::deliver(QByteArrayView frame, const Handler& handle)
{
    if (!crcFits(frame)) {
        // Whatever follows cannot be trusted to start on a frame boundary either.
        clear();
        return false;
    }
    const auto* header = reinterpret_cast<const uchar*>(frame.data());
    handle(Frame{frame, header[2], header[3]});
    return true;
}

void FrameSplitter::clear()
{
    m_size = 0;
    ++m_generation;
}

bool FrameSplitter::crcFits(QByteArrayView frame)
{
    if (frame.size() < ByteUtils::kHeaderSize)
        return false;
    const quint32 field = qFromBigEndian<quint32>(frame.data() + 12);
    return field == 0 || field == CRC32::compute(ByteUtils::body(frame));
}
