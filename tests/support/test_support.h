#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "dev_server.h"
#include "services/api/stock_index_cache.h"
#include "support/recording_navigator.h"
#include "support/recording_overlay.h"

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held. The
// default limit is one a busy two-core machine meets (in the sanitizer build too); a wait that
// expects nothing to happen names its own, short one.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
// Runs the event loop until nothing queued is left (deferred bus deliveries, zero timers).
void drainEvents();
// Sends a request through the program's HTTP client after every one it has sent so far and waits
// for its answer: by then `server` has read the earlier ones too, so its record counts what the
// program asked, with no time left open for a stray request. False when no answer came.
bool earlierRequestsArrived(const DevServer& server);

// The object of a JSON text (empty when the text holds none).
QJsonObject jsonObject(const char* json);
// The JSON body of a request that reached the devserver.
QJsonObject requestBody(const HttpRequest& request);
// The date `days` before today, as the record queries write it ("2026-12-01").
QString isoDaysAgo(int days);

// The whole text of this run's log file (empty when there is none).
QString logFileText();

// A universe of one Hong Kong stock (00700, 腾讯控股), as the server's reply or the cache holds it.
RespStockIndex oneStockUniverse();

// Forgets every preference, the token, the files and the stock universe of earlier tests, as on
// a new machine.
void resetLocalState();

// Points the HTTP client's REST base at `base`; the quote base stays.
void useRestBase(const QString& base);

// Captures the console lines printed while it lives.
class ConsoleCapture final {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    const QStringList& lines() const { return m_lines; }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }
    // How many replies to a request whose address holds `path` the HTTP client logged: a reply
    // the program drops unread is logged as it comes in.
    int replies(const QString& path) const;

private:
    QStringList m_lines;
};

// What the universe cache made of the fresh replies stored while it lives, as the cache itself
// announces it once a store has settled the file.
class CacheSettlements final {
public:
    CacheSettlements();
    const QList<StockIndexCache::Settled>& outcomes() const { return m_outcomes; }
    // Waits until `count` stores have settled; the last outcome, or nothing when they did not.
    std::optional<StockIndexCache::Settled> waitFor(qsizetype count = 1);

private:
    QObject m_context;
    QList<StockIndexCache::Settled> m_outcomes;
};

// Everything Qt prints while it lives (the request log and every other console line) is also
// written to a file, as a run's console would be; tests read that file back.
class RunLogFile final {
public:
    RunLogFile();
    ~RunLogFile();
    QString path() const { return m_path; }
    QString text() const;

private:
    QString m_path;
};

// A test with the devserver started in-process on free ports, the REST and quote bases pointing
// at it, recording overlay and navigator installed and a clean local state.
class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the devserver the bootstrap server of the test environment, so the start-up obtains
    // its service list there; the run's settings go back to their defaults in TearDown.
    void useServerAsBootstrap();

    // Gives the demo user a live session and stores it as the login window would ("token",
    // "userId"), for tests of the routes that answer only a signed-in user.
    void signInDemo();

    // Runs the devserver's market on from a Wednesday afternoon, when every market has traded that
    // day, so the seed's orders of today hold every state (before a day's first session none of
    // them has dealt). Called before the seed is first read.
    void runMarketFromAWeekdayAfternoon();

    std::unique_ptr<DevServer> server;
    RecordingOverlay overlay;
    RecordingNavigator navigator;
};
