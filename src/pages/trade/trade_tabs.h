#pragma once

#include <optional>

#include <QList>
#include <QStringList>

struct DBUser;

// The pages under the trade screen's tabs. The bottom tabs exist by the signed-in user's flags;
// the option tabs always.
enum class TradeTabPage {
    Positions,
    Orders,
    Algorithm,
    History,
    Pool,
    OptionContracts,
    OptionHistory,
};

class TradeTabs final {
public:
    TradeTabs() = delete;

    // What decides whether a bottom tab exists.
    enum class Need {
        Always,
        AlgorithmOn,  // the user's algorithmState is 1
        LendingOn,    // the user's rqstate is 1
    };
    struct Tab {
        TradeTabPage page;
        const char* titleKey;
        Need need;
    };

    // Every bottom tab, in the order they show.
    static const QList<Tab>& bottomTabs();
    // The bottom tabs of `user`; none for a lending state other than 0 (also absent) and 1, which
    // keeps the tabs the screen had.
    static std::optional<QList<TradeTabPage>> bottomPagesOf(const DBUser& user);
    static QString titleKey(TradeTabPage page);
    static const QList<TradeTabPage>& optionPages();
};
