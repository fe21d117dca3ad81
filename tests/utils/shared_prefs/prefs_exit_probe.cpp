// A small program that ends the way the client ends, for the preference test to read back what
// reached the disk. Arguments: the preference file, the database file, and how to end:
//   close     the last window closes (the close button), then the program returns from main;
//   quit      the platform's quit (the updater's exit), then the process ends at once;
//   teardown  no event loop runs: the services are torn down right after the write.
// In every mode "isRunning" is written false just before the end starts.
#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include "common/app_services.h"
#include "utils/common/platform.h"
#include "utils/shared_prefs/pref_keys.h"

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString mode = args.at(3);
    auto services = std::make_unique<AppServices>(AppServices::Paths{args.at(1), args.at(2)});

    if (mode == QStringLiteral("teardown")) {
        PrefKeys::isRunning.set(false);
        services.reset();
        return 0;
    }

    QWindow window;
    window.show();
    QTimer::singleShot(0, &window, [&window, mode] {
        PrefKeys::isRunning.set(false);
        if (mode == QStringLiteral("close"))
            window.close();
        else
            Platform::current().quit(0);
    });
    const int code = app.exec();
    // Nothing after the event loop may be needed for the write: the quit path ends here at once.
    if (mode == QStringLiteral("quit"))
        std::_Exit(code);
    services.reset();
    return code;
}
