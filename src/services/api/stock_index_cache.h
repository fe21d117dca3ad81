#pragma once

#include <functional>
#include <optional>

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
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
    // the outcome, and with the universe itself when `handBack` is set. A success then replaces
    // the cache, in the form of RespStockIndex::toText; "写入成功" is printed once it is in place
    // and the free pages of the start have been handed back.
    // `madeFrom` is Loaded::madeFrom of the cached copy that serves this run (empty when none
    // does). A reply with that digest, while the digest file still names it, is the one the cache
    // was made from and so a success: it is neither read nor written again, and "写入成功" is
    // printed all the same, the cache holding it.
    static void store(const QByteArray& reply, bool handBack, const QByteArray& madeFrom,
                      std::function<void(Stored&&)> done);
    // Waits until every read and write asked for so far has finished.
    static void waitForDone();

private:
    explicit StockIndexCache(QObject* parent);
    ~StockIndexCache() override;
    static StockIndexCache& instance();
    // Runs `answer` on the UI thread (from the cache's thread).
    void post(std::function<void()> answer);
    // From the UI thread, once the call that handed the reply over has returned: the free pages of
    // the start go back on the cache's thread, then `lines` are printed, so the start is over once
    // they show.
    void releaseThenPrint(QStringList lines);

    QThreadPool m_thread;
};
