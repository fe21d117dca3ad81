#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <QtGlobal>

#include "utils/socket/byte_utils.h"

// Cuts the received byte stream of the trading socket back into frames, whatever the sizes of the
// chunks in which it arrives. The header's length, type and status are read and the body is held
// against the header's CRC; the reserved bytes are not read. Whole frames inside a chunk are
// handed on where they lie; only a frame cut by the end of a chunk is gathered in a buffer.
class FrameSplitter final {
public:
    struct Frame {
        // The whole frame, header included. It points into the chunk or the splitter's buffer and
        // is valid until the handler returns (also when the handler clears the splitter): a
        // handler that keeps the bytes copies them.
        QByteArrayView bytes;
        quint8 type = 0;
        quint8 status = 0;
    };
    enum class Feed {
        Ok,
        // A frame whose body does not match its CRC: the stream is out of step (a wrong length) or
        // is no frames at all. Nothing from that frame on was handled and the buffer is empty.
        Unframeable,
    };
    // Whether each frame is held against its CRC. Every reader of a socket checks; leaving the
    // check out is only for measuring the cutting on its own.
    enum class Check {
        Crc,
        None,
    };

    // Hands every complete frame of the stream so far to `handle` (called with a `const Frame&`),
    // in order, before returning. The bytes of an unfinished frame stay for the next chunk. When
    // `handle` clears the splitter, the rest of this chunk is dropped with it.
    template <Check check = Check::Crc, typename Handle>
    [[nodiscard]] Feed feed(QByteArrayView chunk, Handle&& handle);
    // Forgets the bytes of an unfinished frame (a new connection must not join them to its own).
    void clear();
    qsizetype bufferedSize() const { return m_size; }

private:
    // Moves bytes from the front of [at, end) into the unfinished frame; the frame's length once
    // it is whole (the buffer then holds it and is marked empty), else 0.
    qsizetype completeGathered(const char*& at, const char* end);
    // Keeps [at, end), less than a frame, as the start of the unfinished frame.
    void keep(const char* at, const char* end);
    // Checks and hands on the whole frame at `at`; false (and the splitter cleared) when its body
    // does not fit its CRC.
    template <Check check, typename Handle>
    bool deliver(const char* at, qsizetype length, Handle& handle);
    // Whether the body of the whole frame at `at` fits the CRC `field` of its header, when that is
    // not 0 (a field left at 0 counts as not filled in and fits any body; random bytes leave it at
    // 0 once in four billion frames). Out of line, as most frames carry no body.
    static bool bodyFits(const char* at, qsizetype length, quint32 field);

    // Holds one unfinished frame at most, so it never grows past the largest frame. Its memory is
    // kept between frames and is not touched by clear().
    QByteArray m_buffer;
    qsizetype m_size = 0;
    // Counts clears, so that a feed sees its handler clear the splitter. A 32-bit count on purpose:
    // a handler that writes 64-bit counters cannot alias it, so when an inlined handler never
    // clears, the count is read once a chunk rather than once a frame.
    quint32 m_clears = 0;
};

template <FrameSplitter::Check check, typename Handle>
bool FrameSplitter::deliver(const char* at, qsizetype length, Handle& handle)
{
    if constexpr (check == Check::Crc) {
        const quint32 field = qFromBigEndian<quint32>(at + 12);
        if (field != 0 && !bodyFits(at, length, field)) [[unlikely]] {
            // Whatever follows cannot be trusted to start on a frame boundary either.
            clear();
            return false;
        }
    }
    const auto* header = reinterpret_cast<const uchar*>(at);
    const Frame frame{QByteArrayView(at, length), header[2], header[3]};
    handle(frame);
    return true;
}

template <FrameSplitter::Check check, typename Handle>
FrameSplitter::Feed FrameSplitter::feed(QByteArrayView chunk, Handle&& handle)
{
    const char* at = chunk.data();
    const char* const end = at + chunk.size();
    const quint32 clears = m_clears;

    // First the frame that an earlier chunk began, once the chunk completes it.
    if (m_size > 0) {
        const qsizetype length = completeGathered(at, end);
        if (length == 0)
            return Feed::Ok;
        if (!deliver<check>(m_buffer.constData(), length, handle))
            return Feed::Unframeable;
        if (clears != m_clears)
            return Feed::Ok;
    }

    // Then every whole frame of the chunk where it lies. Each frame's place waits on the length
    // read from the one before, so that read is kept short: the low byte alone in the common case
    // of a body under 256 bytes, added to a body pointer found meanwhile.
    while (end - at >= ByteUtils::kHeaderSize) {
        const auto* header = reinterpret_cast<const uchar*>(at);
        const char* const body = at + ByteUtils::kHeaderSize;
        qsizetype bodySize = header[1];
        if (header[0] != 0) [[unlikely]]
            bodySize += qsizetype(header[0]) << 8;
        if (end - body < bodySize)
            break;
        if (!deliver<check>(at, ByteUtils::kHeaderSize + bodySize, handle))
            return Feed::Unframeable;
        if (clears != m_clears) [[unlikely]]
            return Feed::Ok;
        at = body + bodySize;
    }
    if (at != end)
        keep(at, end);
    return Feed::Ok;
}
