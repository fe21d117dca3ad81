#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace google::protobuf {
class MessageLite;
}

// Frames of the trading socket: a 16-byte header (body length u16, message type u8, status u8,
// eight reserved zero bytes, CRC-32 of the body u32; numbers big-endian) and then the body.
namespace ByteUtils {

constexpr int kHeaderSize = 16;
constexpr int kMaxBodySize = 0xFFFF;

// The frame of `type` with the encoding of `message` as body, or an empty body without one.
// Empty (no frame at all) when the body would not fit the 16-bit length.
QByteArray packageData(int type, const google::protobuf::MessageLite* message = nullptr);
// The frame of `type` and `status` around `body`; empty when the body is too long. The client
// always writes status 0; the trading server (and its stand-in) write the others.
QByteArray frame(int type, int status, QByteArrayView body);

// The body of a whole frame (bytes 16 to the end); empty for a frame of a header alone.
QByteArrayView body(QByteArrayView frame);

}  // namespace ByteUtils
