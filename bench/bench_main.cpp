#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench_cores.h"
#include "common/app_services.h"

int main(int argc, char** argv)
{
    // Before any thread or process is started: each pair's two sides share these cores.
    BenchCores::pin();
    benchmark::AddCustomContext("cores", BenchCores::describe());
    // The chart benches paint text into images, which needs the GUI application (offscreen).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orbadesk"));
    QCoreApplication::setApplicationName(QStringLiteral("Orbadesk"));
    AppServices services;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
