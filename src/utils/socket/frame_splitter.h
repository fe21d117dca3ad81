#pragma once

#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// Cuts the received byte stream of the trading socket back into frames, whatever the sizes of the
// chunks in which it arrives. Only the header's length, type and status are read; the reserved
// bytes and the CRC are not checked (the server does not fill them reliably).
class FrameSplitter final {
public:
    struct Frame {
        QByteArray bytes;  // the whole frame, header included
        quint8 type = 0;
        quint8 status = 0;
    };
    using Handler = std::function<void(const Frame&)>;

    // Appends `chunk` and hands every complete frame to `handle`, in order, before returning. The
    // bytes of an unfinished frame stay for the next chunk. When `handle` clears the splitter, the
    // rest of this chunk is dropped with it.
    void feed(QByteArrayView chunk, const Handler& handle);
    // Forgets the bytes of an unfinished frame (a new connection must not join them to its own).
    void clear();
    qsizetype bufferedSize() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    quint64 m_generation = 0;
};
