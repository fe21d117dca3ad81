#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// A stand-in for the broker on loopback that serves one consumer a stream made beforehand, as
// fast as the consumer reads it: no broker sets the pace. It answers the calls a consumer makes
// (login, channel, exchange, a server-named queue, bindings, consume, close) and, once released,
// writes the whole stream of deliveries; anything else the consumer sends is read and let go.
class AmqpStandIn final {
public:
    // Deliveries to the consumer on channel 1, in the order added.
    class Stream final {
    public:
        void add(const std::string& routingKey, const std::string& body);
        const std::string& bytes() const { return m_bytes; }

    private:
        std::string m_bytes;
        std::uint64_t m_deliveryTag = 0;
    };

    explicit AmqpStandIn(const Stream& stream);
    ~AmqpStandIn();
    AmqpStandIn(const AmqpStandIn&) = delete;
    AmqpStandIn& operator=(const AmqpStandIn&) = delete;

    // 0 when it could not listen.
    int port() const { return m_port; }
    // A consumer is connected and consuming.
    bool consuming() const { return m_consuming; }
    // Starts writing the stream.
    void release() { m_released = true; }
    // The whole stream is in the socket; `cpuSeconds` is what the writing cost this thread.
    bool written() const { return m_written; }
    double cpuSeconds() const { return m_cpu; }

private:
    void serve();
    bool answer(const std::string& payload, std::string& out);

    const Stream& m_stream;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_consuming{false};
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_written{false};
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_cpu{0};
    std::thread m_thread;
};
