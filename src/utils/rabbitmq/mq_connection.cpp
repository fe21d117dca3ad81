/*
 * Runs a worker on its own thread and talks to it through one shared state, which both sides own.
 * The calls that change subscriptions or publish only pack a Request and push it, so they return
 * without the broker's answer; takeInbox draws from the same state. Ending goes through finish,
 * which asks the worker to stop, waits, cuts, and at last lets go of the thread.
 */
#include "utils/rabbitmq/mq_connection.h"

#include <utility>

#include "utils/rabbitmq/mq_connection_shared.h"
#include "utils/rabbitmq/mq_connection_worker.h"

MQConnection::MQConnection(Settings settings, QObject* receiver, std::function<void(const Report&)> onReport,
                           std::function<void()> onInbox)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->settings = std::move(settings);
    m_shared->receiver = receiver;
    m_shared->onReport = std::move(onReport);
    m_shared->onInbox = std::move(onInbox);
    // Started last, since the worker may read the settings and callbacks at once. The lambda holds
    // its own share of the state, so that outlives this object if the thread does.
    m_shared->thread = std::thread([s = m_shared] { Worker(s).run(); });
}

MQConnection::~MQConnection()
{
    // Skipped when finish has already joined or detached the thread.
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
    m_shared->push(std::move(r));
}

void MQConnection::bind(const QString& key)
{
    Request r;
    r.kind = Request::Kind::Bind;
    r.key = key.toStdString();
    m_shared->push(std::move(r));
}

void MQConnection::unbind(const QString& key)
{
    Request r;
    r.kind = Request::Kind::Unbind;
    r.key = key.toStdString();
    m_shared->push(std::move(r));
}

void MQConnection::publish(const QString& routingKey, const QByteArray& body)
{
    Request r;
    r.kind = Request::Kind::Publish;
    r.key = routingKey.toStdString();
    r.body = body.toStdString();
    m_shared->push(std::move(r));
}

void MQConnection::stop()
{
    // The flags change and the worker is notified under the mutex, so a worker that checks them
    // under it cannot miss the wake.
    std::lock_guard lock(m_shared->mutex);
    m_shared->stopRequested = true;
    m_shared->running = false;
    m_shared->wake.notify_one();
    // A worker that is not consuming may sit in a blocking call where the notification does not
    // reach it, so it is cut at once; a consuming one gets the chance to end by itself.
    if (!m_shared->consuming)
        m_shared->cutLocked();
}

void MQConnection::finish(std::chrono::steady_clock::time_point deadline)
{
    if (!m_shared->thread.joinable())
        return;
    // Must come before the lock below, as stop takes the same mutex.
    stop();
    std::unique_lock lock(m_shared->mutex);
    const auto done = [this] { return m_shared->finished; };
    // False only if the worker has still not finished at the deadline; then it is cut and given
    // kAfterCutWait more, so the call can outlast `deadline` by that much.
    if (!m_shared->ended.wait_until(lock, deadline, done)) {
        m_shared->cutLocked();
        m_shared->ended.wait_for(lock, kAfterCutWait, done);
    }
    if (m_shared->finished) {
        // Released before the join, as the ending thread may still need the mutex.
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
    return m_shared->take(most);
}

std::size_t MQConnection::waitingCount() const
{
    std::lock_guard lock(m_shared->mutex);
    // Entries before `head` do not count: 10 stored with `head` at 4 leaves 6 waiting.
    return m_shared->waiting.size() - m_shared->head;
}

std::function<void(std::vector<std::string>&&)> MQConnection::recycler() const
{
    // Holds the state weakly, so a kept recycler does not prolong its life; once the state is
    // gone, calling it does nothing.
    return [weak = std::weak_ptr<Shared>(m_shared)](std::vector<std::string>&& used) {
        if (const std::shared_ptr<Shared> shared = weak.lock())
            shared->recycle(std::move(used));
    };
}
