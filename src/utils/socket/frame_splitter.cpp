#include "utils/socket/frame_splitter.h"

#include <QtEndian>

#include "utils/common/crc32.h"
#include "utils/socket/byte_utils.h"

FrameSplitter::Feed FrameSplitter::feed(QByteArrayView chunk, const Handler& handle)
{
    m_buffer.append(chunk);
    const quint64 generation = m_generation;
    qsizetype pos = 0;
    while (m_buffer.size() - pos >= ByteUtils::kHeaderSize) {
        const auto* header = reinterpret_cast<const uchar*>(m_buffer.constData() + pos);
        const qsizetype frameLength = ByteUtils::kHeaderSize + qFromBigEndian<quint16>(header);
        if (m_buffer.size() - pos < frameLength)
            break;
        Frame frame{m_buffer.sliced(pos, frameLength), header[2], header[3]};
        if (!crcFits(frame.bytes)) {
            // Whatever follows cannot be trusted to start on a frame boundary either.
            clear();
            return Feed::Unframeable;
        }
        pos += frameLength;
        handle(frame);
        if (generation != m_generation)
            return Feed::Ok;
    }
    m_buffer.remove(0, pos);
    return Feed::Ok;
}

void FrameSplitter::clear()
{
    m_buffer.clear();
    ++m_generation;
}

bool FrameSplitter::crcFits(QByteArrayView frame)
{
    if (frame.size() < ByteUtils::kHeaderSize)
        return false;
    const quint32 field = qFromBigEndian<quint32>(frame.data() + 12);
    return field == 0 || field == CRC32::compute(ByteUtils::body(frame));
}
