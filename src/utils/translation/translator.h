#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Text lookup by key in the table of the current locale, then the table of the same language,
// then the table of the fallback locale (zh_CN), else the key itself. Until a locale is set the
// current locale is zh_CN; the application sets the device's locale at start and the stored
// language later.
class Translator final {
public:
    // Language and country codes as in "en" and "US"; withdrawn ISO codes are replaced first.
    static void setLocale(const QString& languageCode, const QString& countryCode);
    static void setLocale(const QLocale& locale);
    // No current locale: every lookup answers its key.
    static void clearLocale();
    static void setFallbackLocale(const QString& languageCode, const QString& countryCode);
    // "en_US", or empty when there is no current locale.
    static QString localeName();
    // Whether the interface speaks Simplified Chinese (the current locale is zh_CN): the layouts
    // made for the Chinese texts ask this, any other language gets the wider English ones.
    static bool isChinese();

    static QString tr(const QString& key);
    // Each argument in turn replaces the first "%s" of the text as it stands at that moment.
    static QString trArgs(const QString& key, const QStringList& args);
};
