/*
 * Turns librabbitmq replies into a number to decide by and a text to show. serverCode and describe
 * look for the same two close methods in a server exception, and both closeText overloads word the
 * result. A reply with no close in it gives code 0, which refusedForGood does not count as final.
 */
#include "utils/rabbitmq/amqp_reply.h"

namespace AmqpReply {

QString textOf(amqp_bytes_t bytes)
{
    // The bytes carry their own length and need no terminating zero; the result is a copy that
    // does not depend on the broker's buffer.
    return QString::fromUtf8(static_cast<const char*>(bytes.bytes), static_cast<qsizetype>(bytes.len));
}

int serverCode(const amqp_rpc_reply_t& reply)
{
    if (reply.reply_type != AMQP_RESPONSE_SERVER_EXCEPTION)
        return 0;
    // `decoded` is an untyped pointer whose struct depends on the method id, so the id must be
    // checked before the cast.
    if (reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD)
        return static_cast<const amqp_connection_close_t*>(reply.reply.decoded)->reply_code;
    if (reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD)
        return static_cast<const amqp_channel_close_t*>(reply.reply.decoded)->reply_code;
    return 0;
}

bool refusedForGood(int code)
{
    return code == AMQP_ACCESS_REFUSED || code == AMQP_PRECONDITION_FAILED || code == AMQP_NOT_ALLOWED;
}

QString closeText(const amqp_channel_close_t& close)
{
    // The broker's text goes in last, so a "%1" inside it is left as it is.
    return QStringLiteral("server channel error %1: %2").arg(close.reply_code).arg(textOf(close.reply_text));
}

QString closeText(const amqp_connection_close_t& close)
{
    return QStringLiteral("server connection error %1: %2").arg(close.reply_code).arg(textOf(close.reply_text));
}

QString describe(const amqp_rpc_reply_t& reply)
{
    switch (reply.reply_type) {
    case AMQP_RESPONSE_NORMAL:
        return QString();
    case AMQP_RESPONSE_NONE:
        return QStringLiteral("missing RPC reply type");
    case AMQP_RESPONSE_LIBRARY_EXCEPTION:
        return QString::fromUtf8(amqp_error_string2(reply.library_error));
    case AMQP_RESPONSE_SERVER_EXCEPTION:
        if (reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD)
            return closeText(*static_cast<const amqp_connection_close_t*>(reply.reply.decoded));
        if (reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD)
            return closeText(*static_cast<const amqp_channel_close_t*>(reply.reply.decoded));
        // The id is padded to eight hex digits: 0x3c0015 reads 0x003c0015.
        return QStringLiteral("unknown server error, method id 0x%1").arg(reply.reply.id, 8, 16, QLatin1Char('0'));
    }
    return QStringLiteral("unknown error");
}

}  // namespace AmqpReply
