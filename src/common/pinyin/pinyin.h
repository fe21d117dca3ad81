#pragma once

#include <QString>

// Pinyin of Chinese names for the stock search: words of several characters are read as words
// (银行 is "yinhang"), other characters one by one.
namespace Pinyin {
// The first letter of each Chinese character's reading; other characters unchanged.
QString shortPinyin(const QString& text);
// The readings without tone marks or separators; other characters unchanged; a Chinese
// character without a known reading becomes one blank.
QString fullPinyin(const QString& text);
// The search key of a name: short pinyin followed by full pinyin.
QString searchKey(const QString& name);
}  // namespace Pinyin
