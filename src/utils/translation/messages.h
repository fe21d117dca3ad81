#pragma once

#include <QHash>
#include <QString>

using TranslationTable = QHash<QString, QString>;

// The translations of the program: one table per locale name, looked up by Translator.
class Messages final {
public:
    // "zh_CN" and "en_US" to their tables.
    QHash<QString, const TranslationTable*> keys() const;

    // Built at first use and kept for the whole run.
    static const TranslationTable& translationChinese();
    static const TranslationTable& translationEnglish();
};
