/*
 * Keeps one broker connection with a single channel and runs each request on it in turn. open()
 * has to succeed first; after that the instance can publish, or call consume() once and then poll
 * next(). Most requests the broker answers are settled by checkReply(), which passes a failure on
 * to fail(). fail() stores the text and destroys the connection, so a null m_conn is the one sign
 * of "not connected", and the caller has to open() again before anything else works.
 */
#include "amqp_client.h"

#include <amqp.h>
#include <amqp_tcp_socket.h>

namespace {
namespace amqp_client {

constexpr amqp_channel_t kChannel = 1;

// Only a view: the result points into `b`, which must outlive the call that uses it. A temporary
// such as name.toUtf8() in an argument list is fine, since it lives to the end of the full
// expression.
amqp_bytes_t bytesOf(const QByteArray& b)
{
    return amqp_bytes_t{static_cast<size_t>(b.size()), const_cast<char*>(b.constData())};
}

// A deep copy by length, because AMQP strings carry no terminating zero and the library's memory
// is reused or freed later.
QByteArray toBytes(amqp_bytes_t b)
{
    return QByteArray(static_cast<const char*>(b.bytes), static_cast<qsizetype>(b.len));
}

}  // namespace amqp_client
}  // namespace

AmqpClient::AmqpClient() = default;

AmqpClient::~AmqpClient()
{
    close();
}

bool AmqpClient::open(const QString& host, int port, const QString& user, const QString& password)
{
    // Makes a second open() a reconnect: the old connection would leak if m_conn were simply
    // overwritten.
    close();
    // Stored in m_conn before anything can fail, so that fail() frees it on each early return
    // below. The socket belongs to the connection and goes with it.
    m_conn = amqp_new_connection();
    amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
    const timeval timeout{5, 0};
    const QByteArray h = host.toUtf8();
    if (!socket)
        return fail(QStringLiteral("cannot create a socket"));
    if (const int status = amqp_socket_open_noblock(socket, h.constData(), port, &timeout); status != AMQP_STATUS_OK)
        return fail(QStringLiteral("connect %1:%2: %3").arg(host).arg(port).arg(QString::fromUtf8(amqp_error_string2(status))));
    // The five seconds above cover only the TCP connect; this applies the same limit to the login
    // and to later requests that wait for an answer.
    amqp_set_rpc_timeout(m_conn, &timeout);
    // The zeros are no limit on channels and no heartbeat. Without heartbeats a client that stays
    // idle between calls is not dropped for its silence.
    const amqp_rpc_reply_t login = amqp_login(m_conn, "/", 0, AMQP_DEFAULT_FRAME_SIZE, 0, AMQP_SASL_METHOD_PLAIN,
                                              user.toUtf8().constData(), password.toUtf8().constData());
    if (login.reply_type != AMQP_RESPONSE_NORMAL)
        return fail(QStringLiteral("login refused for user %1").arg(user));
    amqp_channel_open(m_conn, amqp_client::kChannel);
    return checkReply("channel open");
}

void AmqpClient::close()
{
    if (!m_conn)
        return;
    // The order matters: channel, then connection, then the memory both of them use. The replies
    // are not checked, as the connection is given up either way.
    amqp_channel_close(m_conn, amqp_client::kChannel, AMQP_REPLY_SUCCESS);
    amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS);
    amqp_destroy_connection(m_conn);
    m_conn = nullptr;
    m_queue.clear();
}

bool AmqpClient::declareExchange(const QString& name)
{
    if (!m_conn)
        return fail(QStringLiteral("not connected"));
    // The flags are passive 0, durable 1, auto-delete 0, internal 0. Declaring an existing
    // exchange again with the same settings succeeds; different settings are a channel error.
    amqp_exchange_declare(m_conn, amqp_client::kChannel, amqp_client::bytesOf(name.toUtf8()), amqp_cstring_bytes("topic"), 0, 1, 0, 0,
                          amqp_empty_table);
    return checkReply("exchange declare");
}

bool AmqpClient::publish(const QString& exchange, const QString& routingKey, const QByteArray& body)
{
    if (!m_conn)
        return fail(QStringLiteral("not connected"));
    const int status = amqp_basic_publish(m_conn, amqp_client::kChannel, amqp_client::bytesOf(exchange.toUtf8()), amqp_client::bytesOf(routingKey.toUtf8()), 0,
                                          0, nullptr, amqp_client::bytesOf(body));
    // AMQP_STATUS_OK means that the message was handed to the socket. The broker sends no
    // confirmation here, and with the mandatory flag at 0 it silently drops a message that matches
    // no queue.
    if (status != AMQP_STATUS_OK)
        return fail(QStringLiteral("publish: %1").arg(QString::fromUtf8(amqp_error_string2(status))));
    return true;
}

bool AmqpClient::consume(const QString& exchange, const QStringList& keys)
{
    if (!m_conn)
        return fail(QStringLiteral("not connected"));
    // The empty name lets the broker choose one. The flags are passive 0, durable 0, exclusive 1,
    // auto-delete 1, so the queue disappears with this connection.
    const amqp_queue_declare_ok_t* declared = amqp_queue_declare(m_conn, amqp_client::kChannel, amqp_empty_bytes, 0, 0, 1, 1,
                                                                 amqp_empty_table);
    if (!checkReply("queue declare") || !declared)
        return false;
    // Copied because `declared` points into memory of the connection, which later calls may reuse.
    m_queue = amqp_client::toBytes(declared->queue);
    for (const QString& key : keys) {
        amqp_queue_bind(m_conn, amqp_client::kChannel, amqp_client::bytesOf(m_queue), amqp_client::bytesOf(exchange.toUtf8()), amqp_client::bytesOf(key.toUtf8()),
                        amqp_empty_table);
        if (!checkReply("queue bind"))
            return false;
    }
    // The third flag from the end, no-ack, is 1: the broker forgets a message once it is sent, so
    // next() has nothing to acknowledge.
    amqp_basic_consume(m_conn, amqp_client::kChannel, amqp_client::bytesOf(m_queue), amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
    return checkReply("consume");
}

std::optional<AmqpClient::Message> AmqpClient::next(int timeoutMs)
{
    if (!m_conn)
        return std::nullopt;
    // Gives back the memory of frames already handled; without it a long polling loop would keep
    // growing.
    amqp_maybe_release_buffers(m_conn);
    amqp_envelope_t envelope;
    // Split into seconds and microseconds: 1500 ms becomes {1, 500000}.
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const amqp_rpc_reply_t reply = amqp_consume_message(m_conn, &envelope, &timeout, 0);
    if (reply.reply_type != AMQP_RESPONSE_NORMAL)
        return std::nullopt;
    Message m{QString::fromUtf8(amqp_client::toBytes(envelope.exchange)), QString::fromUtf8(amqp_client::toBytes(envelope.routing_key)),
              amqp_client::toBytes(envelope.message.body)};
    // The envelope owns its buffers, so it is destroyed only after the Message has taken its
    // copies.
    amqp_destroy_envelope(&envelope);
    return m;
}

bool AmqpClient::fail(const QString& what)
{
    m_error = what;
    // Callers build `what` before the call, since texts from the broker live in the connection's
    // memory that is freed here.
    if (m_conn) {
        amqp_destroy_connection(m_conn);
        m_conn = nullptr;
    }
    return false;
}

bool AmqpClient::queueExists(const QString& name)
{
    if (!m_conn)
        return fail(QStringLiteral("not connected"));
    const QByteArray bytes = name.toUtf8();
    // Passive is 1: the broker only looks the queue up and never creates it.
    amqp_queue_declare(m_conn, amqp_client::kChannel, amqp_client::bytesOf(bytes), 1, 0, 0, 0, amqp_empty_table);
    // Read directly instead of through checkReply(), because a refusal is an expected answer here
    // and must not destroy the connection.
    const amqp_rpc_reply_t reply = amqp_get_rpc_reply(m_conn);
    if (reply.reply_type == AMQP_RESPONSE_NORMAL)
        return true;
    // A private queue of another connection answers "resource locked" (405); a gone one 404.
    if (reply.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION && reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD) {
        const auto* closed = static_cast<amqp_channel_close_t*>(reply.reply.decoded);
        const amqp_channel_close_ok_t ok{};
        // The protocol wants a channel close from the broker confirmed. Channel 1 is closed from
        // here on, though m_conn is still set.
        amqp_send_method(m_conn, amqp_client::kChannel, AMQP_CHANNEL_CLOSE_OK_METHOD, const_cast<amqp_channel_close_ok_t*>(&ok));
        return closed->reply_code == AMQP_RESOURCE_LOCKED;
    }
    return false;
}

// Needs a live m_conn and must directly follow the request it judges, as the library keeps only
// the latest reply.
bool AmqpClient::checkReply(const char* what)
{
    const amqp_rpc_reply_t reply = amqp_get_rpc_reply(m_conn);
    if (reply.reply_type == AMQP_RESPONSE_NORMAL)
        return true;
    QString why = QString::fromUtf8(what);
    if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION)
        why += QStringLiteral(": ") + QString::fromUtf8(amqp_error_string2(reply.library_error));
    else if (reply.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION && reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD)
        why += QStringLiteral(": ") + QString::fromUtf8(amqp_client::toBytes(static_cast<amqp_channel_close_t*>(reply.reply.decoded)->reply_text));
    return fail(why);
}
