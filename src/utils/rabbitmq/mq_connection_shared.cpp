#include "utils/rabbitmq/mq_connection_shared.h"

#include <algorithm>
#include <iterator>

#include <sys/socket.h>

void MQConnection::Shared::report(Report::Kind kind, const QString& text, bool permanent)
{
    Report r{kind, text, permanent};
    post([self = shared_from_this(), r] { self->onReport(r); });
}

void MQConnection::Shared::push(Request request)
{
    std::lock_guard lock(mutex);
    requests.push_back(std::move(request));
    ++unfinished;
    wake.notify_one();
}

void MQConnection::Shared::cutLocked()
{
    if (socket >= 0)
        ::shutdown(socket, SHUT_RDWR);
}

void MQConnection::Shared::placeLocked(std::uint32_t id, std::string& payload)
{
    quint64& placed = placeOf[id];
    if (placed > first + head) {
        waiting[placed - 1 - first].swap(payload);
        ++merged;
        return;
    }
    placed = first + waiting.size() + 1;
    if (spare.empty()) {
        waiting.emplace_back();
    } else {
        waiting.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    waiting.back().swap(payload);
}

MQConnection::Inbox MQConnection::Shared::take(std::size_t most)
{
    std::lock_guard lock(mutex);
    Inbox taken;
    taken.merged = std::exchange(merged, 0);
    taken.undecodable = std::exchange(undecodable, 0);
    taken.decoded = std::exchange(decoded, 0);
    const std::size_t n = std::min(most, waiting.size() - head);
    if (head == 0 && n == waiting.size()) {
        // All of it: the list changes hands, no quote is moved on this thread.
        taken.payloads.swap(waiting);
        waiting.reserve(taken.payloads.size());
        first += n;
    } else {
        taken.payloads.reserve(n);
        const auto from = waiting.begin() + static_cast<std::ptrdiff_t>(head);
        std::move(from, from + static_cast<std::ptrdiff_t>(n), std::back_inserter(taken.payloads));
        head += n;
    }
    if (head == waiting.size()) {
        first += waiting.size();
        waiting.clear();
        head = 0;
        inboxPosted = false;
        if (placeOf.size() > kMaxIndexed)
            forgetInstruments = true;
    } else if (head >= kCompactFrom && 2 * head >= waiting.size()) {
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(head));
        first += head;
        head = 0;
    }
    taken.remaining = waiting.size() - head;
    return taken;
}

void MQConnection::Shared::recycle(std::vector<std::string>&& used)
{
    std::lock_guard lock(mutex);
    // Never more spares than the inbox and a round gathered on the connection's thread can hold at
    // once (a payload of each instrument in each): fewer, and a drain that outruns the receiver
    // frees strings here that the connection's thread soon allocates again.
    const std::size_t most = 2 * placeOf.size();
    const std::size_t room = most > spare.size() ? most - spare.size() : 0;
    if (spare.empty() && used.size() <= room) {
        spare.swap(used);
        return;
    }
    for (std::size_t i = 0; i < used.size() && i < room; ++i)
        spare.push_back(std::move(used[i]));
}
