#include <benchmark/benchmark.h>

#include <QApplication>

#include "common/app_services.h"

// The views' benchmarks: a QApplication on the offscreen platform unless another is asked for.
int main(int argc, char** argv)
{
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
