#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "utils/eventbus/market_event.h"

class QObject;

// One broker connection of the quote feed, on a thread of its own. rabbitmq-c blocks and a
// connection may be used by one thread only, so that thread alone touches it: it takes the
// requests queued here in order, consumes between them with a short time-out, reads every message
// as soon as it is there and keeps the newest of each instrument, undecoded; once per delivery
// interval it hands those, and its reports, to the receiver's thread, in the order they happened.
// The receiver decodes what it takes, so a quote replaced while it waits is never decoded.
// Nothing here waits for the broker on the caller's thread, and stopping never waits on a broker
// that has gone silent for longer than the deadline given.
class MQConnection final {
public:
    struct Settings {
        QString host;
        int port = 0;
        QString user;
        QString password;
        QString virtualHost = QStringLiteral("/");
        // Seconds between AMQP heartbeats; two missed ones and the connection counts as lost.
        int heartbeatSeconds = 10;
        // The receiver is told of waiting quotes at most once per this interval; reading and
        // merging go on in between.
        std::chrono::milliseconds deliveryInterval{4};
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
        // The broker refused for a reason that another attempt would meet again (credentials,
        // permissions, an exchange of another type).
        bool permanent = false;
    };

    // Taken quotes: the newest payload of each instrument, as it came off the wire, in the order
    // the instruments came in; `merged` older quotes were replaced on the way, `undecodable`
    // payloads dropped and `decoded` payloads run through the decoder on the connection's thread
    // (those it could not vouch for by a look) since the last take; `remaining` quotes are still
    // waiting.
    struct Inbox {
        std::vector<std::string> payloads;
        int merged = 0;
        int undecodable = 0;
        int decoded = 0;
        std::size_t remaining = 0;
    };

    // `onReport` and `onInbox` run on `receiver`'s thread; `onInbox` is called when quotes or
    // undecodable payloads are waiting, at most once per delivery interval, and not again until
    // the receiver has taken every waiting quote with takeInbox().
    MQConnection(Settings settings, QObject* receiver, std::function<void(const Report&)> onReport,
                 std::function<void()> onInbox);
    // finish() with a short deadline.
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
    // Asks the thread to end and returns at once. A consuming connection is closed politely; one
    // still connecting, logging in or declaring is cut, as its result is of no more use.
    void stop();
    // Stops and waits for the thread until `deadline`, then cuts the socket and waits a little
    // more. A thread still busy after that (a host-name lookup cannot be cut) is left to end on
    // its own; it reports nothing from then on.
    void finish(std::chrono::steady_clock::time_point deadline);

    // False once the thread has ended or been asked to (failed, lost, stopped).
    bool isRunning() const;
    // No request is waiting or being carried out.
    bool isIdle() const;
    // The first `most` waiting quotes. Those left keep their place and are still replaced by a
    // newer quote of their instrument, so a receiver that takes a little at a time always gets
    // the newest.
    Inbox takeInbox(std::size_t most = std::numeric_limits<std::size_t>::max());
    std::size_t waitingCount() const;
    // Hands taken payloads back once they have been decoded: the connection's thread writes into
    // them again instead of allocating, and nothing it allocated is freed on another thread. The
    // function may outlive the connection; it may be called on the receiver's thread only.
    std::function<void(std::vector<std::string>&&)> recycler() const;

    // How long one wait for a message lasts before queued requests are looked at again.
    static constexpr int kConsumeWaitMs = 20;
    // Messages read in a row before queued requests and the hand-over are looked at again.
    static constexpr int kReadBurst = 256;
    // The broker's answer to a polite close is awaited this long, no more.
    static constexpr int kCloseWaitMs = 150;
    // How long finish() waits once the socket has been cut.
    static constexpr std::chrono::milliseconds kAfterCutWait{150};

private:
    struct Request;
    struct Shared;
    class Gatherer;
    class Worker;
    std::shared_ptr<Shared> m_shared;
};
