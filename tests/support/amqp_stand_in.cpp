/*
 * Plays the server side of AMQP 0-9-1 on a loopback socket, just far enough for a consumer to
 * subscribe and read a prepared stream. Small helpers append big-endian fields to strings, and the
 * stream is encoded with them ahead of time, so serving it is only copying bytes. The constructor
 * opens the listener and starts one thread, which accepts a connection, parses its frames and
 * queues replies ahead of the stream. The test steers that thread through atomics. The stream
 * itself is held by reference, so it must outlive this object and stay unchanged while it is
 * served.
 */
#include "amqp_stand_in.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
namespace amqp_stand_in {

constexpr char kFrameEnd = '\xCE';
// Deliveries and channel replies always carry this number, so the consumer has to open channel 1.
constexpr std::uint16_t kChannel = 1;
// Returned to the consumer whatever tag it asked for, and repeated in each delivery so that the
// two match.
const std::string kConsumerTag = "stand-in";

void put8(std::string& out, std::uint8_t v)
{
    out.push_back(static_cast<char>(v));
}

// High byte first: 0x1234 is written as 12 34. The wider writers build on this one and so keep
// network order.
void put16(std::string& out, std::uint16_t v)
{
    put8(out, v >> 8);
    put8(out, v & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

void put64(std::string& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v >> 32));
    put32(out, static_cast<std::uint32_t>(v));
}

// The length takes a single byte, so the string must not exceed 255 bytes.
void putShort(std::string& out, const std::string& s)
{
    put8(out, static_cast<std::uint8_t>(s.size()));
    out += s;
}

void putLong(std::string& out, const std::string& s)
{
    put32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

// The size counts the payload alone. With 7 bytes in front and the end mark behind, a frame is 8
// bytes longer than its payload.
void frame(std::string& out, std::uint8_t type, std::uint16_t channel, const std::string& payload)
{
    put8(out, type);
    put16(out, channel);
    put32(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
    out.push_back(kFrameEnd);
}

std::string method(std::uint16_t classId, std::uint16_t methodId)
{
    std::string p;
    put16(p, classId);
    put16(p, methodId);
    return p;
}

// User plus system time of the calling thread, so a difference means something only when both
// readings are taken on the same thread.
double threadCpu()
{
    rusage u{};
    ::getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
           + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace amqp_stand_in
}  // namespace

// One delivery is three frames: the method, a content header with the body's size, and the body.
// The body goes into a single frame, so it should fit the 131072 byte frame limit offered at
// login, less the 8 bytes of framing.
void AmqpStandIn::Stream::add(const std::string& routingKey, const std::string& body)
{
    std::string deliver = amqp_stand_in::method(60, 60);
    amqp_stand_in::putShort(deliver, amqp_stand_in::kConsumerTag);
    // Tags start at 1 and are baked into the bytes, so each consumer that reconnects sees the same
    // ones again.
    amqp_stand_in::put64(deliver, ++m_deliveryTag);
    amqp_stand_in::put8(deliver, 0);  // not redelivered
    amqp_stand_in::putShort(deliver, "stand-in");
    amqp_stand_in::putShort(deliver, routingKey);
    amqp_stand_in::frame(m_bytes, 1, amqp_stand_in::kChannel, deliver);
    std::string header;
    amqp_stand_in::put16(header, 60);
    amqp_stand_in::put16(header, 0);
    amqp_stand_in::put64(header, body.size());
    amqp_stand_in::put16(header, 0);  // no properties
    amqp_stand_in::frame(m_bytes, 2, amqp_stand_in::kChannel, header);
    amqp_stand_in::frame(m_bytes, 3, amqp_stand_in::kChannel, body);
}

AmqpStandIn::AmqpStandIn(const Stream& stream, AtTheEnd atTheEnd) : m_stream(stream), m_atTheEnd(atTheEnd)
{
    // The port is left at 0, so the system picks a free one and getsockname reads it back. On a
    // failure the port stays 0 and no thread is started.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 1) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    // Started last, since the thread uses the listener, which is not atomic.
    m_thread = std::thread([this] { serve(); });
}

AmqpStandIn::~AmqpStandIn()
{
    // The order matters: the flag ends a running connection, the shutdown wakes a blocked accept,
    // and the descriptor is closed only after the join, when the thread can no longer use it.
    m_stop = true;
    if (m_listener >= 0)
        ::shutdown(m_listener, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

// Answers one method frame of the consumer; false when the connection is to end.
bool AmqpStandIn::answer(const std::string& payload, std::string& out)
{
    if (payload.size() < 4)
        return true;
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    const int classId = p[0] << 8 | p[1];
    const int methodId = p[2] << 8 | p[3];
    // Class and method in one number for the switch: class 60, method 20 gives 60020.
    const int id = classId * 1000 + methodId;
    std::string reply;
    std::uint16_t channel = amqp_stand_in::kChannel;
    switch (id) {
    case 10011: {  // start-ok: tune, no heartbeats from here
        channel = 0;
        reply = amqp_stand_in::method(10, 30);
        amqp_stand_in::put16(reply, 2047);
        amqp_stand_in::put32(reply, 131072);
        amqp_stand_in::put16(reply, 0);
        break;
    }
    case 10031: return true;  // tune-ok
    case 10040:
        channel = 0;
        reply = amqp_stand_in::method(10, 41);
        amqp_stand_in::putShort(reply, "");
        break;
    case 10050:
        // Framed here because returning false skips the shared framing below. The connection loop
        // still runs until this reply is written out.
        amqp_stand_in::frame(out, 1, 0, amqp_stand_in::method(10, 51));
        return false;
    case 20010:
        reply = amqp_stand_in::method(20, 11);
        amqp_stand_in::putLong(reply, "");
        break;
    case 20040: reply = amqp_stand_in::method(20, 41); break;
    case 40010: reply = amqp_stand_in::method(40, 11); break;
    case 50010:
        reply = amqp_stand_in::method(50, 11);
        amqp_stand_in::putShort(reply, "stand-in.queue");
        amqp_stand_in::put32(reply, 0);
        amqp_stand_in::put32(reply, 0);
        break;
    case 50020: reply = amqp_stand_in::method(50, 21); break;
    case 50050: reply = amqp_stand_in::method(50, 51); break;
    case 60020:
        reply = amqp_stand_in::method(60, 21);
        amqp_stand_in::putShort(reply, amqp_stand_in::kConsumerTag);
        // Set before the reply is sent, yet no delivery overtakes it, because waiting replies go
        // out ahead of the stream.
        m_consuming = true;
        break;
    case 85010: reply = amqp_stand_in::method(85, 11); break;
    default: return true;  // a publish and the like: let go
    }
    amqp_stand_in::frame(out, 1, channel, reply);
    return true;
}

void AmqpStandIn::serve()
{
    while (!m_stop) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ++m_connections;
        serveOne(fd);
        // The next consumer must get nothing before it has subscribed itself.
        m_consuming = false;
    }
}

void AmqpStandIn::serveOne(int fd)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::string in;
    std::string out;
    bool greeted = false;
    bool open = true;
    const std::string& stream = m_stream.bytes();
    std::size_t sent = 0;
    double cpuAtRelease = -1;
    char buffer[65536];
    while (!m_stop && (open || !out.empty())) {
        // Deliveries go to a consumer only: one that comes back finds the released part at once.
        const std::size_t end = m_consuming ? std::min(m_released.load(), stream.size()) : 0;
        const bool streaming = sent < end;
        // The clock starts when the consumer first has something released to it, so login and idle
        // waiting are not counted.
        if (end > 0 && cpuAtRelease < 0)
            cpuAtRelease = amqp_stand_in::threadCpu();
        if (m_atTheEnd == AtTheEnd::HangUp && sent == stream.size() && out.empty())
            break;
        // Room to write is asked for only when there is something to write; otherwise poll would
        // return at once and spin. The 5 ms limit is how a new release or a stop gets noticed.
        pollfd p{fd, static_cast<short>(POLLIN | (out.empty() && !streaming ? 0 : POLLOUT)), 0};
        if (::poll(&p, 1, 5) < 0 && errno != EINTR)
            break;
        if (p.revents & (POLLERR | POLLHUP))
            break;
        if (p.revents & POLLIN) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            in.append(buffer, static_cast<std::size_t>(n));
            if (!greeted && in.size() >= 8) {
                in.erase(0, 8);  // the protocol header
                greeted = true;
                std::string start = amqp_stand_in::method(10, 10);
                amqp_stand_in::put8(start, 0);
                amqp_stand_in::put8(start, 9);
                amqp_stand_in::put32(start, 0);  // no server properties
                amqp_stand_in::putLong(start, "PLAIN AMQPLAIN");
                amqp_stand_in::putLong(start, "en_US");
                amqp_stand_in::frame(out, 1, 0, start);
            }
            // One read may bring several frames or part of one. A frame with a 4 byte payload
            // needs 12 bytes; until they are all there, the rest stays in the buffer for the next
            // read.
            while (greeted && in.size() >= 8) {
                const auto* h = reinterpret_cast<const unsigned char*>(in.data());
                const std::size_t size = std::size_t{h[3]} << 24 | std::size_t{h[4]} << 16 | std::size_t{h[5]} << 8 | h[6];
                if (in.size() < 8 + size)
                    break;
                // Only method frames are answered; others are dropped by the erase below.
                if (h[0] == 1 && !answer(in.substr(7, size), out))
                    open = false;
                in.erase(0, 8 + size);
            }
        }
        if (p.revents & POLLOUT) {
            // Replies first; the stream goes out only while no reply waits.
            const bool replying = !out.empty();
            if (!replying && !streaming)
                continue;
            const char* from = replying ? out.data() : stream.data() + sent;
            const std::size_t size = replying ? out.size() : end - sent;
            const ssize_t n = ::send(fd, from, size, MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
            if (n > 0) {
                if (!replying) {
                    sent += static_cast<std::size_t>(n);
                    if (sent == stream.size()) {
                        // Stored before the written flag, so a test that sees the flag set for the
                        // first time also reads the finished figure.
                        m_cpu = amqp_stand_in::threadCpu() - cpuAtRelease;
                        m_written = true;
                    }
                } else {
                    out.erase(0, static_cast<std::size_t>(n));
                }
            }
        }
    }
    ::close(fd);
}
