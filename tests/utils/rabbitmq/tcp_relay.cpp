/*
 * Moves bytes between loopback sockets for tests, and offers a port that never answers. The
 * relay's constructor opens the listener and starts a thread; that thread alone accepts, reads,
 * writes and closes the connection pairs, so they need no lock. The test's thread reaches it only
 * through the atomic flags and the accepted count. Both classes share the helpers above them,
 * which return -1 on failure and leave no descriptor open.
 */
#include "tcp_relay.h"

#include <cerrno>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
namespace tcp_relay {

// A listening socket on 127.0.0.1 with a port of the system's choosing; its port through `port`.
int listenOnLoopback(int backlog, int* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The zeroed port makes bind pick a free one, which getsockname can report only after the
    // bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

int connectToLoopback(int port, bool blocking)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // A non-blocking connect normally reports EINPROGRESS: the handshake is still under way and
    // the descriptor is kept.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        && (blocking || errno != EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One send may take only part of the data, so the rest is sent in further turns. MSG_NOSIGNAL
// turns a closed peer into a false result instead of a SIGPIPE that would end the test process.
bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace tcp_relay
}  // namespace

TcpRelay::TcpRelay(int targetPort) : m_target(targetPort)
{
    m_listener = tcp_relay::listenOnLoopback(16, &m_port);
    if (m_listener < 0) {
        m_port = 0;
        return;
    }
    // Started last, since run() uses the listener at once.
    m_thread = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay()
{
    // The flag must precede the join, or run() never returns; the listener is closed after it
    // because the thread still polls it.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void TcpRelay::run()
{
    std::vector<std::pair<int, int>> pairs;  // client side, broker side
    auto drop = [&](std::size_t i) {
        ::close(pairs[i].first);
        ::close(pairs[i].second);
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
    };
    while (!m_stop) {
        // Read once per turn: the list built here and the walk below must agree even if the flag
        // changes in between.
        const bool frozen = m_frozen;
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        if (!frozen) {
            for (const auto& [client, broker] : pairs) {
                fds.push_back({client, POLLIN, 0});
                fds.push_back({broker, POLLIN, 0});
            }
        }
        // A short wait, so that a change of the frozen state or a stop is seen soon.
        if (::poll(fds.data(), fds.size(), 20) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                ++m_accepted;
                const int broker = tcp_relay::connectToLoopback(m_target, true);
                if (broker < 0)
                    ::close(client);
                else
                    pairs.emplace_back(client, broker);
            }
        }
        if (frozen)
            continue;
        // Walk backwards: a dropped pair shifts only what has been looked at already.
        for (std::size_t i = (fds.size() - 1) / 2; i-- > 0;) {
            // With two pairs fds holds 5 entries, (5 - 1) / 2 = 2, so i runs 1, 0; pair 1 sits at
            // fds[3] and fds[4]. A pair accepted this turn has no entry yet and waits for the
            // next.
            for (const bool fromClient : {true, false}) {
                const pollfd& p = fds[1 + 2 * i + (fromClient ? 0 : 1)];
                if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buffer[65536];
                const ssize_t n = ::recv(p.fd, buffer, sizeof buffer, 0);
                const int to = fromClient ? pairs[i].second : pairs[i].first;
                if (n <= 0 || !tcp_relay::writeAll(to, buffer, n)) {
                    drop(i);
                    // Index i now names another pair or none, so the other direction must not be
                    // tried.
                    break;
                }
            }
        }
    }
    while (!pairs.empty())
        drop(pairs.size() - 1);
}

// The fillers connect without blocking, as one left unanswered by the full queue would hold up the
// constructor; the pause gives the handshakes time to settle.
SilentPort::SilentPort(bool full)
{
    m_listener = tcp_relay::listenOnLoopback(0, &m_port);
    if (m_listener < 0) {
        m_port = 0;
        return;
    }
    if (!full)
        return;
    // A backlog of 0 still queues one connection; the rest only make sure it is full.
    for (int& filler : m_fillers)
        filler = tcp_relay::connectToLoopback(m_port, false);
    ::usleep(100 * 1000);
}

SilentPort::~SilentPort()
{
    for (const int filler : m_fillers) {
        if (filler >= 0)
            ::close(filler);
    }
    if (m_listener >= 0)
        ::close(m_listener);
}
