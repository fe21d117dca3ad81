#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QObject>

#include "utils/rabbitmq/mq_connection.h"

// A request of the receiver's thread, carried out in order on the connection's thread.
struct MQConnection::Request {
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

// What the receiver's thread and the connection's thread share, under `mutex`: the requests, the
// stop, the socket to cut, and the inbox of quotes waiting for the receiver.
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
    // number `first + i` of the connection. Numbers are never reused, so a place is still waiting
    // when its number is at least first + head.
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

    // Instruments the screens have let go of would otherwise stay in the index for good.
    static constexpr std::size_t kMaxIndexed = 8192;
    // Taken places are dropped from the front once they are half of the waiting list.
    static constexpr std::size_t kCompactFrom = 256;

    void report(Report::Kind kind, const QString& text = QString(), bool permanent = false);
    template <class F>
    void post(F&& call)
    {
        std::lock_guard lock(mutex);
        if (!orphaned)
            QMetaObject::invokeMethod(receiver, std::forward<F>(call), Qt::QueuedConnection);
    }

    // Queues a request for the connection's thread.
    void push(Request request);
    // Wakes whatever broker call the thread is blocked in: the call fails at once. The descriptor
    // stays open (the thread closes it), so its number cannot be reused under the thread's feet.
    void cutLocked();
    // Puts the payload of instrument `id` in the inbox (the caller holds the lock): in the place
    // of its instrument's payload that still waits, or at the end.
    void placeLocked(std::uint32_t id, std::string& payload);
    Inbox take(std::size_t most);
    void recycle(std::vector<std::string>&& used);
};
