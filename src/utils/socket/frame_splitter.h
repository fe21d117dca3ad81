#pragma once

#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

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
    using Handler = std::function<void(const Frame&)>;
    enum class Feed {
        Ok,
        // A frame whose body does not match its CRC: the stream is out of step (a wrong length) or
        // is no frames at all. Nothing from that frame on was handled and the buffer is empty.
        Unframeable,
    };

    // Hands every complete frame of the stream so far to `handle`, in order, before returning. The
    // bytes of an unfinished frame stay for the next chunk. When `handle` clears the splitter, the
    // rest of this chunk is dropped with it.
    [[nodiscard]] Feed feed(QByteArrayView chunk, const Handler& handle);
    // Forgets the bytes of an unfinished frame (a new connection must not join them to its own).
    void clear();
    qsizetype bufferedSize() const { return m_size; }

    // Whether the CRC field of a whole frame fits its body. A field left at 0 counts as not filled
    // in and fits any body; random bytes leave it at 0 once in four billion frames.
    static bool crcFits(QByteArrayView frame);

private:
    // Takes up to `wanted` bytes of the unfinished frame from the front of `rest`.
    void gather(QByteArrayView& rest, qsizetype wanted);
    // Checks and hands on one whole frame; false (and the splitter cleared) when it does not fit.
    bool deliver(QByteArrayView frame, const Handler& handle);

    // Holds one unfinished frame at most, so it never grows past the largest frame. Its memory is
    // kept between frames and is not touched by clear().
    QByteArray m_buffer;
    qsizetype m_size = 0;
    quint64 m_generation = 0;
};
