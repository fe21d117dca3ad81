#include "utils/rabbitmq/mq_connection_gatherer.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "utils/rabbitmq/mq_connection_shared.h"
#include "utils/rabbitmq/quote_wire.h"

MQConnection::Gatherer::Gatherer(std::shared_ptr<Shared> shared) : m_s(std::move(shared)) {}

// A quick look at its bytes finds the instrument, and of the quotes an instrument gets between two
// hand-overs only the last is ever decoded. A message the look cannot vouch for is decoded at
// once, as only the decoder can tell whether it is a quote; one that is not is counted and
// dropped, and never replaces a quote.
void MQConnection::Gatherer::accept(amqp_bytes_t body)
{
    const QuoteWire::Peek peek = QuoteWire::peek(body.bytes, body.len);
    std::string_view instrument = peek.instrument;
    if (!peek.plain) {
        ++m_decodes;
        if (!QuoteWire::decode(body.bytes, body.len, m_scratch)) {
            ++m_undecodable;
            return;
        }
        instrument = m_scratch.contractno1();
    }
    if (m_gatheredIds.empty())
        forgetInstrumentsIfAsked();
    const std::uint32_t id = m_ids.idOf(instrument);
    if (id >= m_gatheredAt.size())
        m_gatheredAt.resize(id + 1, kNotGathered);
    std::uint32_t& at = m_gatheredAt[id];
    if (at != kNotGathered) {
        ++m_merged;
    } else {
        at = static_cast<std::uint32_t>(m_gatheredIds.size());
        m_gatheredIds.push_back(id);
        if (m_gathered.size() < m_gatheredIds.size())
            m_gathered.emplace_back();
    }
    std::string& kept = m_gathered[at];
    // The strings go round between instruments, whose quotes differ by a few bytes: an eighth to
    // spare keeps a string from growing again (to twice its size) for the next one.
    if (kept.capacity() < body.len)
        kept.reserve(body.len + body.len / 8);
    kept.assign(static_cast<const char*>(body.bytes), body.len);
}

// Instruments beyond what is kept for good are forgotten once the receiver has taken everything
// (the screens may have let go of them); only then, as a number still waiting in the inbox must
// keep its meaning.
void MQConnection::Gatherer::forgetInstrumentsIfAsked()
{
    std::lock_guard lock(m_s->mutex);
    if (!m_s->forgetInstruments)
        return;
    m_s->forgetInstruments = false;
    if (m_s->head != m_s->waiting.size())
        return;
    m_ids.clear();
    m_gatheredAt.clear();
    m_s->placeOf.clear();
}

void MQConnection::Gatherer::handOverIfDue()
{
    const auto now = std::chrono::steady_clock::now();
    if (!hasGathered() || now < m_nextHandOver)
        return;
    m_nextHandOver = now + m_s->settings.deliveryInterval;
    handOver();
}

// The newest payload of each instrument moves into the inbox by a swap of strings, so after the
// first rounds a quote costs no allocation here and nothing is freed on the receiver's thread. The
// receiver decodes what it takes: a quote replaced before it is taken is never decoded at all.
void MQConnection::Gatherer::handOver()
{
    const std::size_t count = m_gatheredIds.size();
    m_lastRound = count + static_cast<std::size_t>(m_merged) + static_cast<std::size_t>(m_undecodable);
    bool tell = false;
    {
        std::lock_guard lock(m_s->mutex);
        Shared& s = *m_s;
        if (s.placeOf.size() < m_ids.size())
            s.placeOf.resize(m_ids.size(), 0);
        for (std::size_t i = 0; i < count; ++i)
            s.placeLocked(m_gatheredIds[i], m_gathered[i]);
        s.merged += std::exchange(m_merged, 0);
        s.undecodable += std::exchange(m_undecodable, 0);
        s.decoded += std::exchange(m_decodes, 0);
        if (!s.inboxPosted) {
            s.inboxPosted = true;
            tell = true;
        }
    }
    for (const std::uint32_t id : m_gatheredIds)
        m_gatheredAt[id] = kNotGathered;
    m_gatheredIds.clear();
    if (tell)
        m_s->post([s = m_s] { s->onInbox(); });
}
