#include "utils/rabbitmq/mq_connection.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <amqp.h>
#include <amqp_tcp_socket.h>

#include <QMetaObject>
#include <QObject>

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
    QObject* receiver = nullptr;  // outlives the thread: its owner joins the thread before it goes
    std::function<void(const Report&)> onReport;
    std::function<void()> onInbox;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> requests;
    int unfinished = 0;  // requests queued or being carried out
    bool stopRequested = false;
    std::atomic<bool> running{true};
    Inbox inbox;
    bool inboxPosted = false;
    std::thread thread;

    void report(Report::Kind kind, const QString& text = QString())
    {
        Report r{kind, text};
        QMetaObject::invokeMethod(receiver, [self = shared_from_this(), r] { self->onReport(r); }, Qt::QueuedConnection);
    }
};

// What runs on the connection's thread; the only code that touches the rabbitmq-c connection.
class MQConnection::Worker final {
public:
    explicit Worker(std::shared_ptr<Shared> shared) : m_s(std::move(shared)) {}

    void run()
    {
        for (;;) {
            std::deque<Request> batch;
            {
                std::unique_lock lock(m_s->mutex);
                if (!m_consuming)
                    m_s->wake.wait(lock, [this] { return m_s->stopRequested || !m_s->requests.empty(); });
                if (m_s->stopRequested)
                    break;
                batch.swap(m_s->requests);
            }
            for (const Request& r : batch) {
                if (!m_dead)
                    handle(r);
                std::lock_guard lock(m_s->mutex);
                --m_s->unfinished;
            }
            if (!m_dead && m_consuming)
                consumeOnce();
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
        if (!failure.isEmpty()) {
            m_s->report(Report::Kind::SubscribeFailed, failure);
            m_dead = true;
        }
    }

    // Each step confirmed by the broker before the next; returns why it stopped, or nothing.
    QString openAndConsume(const Request& r)
    {
        m_conn = amqp_new_connection();
        amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
        if (!socket)
            return QStringLiteral("cannot create a socket");
        const timeval connectTimeout{kConnectTimeoutSec, 0};
        const std::string host = m_s->settings.host.toStdString();
        const int status = amqp_socket_open_noblock(socket, host.c_str(), m_s->settings.port, &connectTimeout);
        if (status != AMQP_STATUS_OK)
            return QString::fromUtf8(amqp_error_string2(status));
        const timeval rpcTimeout{kRpcTimeoutSec, 0};
        amqp_set_handshake_timeout(m_conn, &rpcTimeout);
        amqp_set_rpc_timeout(m_conn, &rpcTimeout);
        const std::string vhost = m_s->settings.virtualHost.toStdString();
        const std::string user = m_s->settings.user.toStdString();
        const std::string password = m_s->settings.password.toStdString();
        amqp_rpc_reply_t reply = amqp_login(m_conn, vhost.c_str(), 0, AMQP_DEFAULT_FRAME_SIZE, 0,
                                            AMQP_SASL_METHOD_PLAIN, user.c_str(), password.c_str());
        if (reply.reply_type != AMQP_RESPONSE_NORMAL)
            return describe(reply);
        m_loggedIn = true;
        amqp_channel_open(m_conn, kChannel);
        if (QString e = describe(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
            return e;
        m_channelOpen = true;
        m_s->report(Report::Kind::ChannelOpen);

        m_exchange = r.exchange;
        amqp_exchange_declare(m_conn, kChannel, bytesOf(m_exchange), amqp_cstring_bytes("topic"), 0, 1, 0, 0,
                              amqp_empty_table);
        if (QString e = describe(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
            return channelFailure(e);
        m_s->report(Report::Kind::ExchangeDeclared, QString::fromStdString(m_exchange));

        const amqp_queue_declare_ok_t* declared =
            amqp_queue_declare(m_conn, kChannel, amqp_empty_bytes, 0, 0, 1, 1, amqp_empty_table);
        if (QString e = describe(amqp_get_rpc_reply(m_conn)); !e.isEmpty() || !declared)
            return channelFailure(e);
        m_queue.assign(static_cast<const char*>(declared->queue.bytes), declared->queue.len);
        for (const std::string& key : r.keys) {
            amqp_queue_bind(m_conn, kChannel, bytesOf(m_queue), bytesOf(m_exchange), bytesOf(key), amqp_empty_table);
            if (QString e = describe(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
                return channelFailure(e);
        }
        amqp_basic_consume(m_conn, kChannel, bytesOf(m_queue), amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
        if (QString e = describe(amqp_get_rpc_reply(m_conn)); !e.isEmpty())
            return channelFailure(e);
        m_consuming = true;
        m_s->report(Report::Kind::ConsumerReady, QString::fromStdString(m_queue));
        return QString();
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
        lose(describe(reply));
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

    void consumeOnce()
    {
        amqp_maybe_release_buffers(m_conn);
        amqp_envelope_t envelope;
        timeval wait{0, kConsumeWaitMs * 1000};
        const amqp_rpc_reply_t reply = amqp_consume_message(m_conn, &envelope, &wait, 0);
        if (reply.reply_type == AMQP_RESPONSE_NORMAL) {
            accept(envelope.message.body);
            amqp_destroy_envelope(&envelope);
            return;
        }
        if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION && reply.library_error == AMQP_STATUS_TIMEOUT)
            return;
        if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION && reply.library_error == AMQP_STATUS_UNEXPECTED_STATE) {
            readOtherFrame();
            return;
        }
        lose(describe(reply));
    }

    // A frame that is not a delivery: the broker closing the channel or the connection, or
    // cancelling the consumer.
    void readOtherFrame()
    {
        amqp_frame_t frame;
        if (const int status = amqp_simple_wait_frame(m_conn, &frame); status != AMQP_STATUS_OK) {
            lose(QString::fromUtf8(amqp_error_string2(status)));
            return;
        }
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

    // Decodes on this thread; the receiver gets one wake-up for however many quotes are waiting.
    void accept(amqp_bytes_t body)
    {
        HqMsg::HqMsgReq message;
        const bool ok = message.ParseFromArray(body.bytes, static_cast<int>(body.len));
        bool post = false;
        {
            std::lock_guard lock(m_s->mutex);
            if (ok)
                m_s->inbox.quotes.push_back(std::move(*message.mutable_yshqinfo()));
            else
                ++m_s->inbox.undecodable;
            post = !m_s->inboxPosted;
            m_s->inboxPosted = true;
        }
        if (post)
            QMetaObject::invokeMethod(m_s->receiver, [s = m_s] { s->onInbox(); }, Qt::QueuedConnection);
    }

    void lose(const QString& why)
    {
        if (m_dead)
            return;
        m_dead = true;
        m_s->report(Report::Kind::Lost, why);
    }

    void closeConnection()
    {
        if (!m_conn)
            return;
        if (m_channelOpen)
            amqp_channel_close(m_conn, kChannel, AMQP_REPLY_SUCCESS);
        if (m_loggedIn)
            amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS);
        amqp_destroy_connection(m_conn);
        m_conn = nullptr;
    }

    std::shared_ptr<Shared> m_s;
    amqp_connection_state_t m_conn = nullptr;
    bool m_loggedIn = false;
    bool m_channelOpen = false;
    bool m_consuming = false;
    bool m_dead = false;
    std::string m_exchange;
    std::string m_queue;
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
    stop();
    if (m_shared->thread.joinable())
        m_shared->thread.join();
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

MQConnection::Inbox MQConnection::takeInbox()
{
    std::lock_guard lock(m_shared->mutex);
    Inbox taken = std::move(m_shared->inbox);
    m_shared->inbox = Inbox{};
    m_shared->inboxPosted = false;
    return taken;
}
