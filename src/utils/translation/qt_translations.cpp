/*
 * Swaps the application's qtbase translator when the locale changes, remembering the one in place
 * and its locale between calls.
 */
#include "utils/translation/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace QtTranslations {

void follow(const QString& localeName)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Owned by the application, so it goes with it.
    static QPointer<QTranslator> current;
    static QString currentName;
    // The name alone is not enough: after a failed load the pointer is null, so the same locale is
    // tried again.
    if (current && currentName == localeName)
        return;
    // Happens before the load, so a failed load leaves Qt's built-in source texts, not the
    // previous language.
    delete current;  // takes itself out of the application's list
    currentName = localeName;
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("Qt's own texts stay untranslated: no qtbase translation for %s in %s", qPrintable(localeName),
                 qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    current = translator;
}

}  // namespace QtTranslations
