#include "utils/rabbitmq/mq_connection_worker.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <amqp_tcp_socket.h>

#include "utils/rabbitmq/amqp_reply.h"
#include "utils/rabbitmq/mq_connection_shared.h"

namespace {
namespace mq_connection_worker {

constexpr amqp_channel_t kFeedChannel = 1;
constexpr int kConnectTimeoutSec = 10;
constexpr int kRpcTimeoutSec = 10;

QString systemError(int code)
{
    return QString::fromStdString(std::system_category().message(code));
}

}  // namespace mq_connection_worker
}  // namespace

using AmqpReply::bytesOf;

MQConnection::Worker::Worker(std::shared_ptr<Shared> shared) : m_s(shared), m_gatherer(std::move(shared)) {}

void MQConnection::Worker::run()
{
    for (;;) {
        {
            std::unique_lock lock(m_s->mutex);
            if (!m_consuming)
                m_s->wake.wait(lock, [this] { return m_s->stopRequested || !m_s->requests.empty(); });
            if (m_s->stopRequested)
                break;
            if (!m_s->requests.empty())
                m_batch.swap(m_s->requests);
        }
        for (const Request& r : m_batch) {
            if (!m_dead)
                handle(r);
            std::lock_guard lock(m_s->mutex);
            --m_s->unfinished;
        }
        m_batch.clear();
        if (!m_dead && m_consuming) {
            receive();
            m_gatherer.handOverIfDue();
        }
        if (m_dead)
            break;
    }
    m_s->running = false;
    closeConnection();
    {
        std::lock_guard lock(m_s->mutex);
        m_s->requests.clear();
        m_s->unfinished = 0;
    }
    m_s->report(Report::Kind::Finished);
    {
        std::lock_guard lock(m_s->mutex);
        m_s->finished = true;
    }
    m_s->ended.notify_all();
}

void MQConnection::Worker::handle(const Request& r)
{
    if (r.kind != Request::Kind::Subscribe && !m_consuming) {
        m_s->report(r.kind == Request::Kind::Publish ? Report::Kind::PublishFailed : Report::Kind::RequestFailed,
                    QStringLiteral("not connected"));
        return;
    }
    switch (r.kind) {
    case Request::Kind::Subscribe: subscribe(r); return;
    case Request::Kind::Bind:
    case Request::Kind::Unbind: bindOrUnbind(r); return;
    case Request::Kind::Publish: publish(r); return;
    }
}

void MQConnection::Worker::subscribe(const Request& r)
{
    const QString failure = openAndConsume(r);
    if (failure.isEmpty())
        return;
    m_dead = true;
    if (!stopping())
        m_s->report(Report::Kind::SubscribeFailed, failure, AmqpReply::refusedForGood(m_refusalCode));
}

bool MQConnection::Worker::stopping() const
{
    std::lock_guard lock(m_s->mutex);
    return m_s->stopRequested;
}

// Connects the socket here rather than in rabbitmq-c, so that stop() can cut a connect that hangs
// (a broker host that drops the handshake); rabbitmq-c takes the connected descriptor over and
// closes it with the connection.
QString MQConnection::Worker::connectSocket(amqp_socket_t* socket)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string host = m_s->settings.host.toStdString();
    const std::string port = std::to_string(m_s->settings.port);
    if (const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0)
        return QString::fromUtf8(::gai_strerror(rc));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(mq_connection_worker::kConnectTimeoutSec);
    QString failure = QStringLiteral("no address");
    for (const addrinfo* a = found; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            failure = mq_connection_worker::systemError(errno);
            continue;
        }
        {
            std::lock_guard lock(m_s->mutex);
            if (m_s->stopRequested) {
                ::close(fd);
                failure = QStringLiteral("stopped");
                break;
            }
            m_s->socket = fd;
        }
        failure = waitConnected(fd, a, deadline);
        if (failure.isEmpty()) {
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
            amqp_tcp_socket_set_sockfd(socket, fd);
            break;
        }
        {
            std::lock_guard lock(m_s->mutex);
            m_s->socket = -1;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return failure;
}

QString MQConnection::Worker::waitConnected(int fd, const addrinfo* a, std::chrono::steady_clock::time_point deadline)
{
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
        return QString();
    if (errno != EINPROGRESS)
        return mq_connection_worker::systemError(errno);
    for (;;) {
        using std::chrono::milliseconds;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return QStringLiteral("connection timed out");
        pollfd p{fd, POLLOUT, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return mq_connection_worker::systemError(errno);
        if (n > 0)
            break;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return mq_connection_worker::systemError(errno);
    return error == 0 ? QString() : mq_connection_worker::systemError(error);
}

// Each step confirmed by the broker before the next; returns why it stopped, or nothing.
QString MQConnection::Worker::openAndConsume(const Request& r)
{
    m_conn = amqp_new_connection();
    amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
    if (!socket)
        return QStringLiteral("cannot create a socket");
    if (QString e = connectSocket(socket); !e.isEmpty())
        return e;
    const timeval rpcTimeout{mq_connection_worker::kRpcTimeoutSec, 0};
    amqp_set_handshake_timeout(m_conn, &rpcTimeout);
    amqp_set_rpc_timeout(m_conn, &rpcTimeout);
    const std::string vhost = m_s->settings.virtualHost.toStdString();
    const std::string user = m_s->settings.user.toStdString();
    const std::string password = m_s->settings.password.toStdString();
    amqp_rpc_reply_t reply = amqp_login(m_conn, vhost.c_str(), 0, AMQP_DEFAULT_FRAME_SIZE,
                                        m_s->settings.heartbeatSeconds, AMQP_SASL_METHOD_PLAIN, user.c_str(),
                                        password.c_str());
    if (reply.reply_type != AMQP_RESPONSE_NORMAL)
        return failed(reply);
    m_loggedIn = true;
    amqp_channel_open(m_conn, mq_connection_worker::kFeedChannel);
    if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
        return e;
    m_channelOpen = true;
    m_s->report(Report::Kind::ChannelOpen);

    m_exchange = r.exchange;
    amqp_exchange_declare(m_conn, mq_connection_worker::kFeedChannel, bytesOf(m_exchange), amqp_cstring_bytes("topic"), 0, 1, 0, 0,
                          amqp_empty_table);
    if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
        return channelFailure(e);
    m_s->report(Report::Kind::ExchangeDeclared, QString::fromStdString(m_exchange));

    const amqp_queue_declare_ok_t* declared =
        amqp_queue_declare(m_conn, mq_connection_worker::kFeedChannel, amqp_empty_bytes, 0, 0, 1, 1, amqp_empty_table);
    if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty() || !declared)
        return channelFailure(e);
    m_queue.assign(static_cast<const char*>(declared->queue.bytes), declared->queue.len);
    for (const std::string& key : r.keys) {
        amqp_queue_bind(m_conn, mq_connection_worker::kFeedChannel, bytesOf(m_queue), bytesOf(m_exchange), bytesOf(key), amqp_empty_table);
        if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
            return channelFailure(e);
    }
    amqp_basic_consume(m_conn, mq_connection_worker::kFeedChannel, bytesOf(m_queue), amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
    if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
        return channelFailure(e);
    m_consuming = true;
    {
        std::lock_guard lock(m_s->mutex);
        m_s->consuming = true;
    }
    m_s->report(Report::Kind::ConsumerReady, QString::fromStdString(m_queue));
    return QString();
}

// Why a call failed; keeps the broker's reply code for the decision whether to try again. A
// failure inside the library (a socket error, a time-out, bytes that are no frame) leaves its
// state of the connection half-way: nothing more is said on it.
QString MQConnection::Worker::failed(const amqp_rpc_reply_t& reply)
{
    m_refusalCode = AmqpReply::serverCode(reply);
    if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION || reply.reply_type == AMQP_RESPONSE_NONE)
        m_broken = true;
    return AmqpReply::describe(reply);
}

// A refused step closes the channel; the connection is of no more use to the feed.
QString MQConnection::Worker::channelFailure(const QString& text)
{
    m_channelOpen = false;
    return text;
}

void MQConnection::Worker::bindOrUnbind(const Request& r)
{
    const bool binding = r.kind == Request::Kind::Bind;
    if (binding)
        amqp_queue_bind(m_conn, mq_connection_worker::kFeedChannel, bytesOf(m_queue), bytesOf(m_exchange), bytesOf(r.key), amqp_empty_table);
    else
        amqp_queue_unbind(m_conn, mq_connection_worker::kFeedChannel, bytesOf(m_queue), bytesOf(m_exchange), bytesOf(r.key), amqp_empty_table);
    const amqp_rpc_reply_t reply = amqp_get_rpc_reply(m_conn);
    if (reply.reply_type == AMQP_RESPONSE_NORMAL)
        return;
    const QString why = failed(reply);
    m_s->report(Report::Kind::RequestFailed,
                QStringLiteral("%1 %2: %3")
                    .arg(binding ? QStringLiteral("bind") : QStringLiteral("unbind"), QString::fromStdString(r.key), why));
    // A refused method closes the channel and with it the consumer.
    if (reply.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION && reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD)
        m_channelOpen = false;
    lose(why, AmqpReply::refusedForGood(m_refusalCode));
}

void MQConnection::Worker::publish(const Request& r)
{
    const int status = amqp_basic_publish(m_conn, mq_connection_worker::kFeedChannel, bytesOf(m_exchange), bytesOf(r.key), 0, 0, nullptr,
                                          bytesOf(r.body));
    if (status != AMQP_STATUS_OK) {
        const QString why = QString::fromUtf8(amqp_error_string2(status));
        m_s->report(Report::Kind::PublishFailed, why);
        breakOff(why);
    }
}

// Right after a hand-over nothing new can reach the receiver before the next one, so while nothing
// waits to be read the thread sleeps until then (waking for requests) and reads what has gathered
// in one go instead of waking for every message. Whenever messages do wait (the broker sends
// faster than the hand-overs come) they are read and merged at once: only the hand-over is paced,
// never the reading. An idle feed waits for the first message as usual, so a lone quote is passed
// on at once. A feed whose last hand-over carried a burst or more is working off a backlog: it
// reads on as the bytes come, as a sleep would let the socket fill and hold the broker up.
void MQConnection::Worker::receive()
{
    using namespace std::chrono;
    const steady_clock::time_point tick = m_gatherer.nextHandOver();
    if (steady_clock::now() < tick && m_gatherer.lastRound() < kReadBurst && !messagesWait()) {
        std::unique_lock lock(m_s->mutex);
        if (m_s->wake.wait_until(lock, tick, [this] { return m_s->stopRequested || !m_s->requests.empty(); }))
            return;
    }
    // Quotes that wait are handed over when due, however quiet the socket.
    long waitUs = kConsumeWaitMs * 1000L;
    if (m_gatherer.hasGathered()) {
        const auto left = duration_cast<microseconds>(tick - steady_clock::now()).count();
        waitUs = std::clamp<long>(static_cast<long>(left), 0, waitUs);
    }
    if (!consumeOnce(waitUs))
        return;
    for (int n = 1; n < kReadBurst && !m_dead && messagesWait() && consumeOnce(kBytesWait); ++n) {
    }
}

// Whether a message, or part of one, has come in and not been read.
bool MQConnection::Worker::messagesWait() const
{
    if (amqp_frames_enqueued(m_conn) || amqp_data_in_buffer(m_conn))
        return true;
    pollfd p{amqp_get_sockfd(m_conn), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// Reads one message within `waitMicroseconds`; true when one was taken. The frames are read one by
// one rather than as a whole message, so that a body in one frame (a quote always is) is looked at
// where it lies: no copy of the message, its exchange or its key is made for a quote that a newer
// one may replace before it is taken. With kBytesWait (bytes of the next frame have come) the
// delivery is read as its content frames are, without a time limit, as the library reads the clock
// for every read that has one; heartbeats still bound the wait, and a socket cut ends it.
bool MQConnection::Worker::consumeOnce(long waitMicroseconds)
{
    amqp_maybe_release_buffers(m_conn);
    amqp_frame_t frame;
    int status = AMQP_STATUS_OK;
    if (waitMicroseconds == kBytesWait) {
        status = amqp_simple_wait_frame(m_conn, &frame);
    } else {
        timeval wait{waitMicroseconds / 1000000, waitMicroseconds % 1000000};
        status = amqp_simple_wait_frame_noblock(m_conn, &frame, &wait);
    }
    if (status == AMQP_STATUS_TIMEOUT)
        return false;
    if (status != AMQP_STATUS_OK) {
        breakOff(QString::fromUtf8(amqp_error_string2(status)));
        return false;
    }
    if (frame.frame_type != AMQP_FRAME_METHOD || frame.payload.method.id != AMQP_BASIC_DELIVER_METHOD) {
        handleOtherFrame(frame);
        return false;
    }
    // The content of a delivery follows it at once; only the broker closing the connection (on
    // channel 0) may come in between.
    const amqp_channel_t channel = frame.channel;
    if ((status = amqp_simple_wait_frame(m_conn, &frame)) != AMQP_STATUS_OK) {
        breakOff(QString::fromUtf8(amqp_error_string2(status)));
        return false;
    }
    if (frame.frame_type != AMQP_FRAME_HEADER || frame.channel != channel) {
        if (frame.frame_type == AMQP_FRAME_METHOD)
            handleOtherFrame(frame);
        breakOff(QStringLiteral("a delivery without its content header"));
        return false;
    }
    const std::uint64_t size = frame.payload.properties.body_size;
    m_body.clear();
    std::uint64_t got = 0;
    while (got < size) {
        if ((status = amqp_simple_wait_frame(m_conn, &frame)) != AMQP_STATUS_OK) {
            breakOff(QString::fromUtf8(amqp_error_string2(status)));
            return false;
        }
        if (frame.frame_type != AMQP_FRAME_BODY || frame.channel != channel
            || got + frame.payload.body_fragment.len > size) {
            if (frame.frame_type == AMQP_FRAME_METHOD)
                handleOtherFrame(frame);
            breakOff(QStringLiteral("a delivery whose body does not match its header"));
            return false;
        }
        const amqp_bytes_t fragment = frame.payload.body_fragment;
        got += fragment.len;
        if (got == size && m_body.empty()) {
            m_gatherer.accept(fragment);  // the whole body in one frame
            return true;
        }
        m_body.append(static_cast<const char*>(fragment.bytes), fragment.len);
    }
    m_gatherer.accept(amqp_bytes_t{m_body.size(), m_body.data()});
    return true;
}

// A frame that is not a delivery: the broker closing the channel or the connection, or cancelling
// the consumer.
void MQConnection::Worker::handleOtherFrame(const amqp_frame_t& frame)
{
    if (frame.frame_type != AMQP_FRAME_METHOD)
        return;
    switch (frame.payload.method.id) {
    case AMQP_CHANNEL_CLOSE_METHOD: {
        const QString text = AmqpReply::closeText(*static_cast<const amqp_channel_close_t*>(frame.payload.method.decoded));
        amqp_channel_close_ok_t ok;
        amqp_send_method(m_conn, frame.channel, AMQP_CHANNEL_CLOSE_OK_METHOD, &ok);
        m_channelOpen = false;
        lose(text);
        return;
    }
    case AMQP_CONNECTION_CLOSE_METHOD: {
        const QString text =
            AmqpReply::closeText(*static_cast<const amqp_connection_close_t*>(frame.payload.method.decoded));
        amqp_connection_close_ok_t ok;
        amqp_send_method(m_conn, 0, AMQP_CONNECTION_CLOSE_OK_METHOD, &ok);
        m_channelOpen = false;
        m_loggedIn = false;
        lose(text);
        return;
    }
    case AMQP_BASIC_CANCEL_METHOD:
        lose(QStringLiteral("the broker cancelled the consumer"));
        return;
    default:
        return;
    }
}

void MQConnection::Worker::lose(const QString& why, bool permanent)
{
    if (m_dead)
        return;
    m_dead = true;
    // What came before the break is still the newest price: the receiver gets it first.
    if (m_gatherer.hasGathered())
        m_gatherer.handOver();
    if (!stopping())
        m_s->report(Report::Kind::Lost, why, permanent);
}

void MQConnection::Worker::breakOff(const QString& why)
{
    m_broken = true;
    lose(why);
}

// A polite close when the broker still answers; a silent broker gets a short wait, no more. After
// a failed read or write the library may be half-way through a frame (one that announced more
// than a frame may hold, say): another call would read on from there, so the connection is only
// destroyed.
void MQConnection::Worker::closeConnection()
{
    if (!m_conn)
        return;
    if (!m_broken) {
        const timeval closeTimeout{0, kCloseWaitMs * 1000};
        amqp_set_rpc_timeout(m_conn, &closeTimeout);
        bool answered = true;
        if (m_channelOpen)
            answered = amqp_channel_close(m_conn, mq_connection_worker::kFeedChannel, AMQP_REPLY_SUCCESS).reply_type == AMQP_RESPONSE_NORMAL;
        if (m_loggedIn && answered)
            amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS);
    }
    {
        std::lock_guard lock(m_s->mutex);
        m_s->socket = -1;
        m_s->consuming = false;
    }
    amqp_destroy_connection(m_conn);  // closes the socket
    m_conn = nullptr;
}
