#pragma once

#include <functional>
#include <optional>

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include "services/bean/resp_stock_index.h"
#include "utils/http/base_response.h"

// The cache file of the stock universe and the server's universe reply, read and written on a
// thread of its own, so that the UI thread neither waits for the disk nor decodes, reads or
// encodes the universe (about 250 bytes of text an instrument). One thread keeps the reads and
// writes in the order they were asked for. Answers come back on the UI thread.
class StockIndexCache final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockIndexCache)
public:
    // What became of the cache file after a store: the last thing a store does.
    enum class Settled {
        Written,     // the reply's universe replaced the cache
        Unchanged,   // the reply is the one the cache was made from; nothing was written
        NotWritten,  // the reply's universe could not be written; the cache is as it was
        Kept,        // the reply is no readable success; the cache is as it was
    };
    struct Loaded {
        bool found = false;                      // the file holds a text
        std::optional<RespStockIndex> universe;  // that text read as the universe
        QString error;                           // why it could not be read
        // The digest of the server's reply that the digest file beside the cache names, when the
        // text read as the universe; empty otherwise. store() trusts it only once the cache's
        // text is found to be the one that file was written for.
        QByteArray madeFrom;
    };
    struct Stored {
        enum class Outcome {
            Unreadable,  // the reply does not read as the universe; `error` says why
            Failed,      // the reply reads but its code is no success; the cache is kept
            Success,     // the reply is a success; the cache is being replaced with it
            Unchanged,   // the reply is the very text the served cache was made from; not read
        };
        Outcome outcome = Outcome::Unreadable;
        QString error;
        BaseResponse envelope;                   // the reply's code and msg, when it reads
        std::optional<RespStockIndex> universe;  // a success, when it was asked for
    };

    // Reads the cache once the events queued so far have run (requests posted just before go out
    // first). `done` is dropped when `context` (if one is given) has gone by then.
    static void load(QObject* context, std::function<void(Loaded&&)> done);
    // Reads `reply` (the server's universe, its JSON text) as the universe and answers `done` with
    // the outcome, and with the universe itself when `handBack` is set, as soon as it is read. A
    // success then replaces the cache with the reply's own bytes ("写入成功" is printed once it is
    // in place).
    // `madeFrom` is Loaded::madeFrom of the cached copy that serves this run (empty when none
    // does). A reply with that digest, while the digest file still names it, is the one the cache
    // was made from and so a success: it is neither read nor written again ("cache unchanged").
    // After `done`, every store ends in one `settled` of the cache (onSettled).
    static void store(const QByteArray& reply, bool handBack, const QByteArray& madeFrom,
                      std::function<void(Stored&&)> done);
    // Calls `done`, on the UI thread, each time a store has settled the cache file, while
    // `context` lives.
    static void onSettled(QObject* context, std::function<void(Settled)> done);
    // How many stores asked for have not settled yet: each of them still ends in one `settled`.
    static int unsettledStores();
    // Waits until every read and write asked for so far has finished.
    static void waitForDone();

private:
    explicit StockIndexCache(QObject* parent);
    ~StockIndexCache() override;
    static StockIndexCache& instance();
    // Runs `answer` on the UI thread (from the cache's thread).
    void post(std::function<void()> answer);
    // On the UI thread: prints what became of the cache and tells the listeners.
    void announce(Settled outcome);

Q_SIGNALS:
    void settled(StockIndexCache::Settled outcome);

private:
    QThreadPool m_thread;
    // Counted on the UI thread: up in store(), down as a store announces how it settled.
    int m_unsettled = 0;
};
