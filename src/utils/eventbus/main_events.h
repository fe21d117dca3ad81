#pragma once

#include <QDate>
#include <QString>

#include "utils/common/trading_day.h"
#include "utils/eventbus/event_bus.h"

// Events of the main bus: server pushes, session and page events, keys, theme and language. The
// live quote (EventMarket, market_event.h) and the chosen stock (EventChooseStock, stock_events.h)
// have headers of their own, so this one needs neither protobuf nor the models.

// The trading server pushed an order or settlement change.
struct EventOrderRefresh {
    static constexpr BusId bus = BusId::Main;
};
// An order push's newest stamp ("yyyy-MM-dd HH:mm:ss" on the broker's clock): the market's clock
// hears it, and asks a server for its time when the stamp is of another day.
struct EventServerStamp {
    static constexpr BusId bus = BusId::Main;
    QString stamp;
};
// The accounts' day (TradingDay::accountDay: it turns at the Hong Kong open of a weekday) by the
// market's clock is `day`: told when a server's time is first known, then each time it turns (time
// passing, or a server's clock moved to another day). What was loaded on another day has another
// day's base.
struct EventAccountDay {
    static constexpr BusId bus = BusId::Main;
    QDate day;
};
// `market`'s trading day by the market's clock is `day`: told as EventAccountDay is.
struct EventTradingDay {
    static constexpr BusId bus = BusId::Main;
    TradingDay::Market market = TradingDay::Market::HongKong;
    QDate day;
};
// The trading server accepted an order that this program sent (a form, the quick order, a close).
struct EventOrderPlaced {
    static constexpr BusId bus = BusId::Main;
    qint64 orderNo = 0;
};
// The trading server pushed a position or settlement change.
struct EventPositionRefresh {
    static constexpr BusId bus = BusId::Main;
};
// The trading server pushed an asset, margin-rate or settlement change.
struct EventAssetRefresh {
    static constexpr BusId bus = BusId::Main;
};
// The trading server pushed a margin-rate change.
struct EventPositionRefreshRate {
    static constexpr BusId bus = BusId::Main;
};
// The securities-lending pool changed.
struct EventRQChange {
    static constexpr BusId bus = BusId::Main;
};
// A new notice arrived.
struct EventMessageRefresh {
    static constexpr BusId bus = BusId::Main;
};
// The session ended locally after the server said it expired.
struct EventLoginOutRefresh {
    static constexpr BusId bus = BusId::Main;
};
// The position list of the main window has been reloaded.
struct EventPositionRefreshOver {
    static constexpr BusId bus = BusId::Main;
};
// The consumer of a new quote subscription is ready; also after the feed rebuilt a lost connection.
struct EventMQConnected {
    static constexpr BusId bus = BusId::Main;
};
// The quote feed lost its broker connection: prices stand still until the next EventMQConnected.
// The feed reconnects by itself.
struct EventMQDisconnected {
    static constexpr BusId bus = BusId::Main;
};
// The trading connection has signed in (again): pushes come again.
struct EventTradeConnected {
    static constexpr BusId bus = BusId::Main;
};
// The signed-in trading connection ended or broke: no push comes until the next
// EventTradeConnected. The socket reconnects by itself.
struct EventTradeDisconnected {
    static constexpr BusId bus = BusId::Main;
};
// The main window's page view moved to `page`; reTap when the shown page's item was chosen again.
struct EventPageViewChange {
    static constexpr BusId bus = BusId::Main;
    double page = 0;
    bool reTap = false;
};
// Asks the main window to show page `page` (0 market, 1 watch list, 2 stock, 3 trade, 4 Mine, 5 notices).
struct EventJumpPageView {
    static constexpr BusId bus = BusId::Main;
    int page = 0;
};
// A hardware key event while the main window lives.
struct EventKeyBoard {
    static constexpr BusId bus = BusId::Main;
    enum class Kind {
        Down,
        Repeat,
        Up,
    };
    Kind kind = Kind::Down;
    int key = 0;        // Qt::Key
    int modifiers = 0;  // Qt::KeyboardModifiers
    QString text;
};
// The trade screen's list moved to `page`; algorithmId filters the order list (0 clears).
struct EventTradePageViewChange {
    static constexpr BusId bus = BusId::Main;
    double page = 0;
    int algorithmId = 0;
};
// Show the orders of one algorithmic order.
struct EventSkipToOrderPage {
    static constexpr BusId bus = BusId::Main;
    int algorithmId = 0;
};
struct EventAlgoListRefresh {
    static constexpr BusId bus = BusId::Main;
};
// The algorithmic-trading switch changed on the server.
struct EventAlgorithmSwitch {
    static constexpr BusId bus = BusId::Main;
};
struct EventTradeTypeRefresh {
    static constexpr BusId bus = BusId::Main;
};
// The theme changed; views have been rebuilt.
struct EventNight {
    static constexpr BusId bus = BusId::Main;
};
// The language changed.
struct EventLanguage {
    static constexpr BusId bus = BusId::Main;
};
