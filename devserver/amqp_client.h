#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

struct amqp_connection_state_t_;

// A small blocking AMQP client on the caller's thread: the devserver publishes quotes with it, and
// tests and benchmarks use it to publish to or watch the broker directly. One thread per instance.
class AmqpClient final {
public:
    struct Message {
        QString exchange;
        QString routingKey;
        QByteArray body;
    };

    AmqpClient();
    ~AmqpClient();
    AmqpClient(const AmqpClient&) = delete;
    AmqpClient& operator=(const AmqpClient&) = delete;

    // Connects to virtual host "/" with PLAIN credentials and opens channel 1.
    bool open(const QString& host, int port, const QString& user, const QString& password);
    void close();
    bool isOpen() const { return m_conn != nullptr; }

    // A durable topic exchange, as the quote feed declares it.
    bool declareExchange(const QString& name);
    bool publish(const QString& exchange, const QString& routingKey, const QByteArray& body);
    // Declares a private server-named queue, binds it to `exchange` with each key and consumes
    // from it without acknowledgements. Call once per client.
    bool consume(const QString& exchange, const QStringList& keys);
    // The next message of the consumer, or nothing after `timeoutMs`.
    std::optional<Message> next(int timeoutMs);
    // Whether the broker still has queue `name`, another connection's private queue included.
    // The probe costs the channel when the queue is gone or private: call it last on a client.
    bool queueExists(const QString& name);

    // Why the last call failed; never holds the password.
    const QString& lastError() const { return m_error; }

private:
    bool fail(const QString& what);
    bool checkReply(const char* what);

    amqp_connection_state_t_* m_conn = nullptr;
    QByteArray m_queue;
    QString m_error;
};
