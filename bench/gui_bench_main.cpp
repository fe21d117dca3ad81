#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "bench_cores.h"
#include "common/app_services.h"

// The views' benchmarks: a QApplication on the offscreen platform unless another is asked for,
// with a home of its own so that the run's preferences, database and caches never touch the user's.
int main(int argc, char** argv)
{
    // Before any thread is started: the window's threads and each pair's sides share these cores.
    BenchCores::pin();
    benchmark::AddCustomContext("cores", BenchCores::describe());
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orbadesk-bench-XXXXXX"));
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("ORBADESK_SECRET_STORE", "file");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orbadesk"));
    QCoreApplication::setApplicationName(QStringLiteral("Orbadesk"));
    AppServices services;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
