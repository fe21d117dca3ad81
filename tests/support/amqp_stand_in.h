#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// A stand-in for the broker on loopback that serves a consumer a stream made beforehand, as fast
// as the consumer reads it: no broker sets the pace. It answers the calls a consumer makes
// (login, channel, exchange, a server-named queue, bindings, consume, close) and writes the stream
// of deliveries as far as it has been released; anything else the consumer sends is read and let
// go. Consumers are served one after another, each from the start of the stream.
class AmqpStandIn final {
public:
    // Deliveries to the consumer on channel 1, in the order added.
    class Stream final {
    public:
        void add(const std::string& routingKey, const std::string& body);
        // Bytes as they are, whatever they mean (a damaged frame, say).
        void addRaw(const std::string& bytes) { m_bytes += bytes; }
        const std::string& bytes() const { return m_bytes; }

    private:
        std::string m_bytes;
        std::uint64_t m_deliveryTag = 0;
    };

    enum class AtTheEnd {
        KeepOpen,  // the connection stays until the consumer closes it
        HangUp,    // the connection is closed once the whole stream is written
    };

    explicit AmqpStandIn(const Stream& stream, AtTheEnd atTheEnd = AtTheEnd::KeepOpen);
    ~AmqpStandIn();
    AmqpStandIn(const AmqpStandIn&) = delete;
    AmqpStandIn& operator=(const AmqpStandIn&) = delete;

    // 0 when it could not listen.
    int port() const { return m_port; }
    // A consumer is connected and consuming.
    bool consuming() const { return m_consuming; }
    // Connections accepted so far.
    int connections() const { return m_connections; }
    // Lets the stream be written up to byte `end` (a size of `bytes()` taken while it was made),
    // or all of it.
    void release(std::size_t end = std::string::npos) { m_released = end; }
    // The whole stream is in the socket; `cpuSeconds` is what the writing cost this thread.
    bool written() const { return m_written; }
    double cpuSeconds() const { return m_cpu; }

private:
    void serve();
    void serveOne(int fd);
    bool answer(const std::string& payload, std::string& out);

    const Stream& m_stream;
    const AtTheEnd m_atTheEnd;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_consuming{false};
    std::atomic<int> m_connections{0};
    std::atomic<std::size_t> m_released{0};
    std::atomic<bool> m_written{false};
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_cpu{0};
    std::thread m_thread;
};
