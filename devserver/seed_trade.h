#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "seed_quotes.h"

class LivePrices;
// The demo user's trade account: positions long and short, orders in several states over the
// last weeks, the lending pool, HKD and CNH asset records that add up from the positions, the
// order rules of every stock and the algorithmic orders. The REST records and the trading socket
// share it, so an order taken over the socket is listed, cancelled and held like a seeded one.
// It changes for the run only.
class SeedTradeAccount final {
public:
    // With `prices`, the positions and assets follow the live prices; without, the universe's.
    SeedTradeAccount(const SeedQuotes::Universe& universe, const QDateTime& now, const LivePrices* prices = nullptr);

    // The cash of the securities account by currency ("HKD", "CNH"), which fills move and the
    // asset records show. The account keeps its own until it is handed the book the money
    // movements share (withdrawals, exchanges and transfers change the same figures).
    using CashBook = std::function<double&(const QString& currency)>;
    void setCashBook(CashBook book) { m_cashBook = std::move(book); }
    // What the money movements of one currency add up to, as the asset records show them: 净入金
    // (deposits less withdrawals), 净转入 (inner transfers and exchanges in less out) and today's
    // parts of them.
    struct MoneyTotals {
        double netIncome = 0;
        double netTransfer = 0;
        double todayDeposit = 0;
        double todayWithdrawal = 0;
        double todayTransfer = 0;
    };
    using TotalsBook = std::function<MoneyTotals(const QString& currency)>;
    void setTotalsBook(TotalsBook book) { m_totalsBook = std::move(book); }
    // The money movements that brought the seeded `cash` of `currency`: what came in before the
    // seeded profit.
    static MoneyTotals seededTotals(const QString& currency, double cash);
    // What may leave the securities account in `currency` (withdrawn, exchanged, transferred out):
    // its cash less what is frozen, and never more than its available principal ("fycash"); whole
    // cents, never below 0.
    double spareCash(const QString& currency) const;
    // What it could spare were the price of every position whose market trades before `until`
    // `move` (a fraction) against it: a long's lower, a short's higher. What a quote of the
    // amount that may leave can promise for that long.
    double spareCashIfPricesMove(const QString& currency, double move, const QDateTime& until) const;
    // Told of every fill as a deal record ("dealNo", "tradeNums", "sxf", "yk" ...); told at once of
    // the fills of the seeded orders of today, so that they are in the day's deals.
    void setDealSink(std::function<void(const QJsonObject& deal)> sink);
    // What the account may spend now: the HKD asset record's "fycash".
    double spendable() const;


    // What changed since the last call, for the trading server's pushes: the order numbers whose
    // rows changed, and whether a fill moved the positions and the cash.
    struct Changes {
        QList<qint64> orders;
        bool filled = false;
    };
    Changes takeChanges();
    // Turns the account over to the Hong Kong trading day `day` once the market's clock reaches
    // it: what was held at the close is the new day's holding, all of it closable, and nothing
    // was bought today. False when `day` is not after the account's day.
    bool rollOver(QDate day);
    // Whether an algorithmic order still has slices to place or fill.
    bool hasRunningAlgos() const;

    // The positions at the current prices.
    QJsonArray positions() const;
    // type 1: today's orders (the child orders of one algorithmic order when algoId, the algorithm
    // id its rows carry as "uid", is not 0); type 2: the orders between the two days whose code or
    // name holds the filter.
    // Running algorithmic orders slice up to the moment first.
    QJsonArray orders(int type, const QString& startDate, const QString& endDate, const QString& filter,
                      qint64 algoId);
    QJsonArray pool() const { return m_pool; }
    // The lending pool as a test or the demo sets it (a quota change).
    void setPool(const QJsonArray& pool) { m_pool = pool; }
    QJsonArray assets() const;
    // The asset records with the positions `positions`.
    QJsonArray assetsOf(const QJsonArray& positions) const;
    // The rules object of a stock id; empty when the id is not in the universe.
    QJsonObject rules(qint64 stockId) const;
    // The universe record of a stock that can be ordered: listed, not delisted, not an index.
    std::optional<QJsonObject> tradableStock(qint64 stockId) const;

    // Records an order of a tradable stock (1 buy, 2 sell) as resting, or as filled at `dealPrice`
    // when that is above 0, with the fill applied to the positions; a child order of the
    // algorithmic order `algorithmId` when that is not 0. Its order number; 0 when the stock is not
    // tradable.
    qint64 placeOrder(qint64 stockId, int direction, double price, qint64 quantity, double dealPrice,
                      const QDateTime& now, qint64 algorithmId = 0);
    // Fills a resting order that has dealt nothing yet, whole, at `dealPrice`, with the fill applied
    // to the positions; false when there is no such order.
    bool fillOrder(qint64 orderNo, double dealPrice, const QDateTime& now);
    // The order row of an order number; nullptr when there is none.
    const QJsonObject* order(qint64 orderNo) const;
    // Cancels what is left of a pending order; false when it is not pending.
    bool cancelOrder(qint64 orderNo);

    // Places an algorithmic order from an order body: its id (what a stop names), 0 with the
    // reason when it is refused. Each order also gets its own algorithm id ("uid"), distinct from
    // the id, which its child orders carry. It cuts its quantity into up to five slices, sent as
    // child orders of today at even steps of the time its market trades within its window (never
    // while the market is shut, nor before the order was posted). A slice deals when it is sent if
    // its limit allows the price (a market slice always does), and moves the positions; one its
    // limit keeps out rests until the price comes to it. Nothing deals after the window: when it
    // ends, the slices not yet sent never are, and those resting are cancelled. A Trigger order
    // waits, within its window, until the live price meets its condition and slices the rest of
    // its window from then.
    // Status "1" waits for the window (or the trigger), "2" runs, "3" is done (its window over, all
    // of it dealt), "4" terminated: by the user, or by the end of its window with some of it not
    // dealt ("执行时间结束") or its trigger not met ("未触发"); "5" terminated by the user with its
    // open child orders cancelled.
    qint64 placeAlgo(const QJsonObject& body, const QDateTime& now, QString* why);
    QJsonArray algoOrders(int algoType, const QDateTime& now);
    // stopType 1 terminates, 2 terminates and cancels its open orders; an order that has ended
    // stays as it ended. False for an unknown id.
    bool stopAlgo(qint64 id, int stopType);
    // Places the slices of the running algorithmic orders that are due by `now`.
    void advanceAlgos(const QDateTime& now);

private:
    // How the records write a moment (on the broker's clock).
    static inline const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The market's time: the live prices' clock, else the wall clock, on the broker's clock.
    QDateTime marketNow() const;
    // Moves the positions and the cash by a fill at `when`, and tells the deal sink.
    void applyFill(const QJsonObject& stock, int direction, qint64 quantity, double price, const QDateTime& when);
    // Whether a slice of `stock` stays within what the account may spend: a sell always does, a
    // buy when its value, its commission and the margin it adds do.
    bool canAfford(const QJsonObject& stock, int direction, double price, qint64 quantity) const;
    double& cash(const QString& currency);
    double cashOf(const QString& currency) const;
    void noteChanged(qint64 orderNo);
    // A deal record of a fill, under the next deal number.
    QJsonObject dealRecord(const QJsonObject& stock, int side, qint64 quantity, double price, double fee, double profit,
                           const QDateTime& when);
    QJsonObject orderRecord(const QJsonObject& stock, qint64 orderNo, int flag, double price, qint64 amount,
                            qint64 dealt, const QString& status, const QDateTime& when) const;

    const SeedQuotes::Universe& m_universe;
    const LivePrices* m_prices = nullptr;
    QJsonArray m_positions;
    QList<QJsonObject> m_orders;
    QList<qint64> m_orderAlgo;  // the algorithm id ("uid") of each order's algorithmic order, 0 for none
    QJsonArray m_pool;
    // A slice sent to the market, not yet dealt.
    struct Slice {
        qint64 orderNo = 0;
        QDateTime sent;      // when it was sent, a moment its market trades
        bool tried = false;  // its limit kept it out when it was first tried
    };
    struct AlgoRun {
        qint64 stockId = 0;
        int direction = 1;
        double price = 0;
        QDateTime created;
        QDateTime start;
        QDateTime end;
        qint64 total = 0;
        qint64 lot = 1;  // the stock's board lot: every slice but the last is whole lots of it
        int slices = 1;
        // When each slice is due: at even steps of the time the market trades within the window
        // (from the trigger on, for a Trigger order); none when it never trades within it.
        QList<QDateTime> sliceTimes;
        int placed = 0;
        qint64 placedQty = 0;
        qint64 filledQty = 0;
        QList<Slice> resting;     // the slices sent that have not dealt nor been cancelled
        bool stopped = false;
        int rivalLevel = 0;       // a market order's opposite level (1 or 2) that its slices fill at; 0 for a limit order
        QString trigger;          // a Trigger order's condition (">", ">=", "<", "<="), empty for none
        double triggerPrice = 0;
        bool triggered = false;
    };
    // The order list's status text of a status code.
    static QString statusText(const QString& status);
    // The current price of a stock: the live prices', else the universe's.
    double priceOf(const QJsonObject& stock) const;
    // The price of the opposite level `level` (1 or 2) of the book of the moment for a buy or a sell.
    double rivalPrice(const QJsonObject& stock, int direction, int level) const;
    void advanceAlgo(QJsonObject& row, AlgoRun& run, const QDateTime& now);
    // Sends the slices of `run` that are due by `now` and deals or cancels those whose moment has
    // come; `over` when the window is.
    void runSlices(const QJsonObject& row, AlgoRun& run, const QJsonObject& stock, const QDateTime& now, bool over);
    QList<QJsonObject> m_algos;
    QList<AlgoRun> m_algoRuns;  // beside m_algos, one per row
    qint64 m_nextAlgo = 501;
    qint64 m_nextAlgorithmId = 90001;
    qint64 m_nextOrder = 880001;
    int m_nextPosition = 0;
    bool m_seeding = false;  // the seeded orders' fills are in the seeded positions already
    CashBook m_cashBook;
    TotalsBook m_totalsBook;
    QHash<QString, double> m_ownCash{{QStringLiteral("HKD"), 1200000.0}, {QStringLiteral("CNH"), 86500.0}};
    std::function<void(const QJsonObject&)> m_dealSink;
    qint64 m_nextDeal = 2026100001;
    Changes m_changes;
    QDate m_day;  // the trading day the account's day figures belong to
};
