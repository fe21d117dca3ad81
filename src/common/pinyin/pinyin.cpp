#include "common/pinyin/pinyin.h"

#include <algorithm>

#include <QVarLengthArray>

#include "common/pinyin/pinyin_table.h"

namespace {
namespace pinyin {

using Buffer = QVarLengthArray<char16_t, 128>;

// The word of `length` characters at `text` that starts a run of Chinese characters, or nullptr.
const PinyinTable::Word* findWord(const char16_t* text, int length)
{
    const int slot = PinyinTable::slotOf(text[0]);
    const PinyinTable::Word* begin = PinyinTable::kWords + PinyinTable::kWordStart[slot];
    const PinyinTable::Word* end = PinyinTable::kWords + PinyinTable::kWordStart[slot + 1];
    if (begin == end)
        return nullptr;
    const quint64 key = PinyinTable::wordKey(text, length);
    const PinyinTable::Word* it = std::lower_bound(begin, end, key, [](const PinyinTable::Word& w, quint64 k) { return w.key < k; });
    return it != end && it->key == key ? it : nullptr;
}

void appendSyllable(quint16 index, Buffer* initials, Buffer* full)
{
    const PinyinTable::Syllable& s = PinyinTable::kSyllables[index];
    initials->append(char16_t(s.text[0]));
    for (int i = 0; i < s.size; ++i)
        full->append(char16_t(s.text[i]));
}

// The initials and the full pinyin of `text`, character by character: runs of Chinese characters
// are read longest word first, a character alone by its own reading (a blank when it has none),
// and any other character is kept as it is.
void spell(const QString& text, Buffer* initials, Buffer* full)
{
    const auto* u = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!PinyinTable::isHan(u[i])) {
            initials->append(u[i]);
            full->append(u[i]);
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (run < PinyinTable::kLongestWord && i + run < n && PinyinTable::isHan(u[i + run]))
            ++run;
        const PinyinTable::Word* word = nullptr;
        int length = static_cast<int>(run);
        for (; length >= 2 && !word; --length)
            word = findWord(u + i, length);
        if (word) {
            ++length;  // the loop counted down once more after the match
            for (int k = 0; k < length; ++k)
                appendSyllable(word->readings[k], initials, full);
            i += length;
            continue;
        }
        const quint16 reading = PinyinTable::kCharReading[PinyinTable::slotOf(u[i])];
        if (reading == PinyinTable::kNoReading) {
            initials->append(u' ');
            full->append(u' ');
        } else {
            appendSyllable(reading, initials, full);
        }
        ++i;
    }
}

QString toString(const Buffer& a, const Buffer* b = nullptr)
{
    QString out(a.size() + (b ? b->size() : 0), Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    p = std::copy(a.cbegin(), a.cend(), p);
    if (b)
        std::copy(b->cbegin(), b->cend(), p);
    return out;
}

}  // namespace pinyin
}  // namespace

namespace Pinyin {

QString shortPinyin(const QString& text)
{
    pinyin::Buffer initials;
    pinyin::Buffer full;
    pinyin::spell(text, &initials, &full);
    return pinyin::toString(initials);
}

QString fullPinyin(const QString& text)
{
    pinyin::Buffer initials;
    pinyin::Buffer full;
    pinyin::spell(text, &initials, &full);
    return pinyin::toString(full);
}

QString searchKey(const QString& name)
{
    pinyin::Buffer initials;
    pinyin::Buffer full;
    pinyin::spell(name, &initials, &full);
    return pinyin::toString(initials, &full);
}

}  // namespace Pinyin
