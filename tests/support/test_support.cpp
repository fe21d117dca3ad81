/*
 * Gives tests their common ground: waiting on the event loop, resetting stored state, capturing
 * printed lines, and a fixture around an in-process server. Waiting goes through waitUntil(),
 * which runs the loop on the calling thread, so replies and callbacks land while a test waits. The
 * fixture clears local state, starts the server and only then points the HTTP client at it; on the
 * way out it lets running replies end before it stops the server. Several helpers change
 * process-wide objects, so what one test sets has to be taken back for the next.
 */
#include "support/test_support.h"

#include <algorithm>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <QRegularExpressionMatchIterator>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QThread>

#include "common/controller_registry.h"
#include "common/services_config.h"
#include "common/stock_universe.h"
#include "dev_accounts.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "services/api/api_call.h"
#include "services/api/stock_index_cache.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/common/run_settings.h"
#include "utils/database/db_manager.h"
#include "utils/database/file_helpers.h"
#include "utils/eventbus/event_bus.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/secret_store.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/translator.h"

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The clock is read only after done() has failed, so a condition that holds on entry
        // succeeds without running a single event.
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() called in a bare loop leaves DeferredDelete events waiting; without this
        // line, objects given to deleteLater() would stay alive during the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool earlierRequestsArrived(const DevServer& server)
{
    // Requests leave the client in the order they were sent; the devserver answers this one at
    // once, and the answer lands only after the server has read it.
    const int before = server.requestCount(QStringLiteral("dev/ok"));
    bool answered = false;
    QObject context;
    ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/ok"), false, {}, ApiCall::envelope,
                                [&answered](const BaseResponse&) { answered = true; },
                                [&answered](const BaseResponse&) { answered = true; });
    // The failure callback sets the flag too, so the flag alone would not show that the server
    // read the request. The count has to rise as well, say from 2 to 3.
    return waitUntil([&] { return answered && server.requestCount(QStringLiteral("dev/ok")) > before; });
}

void drainEvents()
{
    // A handled event may post another, so the queue is worked through in 20 rounds, each allowing
    // processEvents() about 5 ms.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

QJsonObject jsonObject(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonObject requestBody(const HttpRequest& request)
{
    // A body that is no JSON object reads as an empty one, so a test sees missing keys and not a
    // parse error.
    return QJsonDocument::fromJson(request.body).object();
}

QString isoDaysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(Qt::ISODate);
}

QString logFileText()
{
    QFile f(FileHelpers::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

RespStockIndex oneStockUniverse()
{
    RespStockIndex universe;
    universe.msg = QStringLiteral("success");
    universe.code = QStringLiteral("0");
    StockInfo stock;
    stock.id = 1;
    stock.name = QStringLiteral("腾讯控股");
    stock.code = QStringLiteral("00700");
    stock.innerCode = QStringLiteral("00700");
    stock.type = 1;
    stock.state = 1;
    universe.data = {StockIndexInfo{1, QStringLiteral("港股"), QStringLiteral("HK"), {stock}, {}, {}, {}}};
    return universe;
}

void resetLocalState()
{
    // A cache store of an earlier test must not settle in this one, nor print its line here: each
    // store ends in the cache's notice of how it settled, after its answer to the caller.
    if (const int unsettled = StockIndexCache::unsettledStores(); unsettled > 0) {
        // The temporary starts with no outcomes, so it waits for as many notices as there are open
        // stores: with two open, until the second. An EXPECT lets the rest of the reset run even
        // when this fails.
        EXPECT_TRUE(CacheSettlements().waitFor(unsettled).has_value())
            << "a universe store of an earlier test did not settle";
    }
    drainEvents();
    // The removals below are recursive, so they rely on the test main having pointed HOME and the
    // XDG variables at a temporary folder.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    SharedPrefs::sync();
    // The database file goes with the data folder; the next use opens a fresh one.
    DBManager::getInstance().closeForTest();
    QDir(config).removeRecursively();
    QDir(data).removeRecursively();
    QFile::remove(documents + QStringLiteral("/orba_log.txt"));
    // Comes after the folders are removed; a reload before that could find the values of the
    // earlier test again.
    SharedPrefs::reloadForTest();
    ServicesConfig::reset();
    StockUniverse::install(nullptr);
    // The languages as a process starts: the texts in Chinese until a screen picks one, and
    // Qt's default locale (which the requests' "lang" reads) the system's.
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    QLocale::setDefault(QLocale::system());
}

void useRestBase(const QString& base)
{
    HttpManager& http = HttpManager::getInstance();
    // The setter takes both bases at once, so the present quote base is read back and passed in
    // again.
    http.setBaseUrls(base, http.quoteBaseUrl());
}

ConsoleCapture::ConsoleCapture()
{
    // The sink holds this object's address, so the destructor has to clear it. No earlier sink is
    // remembered, so captures are not meant to be nested.
    Console::setSink([this](const QString& line) { m_lines.append(line); });
}

ConsoleCapture::~ConsoleCapture()
{
    Console::setSink(nullptr);
}

int ConsoleCapture::replies(const QString& path) const
{
    // Matches the heading row, the "- URL:" line and the address below it, across line breaks,
    // since all() joins the captured lines. The path is looked for anywhere in the address:
    // "dev/ok" would count "dev/ok2" too.
    static const QRegularExpression reply(QStringLiteral("=+ RESPONSE =+\n- URL:\n(\\S+)"));
    int n = 0;
    for (QRegularExpressionMatchIterator it = reply.globalMatch(all()); it.hasNext();)
        n += it.next().captured(1).contains(path) ? 1 : 0;
    return n;
}

CacheSettlements::CacheSettlements()
{
    StockIndexCache::onSettled(&m_context, [this](StockIndexCache::Settled outcome) { m_outcomes.append(outcome); });
}

std::optional<StockIndexCache::Settled> CacheSettlements::waitFor(qsizetype count)
{
    if (!waitUntil([&] { return m_outcomes.size() >= count; }))
        return std::nullopt;
    // Outcomes add up over the object's life, so after waitFor(1) the next store is waited for
    // with waitFor(2). With three recorded and a count of 2 the second is returned. The count must
    // be at least 1.
    return m_outcomes.at(count - 1);
}

namespace {
namespace test_support {
QFile* g_runLog = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void writeToRunLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_runLog) {
        g_runLog->write(message.toUtf8() + '\n');
        // Flushed after each message, because text() opens the file a second time and would miss
        // what is still buffered.
        g_runLog->flush();
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
}  // namespace test_support
}  // namespace

RunLogFile::RunLogFile()
{
    // Numbers the files run-log-1.txt, run-log-2.txt and so on within the process. The open file
    // and the previous handler sit in single globals, so only one object may live at a time.
    static int serial = 0;
    m_path = QDir::home().filePath(QStringLiteral("run-log-%1.txt").arg(++serial));
    test_support::g_runLog = new QFile(m_path);
    test_support::g_runLog->open(QIODevice::WriteOnly | QIODevice::Truncate);
    test_support::g_previousHandler = qInstallMessageHandler(test_support::writeToRunLog);
}

RunLogFile::~RunLogFile()
{
    // The handler is put back before the file is deleted, so no later message is written through a
    // dangling pointer.
    qInstallMessageHandler(test_support::g_previousHandler);
    test_support::g_previousHandler = nullptr;
    delete test_support::g_runLog;
    test_support::g_runLog = nullptr;
}

QString RunLogFile::text() const
{
    QFile f(m_path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void DevServerTest::SetUp()
{
    // Has to come first: it resets ServicesConfig, which would wipe the base addresses set below.
    resetLocalState();
    server = std::make_unique<DevServer>();
    ASSERT_TRUE(server->start());
    ServicesConfig::financeApiBaseUrl = server->restBaseUrl();
    ServicesConfig::quoteApiBaseUrl = server->quoteBaseUrl();
    ServicesConfig::handToTransports();
    // The HTTP client is shared by the whole process, so limits an earlier test changed are set
    // back here.
    HttpManager::getInstance().setConnectTimeout(HttpManager::kDefaultConnectTimeoutMs);
    HttpManager::getInstance().setRequestDeadline(HttpManager::kDefaultDeadlineMs);
    HttpManager::getInstance().setMaxReplyBytes(HttpManager::kDefaultMaxReplyBytes);
    Overlay::install(&overlay);
    Navigator::install(&navigator);
}

void DevServerTest::useServerAsBootstrap()
{
    // Starts from a copy of the current settings, so whatever else a test has set is kept.
    RunSettings run = RunSettings::current();
    run.bootstrapHost = QStringLiteral("127.0.0.1");
    run.bootstrapPort = server->ports().rest;
    RunSettings::install(run);
    PrefKeys::homeEnvironment.set(1);
}

void DevServerTest::signInDemo()
{
    PrefKeys::token.set(DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId));
    PrefKeys::userId.set(DevAccounts::kDemoUserId);
}

void DevServerTest::runMarketFromAWeekdayAfternoon()
{
    server->livePrices().runFrom(SeedQuotes::brokerTime(QDate(2026, 12, 16), QTime(14, 10)));
}

void DevServerTest::TearDown()
{
    RunSettings::install(RunSettings());
    drainEvents();
    // Requests a test left on their way (a screen's loads, snapshots, chart queries) end against
    // this test's server: once it has stopped they would fail, and a failure's toast would reach
    // the next test of the process.
    waitUntil([] {
        // No replies at all count as done, since none_of holds for an empty list. After five
        // seconds the teardown goes on whatever is still running.
        const QList<QNetworkReply*> replies = HttpManager::getInstance().findChildren<QNetworkReply*>();
        return std::none_of(replies.begin(), replies.end(), [](const QNetworkReply* r) { return r->isRunning(); });
    }, 5000);
    drainEvents();
    ControllerRegistry::instance().clear();
    // The overlay and navigator are members of this fixture, so the installed pointers must go
    // before the fixture does.
    Overlay::install(nullptr);
    Navigator::install(nullptr);
    server.reset();
    drainEvents();
}
