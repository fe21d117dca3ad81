/*
 * Builds one hash of key to text per language, from that language's pairs and the client's own
 * texts. The tables are function-local statics, so the pointers that keys() hands out stay valid
 * for the run.
 */
#include "utils/translation/messages.h"

#include "utils/translation/translation_tables.h"

namespace {
namespace messages {

TranslationTable buildTable(std::span<const TranslationPair> pairs, bool english)
{
    TranslationTable table;
    table.reserve(static_cast<qsizetype>(pairs.size() + TranslationTables::clientTexts().size()));
    for (const TranslationPair& pair : pairs)
        table.insert(QString::fromUtf8(pair.key), QString::fromUtf8(pair.text));
    // Goes after the pairs because insert() replaces: a key found in both ends up with the
    // client's text.
    for (const ClientText& text : TranslationTables::clientTexts())
        table.insert(QString::fromUtf8(text.key), QString::fromUtf8(english ? text.english : text.chinese));
    return table;
}

}  // namespace messages
}  // namespace

QHash<QString, const TranslationTable*> Messages::keys() const
{
    // Taking both addresses builds both tables, even if the caller wants one language.
    return {
        {QStringLiteral("zh_CN"), &translationChinese()},
        {QStringLiteral("en_US"), &translationEnglish()},
    };
}

const TranslationTable& Messages::translationChinese()
{
    static const TranslationTable table = messages::buildTable(TranslationTables::chinesePairs(), false);
    return table;
}

const TranslationTable& Messages::translationEnglish()
{
    static const TranslationTable table = messages::buildTable(TranslationTables::englishPairs(), true);
    return table;
}
