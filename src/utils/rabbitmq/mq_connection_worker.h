#pragma once

#include <deque>
#include <memory>
#include <string>

#include <amqp.h>

#include <QString>

#include "utils/rabbitmq/mq_connection.h"
#include "utils/rabbitmq/mq_connection_gatherer.h"

struct addrinfo;

// What runs on the connection's thread; the only code that touches the rabbitmq-c connection.
class MQConnection::Worker final {
public:
    explicit Worker(std::shared_ptr<Shared> shared);

    void run();

private:
    void handle(const Request& r);
    void subscribe(const Request& r);
    bool stopping() const;
    QString connectSocket(amqp_socket_t* socket);
    static QString waitConnected(int fd, const addrinfo* a, std::chrono::steady_clock::time_point deadline);
    QString openAndConsume(const Request& r);
    QString failed(const amqp_rpc_reply_t& reply);
    QString channelFailure(const QString& text);
    void bindOrUnbind(const Request& r);
    void publish(const Request& r);
    void receive();
    bool messagesWait() const;
    bool consumeOnce(long waitMicroseconds);
    // For consumeOnce: the next frame has begun to arrive, so it is read as soon as it is whole.
    static constexpr long kBytesWait = -1;
    void handleOtherFrame(const amqp_frame_t& frame);
    // The connection is of no more use: what was gathered goes to the receiver, which hears why.
    void lose(const QString& why, bool permanent = false);
    // A read or a write failed inside the library, or the frames no longer make sense: the
    // library's state of the connection is not to be used again.
    void breakOff(const QString& why);
    void closeConnection();

    std::shared_ptr<Shared> m_s;
    Gatherer m_gatherer;
    amqp_connection_state_t m_conn = nullptr;
    bool m_loggedIn = false;
    bool m_channelOpen = false;
    bool m_consuming = false;
    bool m_dead = false;
    // See breakOff(): the connection is destroyed without another protocol call.
    bool m_broken = false;
    int m_refusalCode = 0;
    std::string m_exchange;
    std::string m_queue;
    std::deque<Request> m_batch;
    // A body that came in several frames, put together.
    std::string m_body;
};
