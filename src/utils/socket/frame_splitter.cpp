#include "utils/socket/frame_splitter.h"

#include <QtEndian>

#include "utils/socket/byte_utils.h"

void FrameSplitter::feed(QByteArrayView chunk, const Handler& handle)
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
        pos += frameLength;
        handle(frame);
        if (generation != m_generation)
            return;
    }
    m_buffer.remove(0, pos);
}

void FrameSplitter::clear()
{
    m_buffer.clear();
    ++m_generation;
}
