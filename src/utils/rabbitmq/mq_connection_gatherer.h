#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <amqp.h>

#include "services/protobuf/hq_msg.pb.h"
#include "utils/rabbitmq/instrument_ids.h"
#include "utils/rabbitmq/mq_connection.h"

// The connection thread's side of the inbox: keeps the newest message of each instrument as it
// came, undecoded, and moves them into the shared inbox once per delivery interval.
class MQConnection::Gatherer final {
public:
    explicit Gatherer(std::shared_ptr<Shared> shared);

    // Takes a message body that has just been read (it is copied).
    void accept(amqp_bytes_t body);
    bool hasGathered() const { return !m_gatheredIds.empty() || m_undecodable > 0; }
    // Puts the gathered messages in the inbox once the interval since the last hand-over has
    // passed, then tells the receiver unless it is still taking the last ones.
    void handOverIfDue();
    void handOver();
    // When the next hand-over is due.
    std::chrono::steady_clock::time_point nextHandOver() const { return m_nextHandOver; }
    // The messages read between the last two hand-overs.
    std::size_t lastRound() const { return m_lastRound; }

private:
    void forgetInstrumentsIfAsked();

    static constexpr std::uint32_t kNotGathered = ~0u;
    std::shared_ptr<Shared> m_s;
    HqMsg::YsHqInfo m_scratch;
    InstrumentIds m_ids;
    // Since the last hand-over: the instruments in the order of their first message, the newest
    // message of each (m_gathered[i] for m_gatheredIds[i]; the strings keep their memory), and by
    // instrument number its index there.
    std::vector<std::uint32_t> m_gatheredIds;
    std::vector<std::string> m_gathered;
    std::vector<std::uint32_t> m_gatheredAt;
    int m_merged = 0;
    int m_undecodable = 0;
    int m_decodes = 0;
    std::size_t m_lastRound = 0;
    std::chrono::steady_clock::time_point m_nextHandOver;
};
