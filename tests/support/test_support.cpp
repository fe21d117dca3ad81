#include "support/test_support.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include "common/controller_registry.h"
#include "common/navigator.h"
#include "common/overlay.h"
#include "common/services_config.h"
#include "common/stock_universe.h"
#include "services/api/stock_index_cache.h"
#include "utils/common/console.h"
#include "utils/database/file_helpers.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/secret_store.h"
#include "utils/shared_prefs/shared_prefs.h"

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void drainEvents()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

QString logFileText()
{
    QFile f(FileHelpers::logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void resetLocalState()
{
    // A cache write of an earlier test must not land in this one, nor its log line.
    StockIndexCache::waitForDone();
    drainEvents();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    SharedPrefs::sync();
    // The database file goes with the data folder; the next use opens a fresh one.
    DBManager::getInstance().closeForTest();
    QDir(config).removeRecursively();
    QDir(data).removeRecursively();
    QFile::remove(documents + QStringLiteral("/orba_log.txt"));
    SharedPrefs::reloadForTest();
    ServicesConfig::reset();
    StockUniverse::install(nullptr);
}

ConsoleCapture::ConsoleCapture()
{
    Console::setSink([this](const QString& line) { m_lines.append(line); });
}

ConsoleCapture::~ConsoleCapture()
{
    Console::setSink(nullptr);
}

void DevServerTest::SetUp()
{
    resetLocalState();
    server = std::make_unique<DevServer>();
    ASSERT_TRUE(server->start());
    ServicesConfig::financeApiBaseUrl = server->restBaseUrl();
    ServicesConfig::quoteApiBaseUrl = server->quoteBaseUrl();
    HttpManager::getInstance().setConnectTimeout(15000);
    Overlay::install(&overlay);
    Navigator::install(&navigator);
}

void DevServerTest::TearDown()
{
    drainEvents();
    ControllerRegistry::instance().clear();
    Overlay::install(nullptr);
    Navigator::install(nullptr);
    server.reset();
    drainEvents();
}
