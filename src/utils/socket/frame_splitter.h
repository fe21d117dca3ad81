#pragma once

#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// Cuts the received byte stream of the trading socket back into frames, whatever the sizes of the
// chunks in which it arrives. The header's length, type and status are read and the body is held
// against the header's CRC; the reserved bytes are not read.
class FrameSplitter final {
public:
    struct Frame {
        QByteArray bytes;  // the whole frame, header included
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

    // Appends `chunk` and hands every complete frame to `handle`, in order, before returning. The
    // bytes of an unfinished frame stay for the next chunk. When `handle` clears the splitter, the
    // rest of this chunk is dropped with it.
    [[nodiscard]] Feed feed(QByteArrayView chunk, const Handler& handle);
    // Forgets the bytes of an unfinished frame (a new connection must not join them to its own).
    void clear();
    qsizetype bufferedSize() const { return m_buffer.size(); }

    // Whether the CRC field of a whole frame fits its body. A field left at 0 counts as not filled
    // in and fits any body; random bytes leave it at 0 once in four billion frames.
    static bool crcFits(QByteArrayView frame);

private:
    QByteArray m_buffer;
    quint64 m_generation = 0;
};
