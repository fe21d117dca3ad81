/*
 * Answers interface texts by key from a current and a fallback locale held as file-wide state,
 * both starting at zh_CN. Setting a locale normalises its codes, stores them and passes the choice
 * on to QLocale's default and to Qt's own translations. A lookup then goes from the exact table
 * through the language's table to the fallback's and ends with the key itself. The table indexes
 * are built once, on first use, so switching locale only changes which table is consulted.
 */
#include "utils/translation/translator.h"

#include <optional>

#include "utils/translation/messages.h"
#include "utils/translation/qt_translations.h"

namespace {
namespace translator {

struct LocaleCodes {
    QString language;
    QString country;
    QString name() const { return language + QLatin1Char('_') + country; }
};

// Empty means no current locale; tr then returns the key without trying the fallback either.
std::optional<LocaleCodes> g_current = LocaleCodes{QStringLiteral("zh"), QStringLiteral("CN")};
std::optional<LocaleCodes> g_fallback = LocaleCodes{QStringLiteral("zh"), QStringLiteral("CN")};

QString canonicalLanguage(const QString& code)
{
    static const QHash<QString, QString> withdrawn{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    // A code outside the list comes back unchanged. The match is case-sensitive: "iw" becomes
    // "he", "IW" stays "IW".
    return withdrawn.value(code, code);
}

QString canonicalCountry(const QString& code)
{
    static const QHash<QString, QString> withdrawn{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return withdrawn.value(code, code);
}

LocaleCodes makeCodes(const QString& language, const QString& country)
{
    return LocaleCodes{canonicalLanguage(language), canonicalCountry(country)};
}

const QHash<QString, const TranslationTable*>& translations()
{
    // The hash holds pointers, not tables, so the tables behind them must stay alive for as long
    // as texts are looked up.
    static const QHash<QString, const TranslationTable*> tables = Messages().keys();
    return tables;
}

// The first table (by name) of each language code, for the same-language step.
const QHash<QString, const TranslationTable*>& tablesByLanguage()
{
    static const QHash<QString, const TranslationTable*> byLanguage = [] {
        QHash<QString, const TranslationTable*> result;
        QStringList names = translations().keys();
        // QHash has no fixed order; sorting makes the pick repeatable. With both zh_CN and zh_TW
        // present, zh_CN would stand for "zh".
        names.sort();
        for (const QString& name : names) {
            const QString language = name.section(QLatin1Char('_'), 0, 0);
            if (!result.contains(language))
                result.insert(language, translations().value(name));
        }
        return result;
    }();
    return byLanguage;
}

const QString* lookupIn(const TranslationTable* table, const QString& key)
{
    // A locale without a table arrives here as null and counts as a miss, like an absent key.
    // Because a hit is a pointer, an empty text still counts as found.
    if (!table)
        return nullptr;
    const auto it = table->constFind(key);
    return it == table->constEnd() ? nullptr : &it.value();
}

// The locale whose texts the interface shows: the current one, else one of its language, else the
// fallback.
QString shownLocaleName()
{
    // g_current must hold a value here; setLocale assigns it just before calling.
    if (translations().contains(g_current->name()) || tablesByLanguage().contains(g_current->language))
        return g_current->name();
    return g_fallback ? g_fallback->name() : g_current->name();
}

}  // namespace translator
}  // namespace

void Translator::setLocale(const QString& languageCode, const QString& countryCode)
{
    translator::g_current = translator::makeCodes(languageCode, countryCode);
    // The request's "lang" parameter follows the same locale, Qt's own texts the language shown.
    QLocale::setDefault(QLocale(translator::g_current->name()));
    QtTranslations::follow(translator::shownLocaleName());
}

void Translator::setLocale(const QLocale& locale)
{
    const QString name = locale.name();
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    // "en_US" is cut at 2 into "en" and "US"; a name without an underscore, such as "C", gives an
    // empty country.
    setLocale(cut < 0 ? name : name.left(cut), cut < 0 ? QString() : name.mid(cut + 1));
}

void Translator::clearLocale()
{
    translator::g_current.reset();
}

void Translator::setFallbackLocale(const QString& languageCode, const QString& countryCode)
{
    translator::g_fallback = translator::makeCodes(languageCode, countryCode);
}

QString Translator::localeName()
{
    return translator::g_current ? translator::g_current->name() : QString();
}

bool Translator::isChinese()
{
    return localeName() == QLatin1String("zh_CN");
}

QString Translator::tr(const QString& key)
{
    if (!translator::g_current)
        return key;
    const auto& tables = translator::translations();
    // Each step is decided per key, so a key absent from the exact table can still be found in the
    // next one.
    if (const QString* text = translator::lookupIn(tables.value(translator::g_current->name()), key))
        return *text;
    if (const QString* text = translator::lookupIn(translator::tablesByLanguage().value(translator::g_current->language), key))
        return *text;
    if (translator::g_fallback) {
        if (const QString* text = translator::lookupIn(tables.value(translator::g_fallback->name()), key))
            return *text;
    }
    return key;
}

QString Translator::trArgs(const QString& key, const QStringList& args)
{
    QString text = tr(key);
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        // Surplus arguments are dropped; with too few, the remaining "%s" stays. "%s/%s" with "1"
        // and "2" becomes "1/%s", then "1/2".
        if (at < 0)
            break;
        text.replace(at, 2, arg);
    }
    return text;
}
