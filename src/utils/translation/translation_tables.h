#pragma once

#include <span>

// One entry of a translation table as written in the source: the key and the shown text, both UTF-8.
struct TranslationPair {
    const char* key;
    const char* text;
};

// The literal lists behind the two tables, in table order (the maps are built from them once).
// A text of the client's own (messages the server tables do not hold), in both languages.
struct ClientText {
    const char* key;
    const char* chinese;
    const char* english;
};

namespace TranslationTables {
// The client's own texts, added to both tables after their lists.
std::span<const ClientText> clientTexts();
std::span<const TranslationPair> chinesePairs();
std::span<const TranslationPair> englishPairs();
}  // namespace TranslationTables
