#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "services/protobuf/hq_msg.pb.h"

class QObject;

// One broker connection of the quote feed, on a thread of its own. rabbitmq-c blocks and a
// connection may be used by one thread only, so that thread alone touches it: it takes the
// requests queued here in order, consumes between them with a short time-out, decodes every
// message and hands the quotes and its reports to the receiver's thread, in the order they happened.
// Nothing here waits for the broker on the caller's thread.
class MQConnection final {
public:
    struct Settings {
        QString host;
        int port = 0;
        QString user;
        QString password;
        QString virtualHost = QStringLiteral("/");
    };

    struct Report {
        enum class Kind {
            ChannelOpen,       // connected, logged in, channel open
            ExchangeDeclared,  // text: the exchange
            ConsumerReady,     // text: the server-named queue
            SubscribeFailed,   // text: why; the thread ends
            RequestFailed,     // a bind or unbind the broker refused; text: what and why
            PublishFailed,     // text: why
            Lost,              // the connection broke; text: why; the thread ends
            Finished,          // the thread has ended (always the last report)
        };
        Kind kind = Kind::Finished;
        QString text;
    };

    // Quotes decoded since the last call, and how many payloads could not be decoded.
    struct Inbox {
        std::vector<HqMsg::YsHqInfo> quotes;
        int undecodable = 0;
    };

    // `onReport` and `onInbox` run on `receiver`'s thread; `onInbox` is called when quotes or
    // undecodable payloads are waiting and takes them with takeInbox().
    MQConnection(Settings settings, QObject* receiver, std::function<void(const Report&)> onReport,
                 std::function<void()> onInbox);
    // Stops the thread and waits for it (at most the broker's close time-out).
    ~MQConnection();
    MQConnection(const MQConnection&) = delete;
    MQConnection& operator=(const MQConnection&) = delete;

    // Connects, opens a channel, declares `exchange` (durable topic), declares a private
    // server-named queue, binds it with each of `keys` in order (each confirmed before the next)
    // and consumes from it without acknowledgements.
    void subscribe(const QString& exchange, const QStringList& keys);
    void bind(const QString& key);
    void unbind(const QString& key);
    void publish(const QString& routingKey, const QByteArray& body);
    // Closes the connection and ends the thread; returns at once.
    void stop();

    // False once the thread has ended or been asked to (failed, lost, stopped).
    bool isRunning() const;
    // No request is waiting or being carried out.
    bool isIdle() const;
    Inbox takeInbox();

    // How long one wait for a message lasts before queued requests are looked at again.
    static constexpr int kConsumeWaitMs = 20;

private:
    struct Shared;
    class Worker;
    std::shared_ptr<Shared> m_shared;
};
