// The main of every core test binary: an isolated home folder (preferences, documents, caches and
// the token file land in a temporary folder, never in the developer's own), the file token store,
// and a Qt application for the event loop (a QApplication where the test program links the widgets).
#include <cstdlib>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "common/app_services.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orbadesk-test-XXXXXX"));
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    if (!qEnvironmentVariableIsSet("ORBADESK_SECRET_STORE"))
        qputenv("ORBADESK_SECRET_STORE", "file");
    // The machine's locale is pinned: a profile without a language choice follows the system's,
    // and the texts the tests expect must not change with the developer's machine.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QT_WIDGETS_LIB
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Orbadesk"));
    QCoreApplication::setApplicationName(QStringLiteral("Orbadesk"));
    // The same services as the program's, for the whole run; fixtures reset their state per test.
    AppServices services;
    return RUN_ALL_TESTS();
}
