#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include "utils/socket/byte_utils.h"

// Cuts the received byte stream of the trading socket back into frames, whatever the sizes of the
// chunks in which it arrives. Frames are cut by their header alone: the length, type and status
// are read; the reserved bytes and the CRC field are not, so a frame whose CRC does not match its
// body is handed on like any other. Whole frames inside a chunk are handed on where they lie; only
// a frame cut by the end of a chunk is gathered in a buffer.
//
// Any 16 bytes make a header that can be cut: the 16-bit length announces 0 to 65,535 body bytes,
// so a frame is 16 to 65,551 bytes and the buffer never holds more than that, whatever arrives.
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
    static constexpr qsizetype kLargestFrame = ByteUtils::kHeaderSize + ByteUtils::kMaxBodySize;

    // Hands every complete frame of the stream so far to `handle` (called with a `const Frame&`),
    // in order, before returning. The bytes of an unfinished frame stay for the next chunk. When
    // `handle` clears the splitter, the rest of this chunk is dropped with it.
    template <typename Handle>
    void feed(QByteArrayView chunk, Handle&& handle);
    // Forgets the bytes of an unfinished frame (a new connection must not join them to its own).
    void clear();
    qsizetype bufferedSize() const { return m_size; }
    // The memory held for an unfinished frame; never more than the largest frame.
    qsizetype bufferCapacity() const { return m_buffer.size(); }

private:
    // Moves bytes from the front of [at, end) into the unfinished frame; the frame's length once
    // it is whole (the buffer then holds it and is marked empty), else 0.
    qsizetype completeGathered(const char*& at, const char* end);
    // Keeps [at, end), less than a frame, as the start of the unfinished frame.
    void keep(const char* at, const char* end);

    // Holds one unfinished frame at most, so it never grows past the largest frame. Its memory is
    // kept between frames and is not touched by clear().
    QByteArray m_buffer;
    qsizetype m_size = 0;
    // Counts clears, so that a feed sees its handler clear the splitter. A 32-bit count on purpose:
    // a handler that writes 64-bit counters cannot alias it, so when an inlined handler never
    // clears, the count is read once a chunk rather than once a frame.
    quint32 m_clears = 0;
};

template <typename Handle>
void FrameSplitter::feed(QByteArrayView chunk, Handle&& handle)
{
    const char* at = chunk.data();
    const char* const end = at + chunk.size();
    const quint32 clears = m_clears;
    const auto deliver = [&handle](const char* frame, qsizetype length) {
        const auto* header = reinterpret_cast<const uchar*>(frame);
        handle(Frame{QByteArrayView(frame, length), header[2], header[3]});
    };

    // First the frame that an earlier chunk began, once the chunk completes it.
    if (m_size > 0) {
        const qsizetype length = completeGathered(at, end);
        if (length == 0)
            return;
        deliver(m_buffer.constData(), length);
        if (clears != m_clears)
            return;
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
        deliver(at, ByteUtils::kHeaderSize + bodySize);
        if (clears != m_clears) [[unlikely]]
            return;
        at = body + bodySize;
    }
    if (at != end)
        keep(at, end);
}
