#pragma once

#include "pages/main/session_links.h"

// The session's connections as the process-wide managers hold them.
class ManagerSessionLinks final : public SessionLinks {
public:
    void closeQuoteFeed() override;
    void closeTradingSocket() override;
    void reopenQuoteFeed() override;
    void reopenTradingSocket() override;
};
