#include "utils/rabbitmq/mq_connection.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <amqp.h>
#include <amqp_tcp_socket.h>

#include <QMetaObject>
#include <QObject>

#include "utils/rabbitmq/instrument_ids.h"
#include "utils/rabbitmq/quote_wire.h"

namespace {

constexpr amqp_channel_t kChannel = 1;
constexpr int kConnectTimeoutSec = 10;
constexpr int kRpcTimeoutSec = 10;

struct Request {
    enum class Kind {
        Subscribe,
        Bind,
        Unbind,
        Publish,
    };
    Kind kind = Kind::Bind;
    std::string exchange;
    std::string key;
    std::string body;
    std::vector<std::string> keys;
};

amqp_bytes_t bytesOf(const std::string& s)
{
    return amqp_bytes_t{s.size(), const_cast<char*>(s.data())};
}

QString textOf(amqp_bytes_t b)
{
    return QString::fromUtf8(static_cast<const char*>(b.bytes), static_cast<qsizetype>(b.len));
}

QString systemError(int code)
{
    return QString::fromStdString(std::system_category().message(code));
}

// The broker's reply code when it closed the channel or the connection over a call, else 0.
int serverCode(const amqp_rpc_reply_t& r)
{
    if (r.reply_type != AMQP_RESPONSE_SERVER_EXCEPTION)
        return 0;
    if (r.reply.id == AMQP_CONNECTION_CLOSE_METHOD)
        return static_cast<const amqp_connection_close_t*>(r.reply.decoded)->reply_code;
    if (r.reply.id == AMQP_CHANNEL_CLOSE_METHOD)
        return static_cast<const amqp_channel_close_t*>(r.reply.decoded)->reply_code;
    return 0;
}

// Refusals that a later attempt would meet again: access refused, precondition failed (an
// exchange of another kind under the name), not allowed (no such virtual host). Everything else
// (a socket error, a time-out, the broker shutting down) may pass.
bool refusedForGood(int code)
{
    return code == AMQP_ACCESS_REFUSED || code == AMQP_PRECONDITION_FAILED || code == AMQP_NOT_ALLOWED;
}

// The reason of a failed call, in the broker's words where it gave any.
QString describe(const amqp_rpc_reply_t& r)
{
    switch (r.reply_type) {
    case AMQP_RESPONSE_NORMAL:
        return QString();
    case AMQP_RESPONSE_NONE:
        return QStringLiteral("missing RPC reply type");
    case AMQP_RESPONSE_LIBRARY_EXCEPTION:
        return QString::fromUtf8(amqp_error_string2(r.library_error));
    case AMQP_RESPONSE_SERVER_EXCEPTION:
        if (r.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
            const auto* m = static_cast<const amqp_connection_close_t*>(r.reply.decoded);
            return QStringLiteral("server connection error %1: %2").arg(m->reply_code).arg(textOf(m->reply_text));
        }
        if (r.reply.id == AMQP_CHANNEL_CLOSE_METHOD) {
            const auto* m = static_cast<const amqp_channel_close_t*>(r.reply.decoded);
            return QStringLiteral("server channel error %1: %2").arg(m->reply_code).arg(textOf(m->reply_text));
        }
        return QStringLiteral("unknown server error, method id 0x%1").arg(r.reply.id, 8, 16, QLatin1Char('0'));
    }
    return QStringLiteral("unknown error");
}

}  // namespace

struct MQConnection::Shared : std::enable_shared_from_this<MQConnection::Shared> {
    Settings settings;
    // Outlives every post: its owner joins the thread, or marks it orphaned, before it goes.
    QObject* receiver = nullptr;
    std::function<void(const Report&)> onReport;
    std::function<void()> onInbox;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<Request> requests;
    int unfinished = 0;  // requests queued or being carried out
    bool stopRequested = false;
    std::atomic<bool> running{true};
    // The connection's socket while it is open; stop() and finish() cut it to end a blocked call.
    int socket = -1;
    bool consuming = false;
    bool finished = false;
    // The owner has let go of a thread that would not end in time: nothing is posted any more.
    bool orphaned = false;
    // Quotes not yet taken are waiting[head..], each as it came off the wire; waiting[i] is quote
    // number `first + i` of the connection. Numbers are never reused, so a place is still waiting when its number is at least
    // first + head.
    std::vector<std::string> waiting;
    std::size_t head = 0;
    quint64 first = 0;
    int merged = 0;
    int undecodable = 0;
    int decoded = 0;
    // By instrument number (the connection thread's): 1 + the number of its newest place, 0 for
    // none yet; kept after a take.
    std::vector<quint64> placeOf;
    // Everything was taken while more instruments were known than kept for good: the connection
    // thread forgets them before it numbers the next one.
    bool forgetInstruments = false;
    // Taken payloads handed back: their memory is written into again.
    std::vector<std::string> spare;
    // The receiver has been told and has not taken every waiting quote yet.
    bool inboxPosted = false;
    std::thread thread;

    void report(Report::Kind kind, const QString& text = QString(), bool permanent = false)
    {
        Report r{kind, text, permanent};
        post([self = shared_from_this(), r] { self->onReport(r); });
    }

    template <class F>
    void post(F&& call)
    {
        std::lock_guard lock(mutex);
        if (!orphaned)
            QMetaObject::invokeMethod(receiver, std::forward<F>(call), Qt::QueuedConnection);
    }

    // Wakes whatever broker call the thread is blocked in: the call fails at once. The descriptor
    // stays open (the thread closes it), so its number cannot be reused under the thread's feet.
    void cutLocked()
    {
        if (socket >= 0)
            ::shutdown(socket, SHUT_RDWR);
    }
};

// What runs on the connection's thread; the only code that touches the rabbitmq-c connection.
class MQConnection::Worker final {
public:
    explicit Worker(std::shared_ptr<Shared> shared) : m_s(std::move(shared)) {}

    void run()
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
                handOverIfDue();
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

private:
    void handle(const Request& r)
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

    void subscribe(const Request& r)
    {
        const QString failure = openAndConsume(r);
        if (failure.isEmpty())
            return;
        m_dead = true;
        if (!stopping())
            m_s->report(Report::Kind::SubscribeFailed, failure, refusedForGood(m_refusalCode));
    }

    bool stopping() const
    {
        std::lock_guard lock(m_s->mutex);
        return m_s->stopRequested;
    }

    // Connects the socket here rather than in rabbitmq-c, so that stop() can cut a connect that
    // hangs (a broker host that drops the handshake); rabbitmq-c takes the connected descriptor
    // over and closes it with the connection.
    QString connectSocket(amqp_socket_t* socket)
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kConnectTimeoutSec);
        QString failure = QStringLiteral("no address");
        for (const addrinfo* a = found; a; a = a->ai_next) {
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) {
                failure = systemError(errno);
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

    static QString waitConnected(int fd, const addrinfo* a, std::chrono::steady_clock::time_point deadline)
    {
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
            return QString();
        if (errno != EINPROGRESS)
            return systemError(errno);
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
                return systemError(errno);
            if (n > 0)
                break;
        }
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return systemError(errno);
        return error == 0 ? QString() : systemError(error);
    }

    // Each step confirmed by the broker before the next; returns why it stopped, or nothing.
    QString openAndConsume(const Request& r)
    {
        m_conn = amqp_new_connection();
        amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
        if (!socket)
            return QStringLiteral("cannot create a socket");
        if (QString e = connectSocket(socket); !e.isEmpty())
            return e;
        const timeval rpcTimeout{kRpcTimeoutSec, 0};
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
        amqp_channel_open(m_conn, kChannel);
        if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
            return e;
        m_channelOpen = true;
        m_s->report(Report::Kind::ChannelOpen);

        m_exchange = r.exchange;
        amqp_exchange_declare(m_conn, kChannel, bytesOf(m_exchange), amqp_cstring_bytes("topic"), 0, 1, 0, 0,
                              amqp_empty_table);
        if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
            return channelFailure(e);
        m_s->report(Report::Kind::ExchangeDeclared, QString::fromStdString(m_exchange));

        const amqp_queue_declare_ok_t* declared =
            amqp_queue_declare(m_conn, kChannel, amqp_empty_bytes, 0, 0, 1, 1, amqp_empty_table);
        if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty() || !declared)
            return channelFailure(e);
        m_queue.assign(static_cast<const char*>(declared->queue.bytes), declared->queue.len);
        for (const std::string& key : r.keys) {
            amqp_queue_bind(m_conn, kChannel, bytesOf(m_queue), bytesOf(m_exchange), bytesOf(key), amqp_empty_table);
            if (QString e = failed(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
                return channelFailure(e);
        }
        amqp_basic_consume(m_conn, kChannel, bytesOf(m_queue), amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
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

    // Why a call failed; keeps the broker's reply code for the decision whether to try again.
    QString failed(const amqp_rpc_reply_t& reply)
    {
        m_refusalCode = serverCode(reply);
        return describe(reply);
    }

    // A refused step closes the channel; the connection is of no more use to the feed.
    QString channelFailure(const QString& text)
    {
        m_channelOpen = false;
        return text;
    }

    void bindOrUnbind(const Request& r)
    {
        const bool binding = r.kind == Request::Kind::Bind;
        if (binding)
            amqp_queue_bind(m_conn, kChannel, bytesOf(m_queue), bytesOf(m_exchange), bytesOf(r.key), amqp_empty_table);
        else
            amqp_queue_unbind(m_conn, kChannel, bytesOf(m_queue), bytesOf(m_exchange), bytesOf(r.key), amqp_empty_table);
        const amqp_rpc_reply_t reply = amqp_get_rpc_reply(m_conn);
        if (reply.reply_type == AMQP_RESPONSE_NORMAL)
            return;
        const QString what = QStringLiteral("%1 %2: %3")
                                 .arg(binding ? QStringLiteral("bind") : QStringLiteral("unbind"),
                                      QString::fromStdString(r.key), describe(reply));
        m_s->report(Report::Kind::RequestFailed, what);
        // A refused method closes the channel and with it the consumer.
        if (reply.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION && reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD)
            m_channelOpen = false;
        lose(describe(reply), refusedForGood(serverCode(reply)));
    }

    void publish(const Request& r)
    {
        const int status = amqp_basic_publish(m_conn, kChannel, bytesOf(m_exchange), bytesOf(r.key), 0, 0, nullptr,
                                              bytesOf(r.body));
        if (status != AMQP_STATUS_OK) {
            m_s->report(Report::Kind::PublishFailed, QString::fromUtf8(amqp_error_string2(status)));
            lose(QString::fromUtf8(amqp_error_string2(status)));
        }
    }

    // Right after a hand-over nothing new can reach the receiver before the next one, so while
    // nothing waits to be read the thread sleeps until then (waking for requests) and reads what
    // has gathered in one go instead of waking for every message. Whenever messages do wait (the
    // broker sends faster than the hand-overs come) they are read and merged at once: only the
    // hand-over is paced, never the reading. An idle feed waits for the first message as usual,
    // so a lone quote is passed on at once.
    void receive()
    {
        using namespace std::chrono;
        const steady_clock::time_point tick = m_nextHandOver;
        if (steady_clock::now() < tick && !messagesWait()) {
            std::unique_lock lock(m_s->mutex);
            if (m_s->wake.wait_until(lock, tick, [this] { return m_s->stopRequested || !m_s->requests.empty(); }))
                return;
        }
        // Quotes that wait are handed over when due, however quiet the socket.
        long waitUs = kConsumeWaitMs * 1000L;
        if (hasGathered()) {
            const auto left = duration_cast<microseconds>(tick - steady_clock::now()).count();
            waitUs = std::clamp<long>(static_cast<long>(left), 0, waitUs);
        }
        if (!consumeOnce(waitUs))
            return;
        for (int n = 1; n < kReadBurst && !m_dead && messagesWait() && consumeOnce(0); ++n) {
        }
    }

    // Whether a message, or part of one, has come in and not been read.
    bool messagesWait() const
    {
        if (amqp_frames_enqueued(m_conn) || amqp_data_in_buffer(m_conn))
            return true;
        pollfd p{amqp_get_sockfd(m_conn), POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

    // Reads one message within `waitMicroseconds`; true when one was taken. The frames are read
    // one by one rather than as a whole message, so that a body in one frame (a quote always is)
    // is looked at where it lies: no copy of the message, its exchange or its key is made for a
    // quote that a newer one may replace before it is taken.
    bool consumeOnce(long waitMicroseconds)
    {
        amqp_maybe_release_buffers(m_conn);
        amqp_frame_t frame;
        timeval wait{waitMicroseconds / 1000000, waitMicroseconds % 1000000};
        int status = amqp_simple_wait_frame_noblock(m_conn, &frame, &wait);
        if (status == AMQP_STATUS_TIMEOUT)
            return false;
        if (status != AMQP_STATUS_OK) {
            lose(QString::fromUtf8(amqp_error_string2(status)));
            return false;
        }
        if (frame.frame_type != AMQP_FRAME_METHOD || frame.payload.method.id != AMQP_BASIC_DELIVER_METHOD) {
            handleOtherFrame(frame);
            return false;
        }
        // The content of a delivery follows it at once; only the broker closing the connection
        // (on channel 0) may come in between.
        const amqp_channel_t channel = frame.channel;
        if ((status = amqp_simple_wait_frame(m_conn, &frame)) != AMQP_STATUS_OK) {
            lose(QString::fromUtf8(amqp_error_string2(status)));
            return false;
        }
        if (frame.frame_type != AMQP_FRAME_HEADER || frame.channel != channel) {
            if (frame.frame_type == AMQP_FRAME_METHOD)
                handleOtherFrame(frame);
            if (!m_dead)
                lose(QStringLiteral("a delivery without its content header"));
            return false;
        }
        const std::uint64_t size = frame.payload.properties.body_size;
        m_body.clear();
        std::uint64_t got = 0;
        while (got < size) {
            if ((status = amqp_simple_wait_frame(m_conn, &frame)) != AMQP_STATUS_OK) {
                lose(QString::fromUtf8(amqp_error_string2(status)));
                return false;
            }
            if (frame.frame_type != AMQP_FRAME_BODY || frame.channel != channel
                || got + frame.payload.body_fragment.len > size) {
                if (frame.frame_type == AMQP_FRAME_METHOD)
                    handleOtherFrame(frame);
                if (!m_dead)
                    lose(QStringLiteral("a delivery whose body does not match its header"));
                return false;
            }
            const amqp_bytes_t fragment = frame.payload.body_fragment;
            got += fragment.len;
            if (got == size && m_body.empty()) {
                accept(fragment);  // the whole body in one frame
                return true;
            }
            m_body.append(static_cast<const char*>(fragment.bytes), fragment.len);
        }
        accept(amqp_bytes_t{m_body.size(), m_body.data()});
        return true;
    }

    // A frame that is not a delivery: the broker closing the channel or the connection, or
    // cancelling the consumer.
    void handleOtherFrame(const amqp_frame_t& frame)
    {
        if (frame.frame_type != AMQP_FRAME_METHOD)
            return;
        switch (frame.payload.method.id) {
        case AMQP_CHANNEL_CLOSE_METHOD: {
            const auto* m = static_cast<const amqp_channel_close_t*>(frame.payload.method.decoded);
            const QString text = QStringLiteral("server channel error %1: %2").arg(m->reply_code).arg(textOf(m->reply_text));
            amqp_channel_close_ok_t ok;
            amqp_send_method(m_conn, frame.channel, AMQP_CHANNEL_CLOSE_OK_METHOD, &ok);
            m_channelOpen = false;
            lose(text);
            return;
        }
        case AMQP_CONNECTION_CLOSE_METHOD: {
            const auto* m = static_cast<const amqp_connection_close_t*>(frame.payload.method.decoded);
            const QString text = QStringLiteral("server connection error %1: %2").arg(m->reply_code).arg(textOf(m->reply_text));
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

    // Keeps the newest message of each instrument as it came, undecoded, until the hand-over is
    // due: a quick look at its bytes finds the instrument, and of the quotes an instrument gets
    // between two hand-overs only the last is ever decoded. A message the look cannot vouch for
    // is decoded at once, as only the decoder can tell whether it is a quote; one that is not is
    // counted and dropped, and never replaces a quote.
    void accept(amqp_bytes_t body)
    {
        const QuoteWire::Peek peek = QuoteWire::peek(body.bytes, body.len);
        std::string_view instrument = peek.instrument;
        if (!peek.plain) {
            ++m_decodes;
            if (!QuoteWire::decode(body.bytes, body.len, m_scratch)) {
                ++m_undecodable;
                return;
            }
            instrument = m_scratch.contractno1();
        }
        if (m_gatheredIds.empty())
            forgetInstrumentsIfAsked();
        const std::uint32_t id = m_ids.idOf(instrument);
        if (id >= m_gatheredAt.size())
            m_gatheredAt.resize(id + 1, kNotGathered);
        std::uint32_t& at = m_gatheredAt[id];
        if (at != kNotGathered) {
            ++m_merged;
        } else {
            at = static_cast<std::uint32_t>(m_gatheredIds.size());
            m_gatheredIds.push_back(id);
            if (m_gathered.size() < m_gatheredIds.size())
                m_gathered.emplace_back();
        }
        m_gathered[at].assign(static_cast<const char*>(body.bytes), body.len);
    }

    bool hasGathered() const { return !m_gatheredIds.empty() || m_undecodable > 0; }

    // Instruments beyond what is kept for good are forgotten once the receiver has taken
    // everything (the screens may have let go of them); only then, as a number still waiting
    // in the inbox must keep its meaning.
    void forgetInstrumentsIfAsked()
    {
        std::lock_guard lock(m_s->mutex);
        if (!m_s->forgetInstruments)
            return;
        m_s->forgetInstruments = false;
        if (m_s->head != m_s->waiting.size())
            return;
        m_ids.clear();
        m_gatheredAt.clear();
        m_s->placeOf.clear();
    }

    // Puts the gathered messages in the inbox once the interval since the last hand-over has
    // passed, then tells the receiver unless it is still taking the last ones.
    void handOverIfDue()
    {
        const auto now = std::chrono::steady_clock::now();
        if (!hasGathered() || now < m_nextHandOver)
            return;
        m_nextHandOver = now + m_s->settings.deliveryInterval;
        handOver();
    }

    // The newest payload of each instrument moves into the inbox by a swap of strings, so after
    // the first rounds a quote costs no allocation here and nothing is freed on the receiver's
    // thread. The receiver decodes what it takes: a quote replaced before it is taken is never
    // decoded at all.
    void handOver()
    {
        const std::size_t count = m_gatheredIds.size();
        bool tell = false;
        {
            std::lock_guard lock(m_s->mutex);
            Shared& s = *m_s;
            if (s.placeOf.size() < m_ids.size())
                s.placeOf.resize(m_ids.size(), 0);
            for (std::size_t i = 0; i < count; ++i)
                place(s, m_gatheredIds[i], m_gathered[i]);
            s.merged += std::exchange(m_merged, 0);
            s.undecodable += std::exchange(m_undecodable, 0);
            s.decoded += std::exchange(m_decodes, 0);
            if (!s.inboxPosted) {
                s.inboxPosted = true;
                tell = true;
            }
        }
        for (const std::uint32_t id : m_gatheredIds)
            m_gatheredAt[id] = kNotGathered;
        m_gatheredIds.clear();
        if (tell)
            m_s->post([s = m_s] { s->onInbox(); });
    }

    // Puts a payload in the inbox: in the place of its instrument's payload that still waits, or
    // at the end.
    static void place(Shared& s, std::uint32_t id, std::string& payload)
    {
        quint64& placed = s.placeOf[id];
        if (placed > s.first + s.head) {
            s.waiting[placed - 1 - s.first].swap(payload);
            ++s.merged;
            return;
        }
        placed = s.first + s.waiting.size() + 1;
        if (s.spare.empty()) {
            s.waiting.emplace_back();
        } else {
            s.waiting.push_back(std::move(s.spare.back()));
            s.spare.pop_back();
        }
        s.waiting.back().swap(payload);
    }

    void lose(const QString& why, bool permanent = false)
    {
        if (m_dead)
            return;
        m_dead = true;
        // What came before the break is still the newest price: the receiver gets it first.
        if (hasGathered())
            handOver();
        if (!stopping())
            m_s->report(Report::Kind::Lost, why, permanent);
    }

    // A polite close when the broker still answers; a silent broker gets a short wait, no more.
    void closeConnection()
    {
        if (!m_conn)
            return;
        const timeval closeTimeout{0, kCloseWaitMs * 1000};
        amqp_set_rpc_timeout(m_conn, &closeTimeout);
        bool answered = true;
        if (m_channelOpen)
            answered = amqp_channel_close(m_conn, kChannel, AMQP_REPLY_SUCCESS).reply_type == AMQP_RESPONSE_NORMAL;
        if (m_loggedIn && answered)
            amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS);
        {
            std::lock_guard lock(m_s->mutex);
            m_s->socket = -1;
            m_s->consuming = false;
        }
        amqp_destroy_connection(m_conn);  // closes the socket
        m_conn = nullptr;
    }

    std::shared_ptr<Shared> m_s;
    amqp_connection_state_t m_conn = nullptr;
    bool m_loggedIn = false;
    bool m_channelOpen = false;
    bool m_consuming = false;
    bool m_dead = false;
    int m_refusalCode = 0;
    std::string m_exchange;
    std::string m_queue;
    std::deque<Request> m_batch;
    HqMsg::YsHqInfo m_scratch;
    // A body that came in several frames, put together.
    std::string m_body;

    static constexpr std::uint32_t kNotGathered = ~0u;
    InstrumentIds m_ids;
    // Since the last hand-over: the instruments in the order of their first message, the newest
    // message of each (m_gathered[i] for m_gatheredIds[i]; the strings keep their memory), and by
    // instrument number its index there.
    std::vector<std::uint32_t> m_gatheredIds;
    std::vector<std::string> m_gathered;
    std::vector<std::uint32_t> m_gatheredAt;
    int m_merged = 0;
    int m_undecodable = 0;
    int m_decodes = 0;
    std::chrono::steady_clock::time_point m_nextHandOver;
};

MQConnection::MQConnection(Settings settings, QObject* receiver, std::function<void(const Report&)> onReport,
                           std::function<void()> onInbox)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->settings = std::move(settings);
    m_shared->receiver = receiver;
    m_shared->onReport = std::move(onReport);
    m_shared->onInbox = std::move(onInbox);
    m_shared->thread = std::thread([s = m_shared] { Worker(s).run(); });
}

MQConnection::~MQConnection()
{
    if (m_shared->thread.joinable())
        finish(std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseWaitMs * 2));
}

void MQConnection::subscribe(const QString& exchange, const QStringList& keys)
{
    Request r;
    r.kind = Request::Kind::Subscribe;
    r.exchange = exchange.toStdString();
    for (const QString& k : keys)
        r.keys.push_back(k.toStdString());
    std::lock_guard lock(m_shared->mutex);
    m_shared->requests.push_back(std::move(r));
    ++m_shared->unfinished;
    m_shared->wake.notify_one();
}

void MQConnection::bind(const QString& key)
{
    Request r;
    r.kind = Request::Kind::Bind;
    r.key = key.toStdString();
    std::lock_guard lock(m_shared->mutex);
    m_shared->requests.push_back(std::move(r));
    ++m_shared->unfinished;
    m_shared->wake.notify_one();
}

void MQConnection::unbind(const QString& key)
{
    Request r;
    r.kind = Request::Kind::Unbind;
    r.key = key.toStdString();
    std::lock_guard lock(m_shared->mutex);
    m_shared->requests.push_back(std::move(r));
    ++m_shared->unfinished;
    m_shared->wake.notify_one();
}

void MQConnection::publish(const QString& routingKey, const QByteArray& body)
{
    Request r;
    r.kind = Request::Kind::Publish;
    r.key = routingKey.toStdString();
    r.body = body.toStdString();
    std::lock_guard lock(m_shared->mutex);
    m_shared->requests.push_back(std::move(r));
    ++m_shared->unfinished;
    m_shared->wake.notify_one();
}

void MQConnection::stop()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->stopRequested = true;
    m_shared->running = false;
    m_shared->wake.notify_one();
    if (!m_shared->consuming)
        m_shared->cutLocked();
}

void MQConnection::finish(std::chrono::steady_clock::time_point deadline)
{
    if (!m_shared->thread.joinable())
        return;
    stop();
    std::unique_lock lock(m_shared->mutex);
    const auto done = [this] { return m_shared->finished; };
    if (!m_shared->ended.wait_until(lock, deadline, done)) {
        m_shared->cutLocked();
        m_shared->ended.wait_for(lock, kAfterCutWait, done);
    }
    if (m_shared->finished) {
        lock.unlock();
        m_shared->thread.join();
        return;
    }
    // Still in a call that cannot be cut; the thread holds its own share of the state and ends
    // when that call returns.
    m_shared->orphaned = true;
    lock.unlock();
    m_shared->thread.detach();
}

bool MQConnection::isRunning() const
{
    return m_shared->running;
}

bool MQConnection::isIdle() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->unfinished == 0;
}

MQConnection::Inbox MQConnection::takeInbox(std::size_t most)
{
    // Instruments the screens have let go of would otherwise stay in the index for good.
    constexpr std::size_t kMaxIndexed = 8192;
    // Taken places are dropped from the front once they are half of the waiting list.
    constexpr std::size_t kCompactFrom = 256;
    std::lock_guard lock(m_shared->mutex);
    Shared& s = *m_shared;
    Inbox taken;
    taken.merged = std::exchange(s.merged, 0);
    taken.undecodable = std::exchange(s.undecodable, 0);
    taken.decoded = std::exchange(s.decoded, 0);
    const std::size_t n = std::min(most, s.waiting.size() - s.head);
    if (s.head == 0 && n == s.waiting.size()) {
        // All of it: the list changes hands, no quote is moved on this thread.
        taken.payloads.swap(s.waiting);
        s.waiting.reserve(taken.payloads.size());
        s.first += n;
    } else {
        taken.payloads.reserve(n);
        const auto from = s.waiting.begin() + static_cast<std::ptrdiff_t>(s.head);
        std::move(from, from + static_cast<std::ptrdiff_t>(n), std::back_inserter(taken.payloads));
        s.head += n;
    }
    if (s.head == s.waiting.size()) {
        s.first += s.waiting.size();
        s.waiting.clear();
        s.head = 0;
        s.inboxPosted = false;
        if (s.placeOf.size() > kMaxIndexed)
            s.forgetInstruments = true;
    } else if (s.head >= kCompactFrom && 2 * s.head >= s.waiting.size()) {
        s.waiting.erase(s.waiting.begin(), s.waiting.begin() + static_cast<std::ptrdiff_t>(s.head));
        s.first += s.head;
        s.head = 0;
    }
    taken.remaining = s.waiting.size() - s.head;
    return taken;
}

std::size_t MQConnection::waitingCount() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->waiting.size() - m_shared->head;
}

std::function<void(std::vector<std::string>&&)> MQConnection::recycler() const
{
    return [weak = std::weak_ptr<Shared>(m_shared)](std::vector<std::string>&& used) {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared)
            return;
        std::lock_guard lock(shared->mutex);
        // Never more spares than one round can use.
        const std::size_t room = shared->placeOf.size() > shared->spare.size()
                                     ? shared->placeOf.size() - shared->spare.size()
                                     : 0;
        if (shared->spare.empty() && used.size() <= room) {
            shared->spare.swap(used);
            return;
        }
        for (std::size_t i = 0; i < used.size() && i < room; ++i)
            shared->spare.push_back(std::move(used[i]));
    };
}
