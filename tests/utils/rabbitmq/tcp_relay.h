#pragma once

#include <atomic>
#include <thread>

// A loopback TCP relay to a port, on a thread of its own so that it keeps relaying while the test
// blocks its event loop. It can fall silent: while frozen it relays nothing either way and keeps
// every connection open, as a broker host that hangs or a network that drops packets without a
// reset does. It counts the connections it accepted.
class TcpRelay final {
public:
    explicit TcpRelay(int targetPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    // 0 when the relay could not listen.
    int port() const { return m_port; }
    void setFrozen(bool frozen) { m_frozen = frozen; }
    int accepted() const { return m_accepted; }

private:
    void run();

    int m_target = 0;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_frozen{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

// A port that takes TCP connections and never says a word: the kernel completes each handshake
// into a backlog that nobody accepts from. With `full`, the backlog is filled first, so a later
// connect is not even answered (the handshake hangs, as with a host that drops packets).
class SilentPort final {
public:
    explicit SilentPort(bool full);
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    int m_fillers[4] = {-1, -1, -1, -1};
};
