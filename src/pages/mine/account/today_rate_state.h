#pragma once

#include <optional>

#include <QString>

// The four customer rates of the today's-rate dialog, each the server's text as it came; unset
// until a reply brings a non-empty value.
struct TodayRateState {
    std::optional<QString> cnyHkdBuy;
    std::optional<QString> cnyCnhBuy;
    std::optional<QString> cnyHkdSell;
    std::optional<QString> cnyCnhSell;
};
