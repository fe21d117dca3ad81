/*
 * Builds frames, with packageData encoding a message and leaving the layout to frame, and finds
 * the body of a finished one.
 */
#include "utils/socket/byte_utils.h"

#include <string>

#include <google/protobuf/message_lite.h>

#include <QtEndian>

#include "utils/common/crc32.h"

namespace ByteUtils {

QByteArray frame(int type, int status, QByteArrayView body)
{
    // 65,535 bytes still fit the length field; 65,536 would wrap to 0.
    if (body.size() > kMaxBodySize)
        return {};
    QByteArray out(kHeaderSize + body.size(), '\0');
    uchar* p = reinterpret_cast<uchar*>(out.data());
    qToBigEndian<quint16>(static_cast<quint16>(body.size()), p);
    p[2] = static_cast<uchar>(type);
    p[3] = static_cast<uchar>(status);
    qToBigEndian<quint32>(CRC32::compute(body), p + 12);
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!body.isEmpty())
        memcpy(p + kHeaderSize, body.data(), static_cast<size_t>(body.size()));
    return out;
}

QByteArray packageData(int type, const google::protobuf::MessageLite* message)
{
    if (!message)
        return frame(type, 0, {});
    const std::string encoded = message->SerializeAsString();
    return frame(type, 0, QByteArrayView(encoded.data(), static_cast<qsizetype>(encoded.size())));
}

QByteArrayView body(QByteArrayView frame)
{
    // The result points into the caller's bytes and must not outlive them.
    return frame.size() > kHeaderSize ? frame.sliced(kHeaderSize) : QByteArrayView();
}

}  // namespace ByteUtils
