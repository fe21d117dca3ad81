#pragma once

#include <span>

// One entry of a translation table as written in the source: the key and the shown text, both UTF-8.
struct TranslationPair {
    const char* key;
    const char* text;
};

// The literal lists behind the two tables, in table order (the maps are built from them once).
namespace TranslationTables {
std::span<const TranslationPair> chinesePairs();
std::span<const TranslationPair> englishPairs();
}  // namespace TranslationTables
