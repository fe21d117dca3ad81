#include "router/my_app.h"

#include <QApplication>
#include <QLabel>

#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/ob_overlay.h"

int MyApp::run(int argc, char* argv[])
{
    QApplication::setOrganizationName(QStringLiteral("Orbadesk"));
    QApplication::setApplicationName(QStringLiteral("Orbadesk"));
    QApplication app(argc, argv);

    QLabel window(QStringLiteral("Orbadesk"));
    window.setWindowTitle(QStringLiteral("Orbadesk"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(620, 420);
    OBOverlay overlay(&window);
    Overlay::install(&overlay);
    window.show();

    const int code = app.exec();
    Overlay::install(nullptr);
    SharedPrefs::sync();
    return code;
}
