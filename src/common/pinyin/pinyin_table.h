#pragma once

#include <QtGlobal>

// The pinyin readings, turned at build time (tools/pinyin_table_gen) into constant tables that
// are used where they lie in the program image: nothing is parsed or copied at run time.
namespace PinyinTable {

// Chinese characters as the search keys know them; others are kept as they are.
constexpr bool isHan(char16_t u)
{
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
}

// Every Chinese character has a slot: U+3400..U+9FFF, then U+F900..U+FAFF.
constexpr int kSlots = (0x9FFF - 0x3400 + 1) + (0xFAFF - 0xF900 + 1);
constexpr int slotOf(char16_t u)
{
    return u <= 0x9FFF ? u - 0x3400 : (0x9FFF - 0x3400 + 1) + (u - 0xF900);
}

constexpr quint16 kNoReading = 0xFFFF;
constexpr int kLongestWord = 4;

// A syllable without tone marks, in lower case.
struct Syllable {
    char text[7];
    quint8 size;
};

// A word of two to four characters that starts with a given character. `key` holds the word's
// length in bits 48..63 and its other characters, 16 bits each, from bit 0 up; `readings` its
// syllables, one per character.
struct Word {
    quint64 key;
    quint16 readings[kLongestWord];
};

constexpr quint64 wordKey(const char16_t* word, int length)
{
    quint64 key = quint64(length) << 48;
    for (int i = 1; i < length; ++i)
        key |= quint64(word[i]) << (16 * (i - 1));
    return key;
}

extern const Syllable kSyllables[];
// The syllable of each slot's character read alone, or kNoReading.
extern const quint16 kCharReading[kSlots];
// The words starting with the character of slot s are kWords[kWordStart[s]] up to
// kWords[kWordStart[s + 1]], in increasing key order.
extern const quint32 kWordStart[kSlots + 1];
extern const Word kWords[];

}  // namespace PinyinTable
