#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "common/app_services.h"

int main(int argc, char** argv)
{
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
