#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small numbers for instrument codes, handed out in the order the codes are first seen, so that
// what the feed keeps per instrument sits in plain arrays. Finding the number of a known code
// costs a short hash of its bytes and one or two probes of a flat table, never an allocation.
class InstrumentIds final {
public:
    // The number of `code`, given it now when it has none.
    std::uint32_t idOf(std::string_view code);
    std::size_t size() const { return m_codes.size(); }
    const std::string& code(std::uint32_t id) const { return m_codes[id]; }
    // Forgets every code; numbers start again from 0.
    void clear();

private:
    static std::uint64_t hash(std::string_view code);
    void grow();

    std::vector<std::string> m_codes;
    std::vector<std::uint64_t> m_hashes;
    // Open addressing: id + 1 of the code that hashes there, 0 for a free place.
    std::vector<std::uint32_t> m_table;
};
