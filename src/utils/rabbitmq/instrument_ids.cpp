/*
 * Numbers each code by its index in two parallel vectors, found through a linear-probing table
 * that holds only numbers. idOf looks up and inserts in one walk, and grow refills the table from
 * the kept hashes without reading the strings again. Codes are never removed singly, so a free
 * place ends a search.
 */
#include "utils/rabbitmq/instrument_ids.h"

#include <cstring>

std::uint64_t InstrumentIds::hash(std::string_view code)
{
    // Eight bytes at a time, each word mixed in by a multiply; codes are a dozen bytes or so.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    // The length seeds the hash, so a short tail padded with zeros differs from a code that really
    // ends in zero bytes.
    std::uint64_t h = code.size() * kMul;
    const char* at = code.data();
    std::size_t left = code.size();
    while (left >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        h = (h ^ word) * kMul;
        h ^= h >> 29;
        at += 8;
        left -= 8;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, left);
        h = (h ^ word) * kMul;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

std::uint32_t InstrumentIds::idOf(std::string_view code)
{
    if (m_table.empty())
        m_table.assign(64, 0);
    const std::uint64_t h = hash(code);
    // Works as a remainder only while the table size is a power of two: 64, then doubled.
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        const std::uint32_t entry = m_table[at];
        if (entry == 0) {
            const auto id = static_cast<std::uint32_t>(m_codes.size());
            m_codes.emplace_back(code);
            m_hashes.push_back(h);
            m_table[at] = id + 1;
            // Kept at most half full, so every probe meets a free place: the 33rd code (66 > 64)
            // doubles the table to 128.
            if (2 * m_codes.size() > m_table.size())
                grow();
            return id;
        }
        if (m_hashes[entry - 1] == h && m_codes[entry - 1] == code)
            return entry - 1;
    }
}

void InstrumentIds::grow()
{
    m_table.assign(m_table.size() * 2, 0);
    const std::size_t mask = m_table.size() - 1;
    for (std::uint32_t id = 0; id < m_codes.size(); ++id) {
        std::size_t at = m_hashes[id] & mask;
        // Stored codes are all different, so the first free place will do without comparing.
        while (m_table[at] != 0)
            at = (at + 1) & mask;
        m_table[at] = id + 1;
    }
}

void InstrumentIds::clear()
{
    m_codes.clear();
    m_hashes.clear();
    m_table.clear();
}
