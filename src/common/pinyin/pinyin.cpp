#include "common/pinyin/pinyin.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace {

struct Table {
    QHash<QString, QStringList> readings;  // word or character -> syllables
    int longestWord = 1;
};

const Table& table()
{
    static const Table t = [] {
        Table built;
        QFile file(QStringLiteral(":/pinyin/pinyin_table.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return built;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype tab = line.indexOf(u'\t');
            if (tab <= 0)
                continue;
            const QString word = line.left(tab).toString();
            built.readings.insert(word, line.mid(tab + 1).toString().split(u' ', Qt::SkipEmptyParts));
            built.longestWord = std::max(built.longestWord, static_cast<int>(word.size()));
        }
        return built;
    }();
    return t;
}

bool isHan(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
}

// One reading per character of `text`: a syllable for a Chinese character (empty when unknown),
// a null string for any other character. Runs of Chinese characters are matched longest word first.
QList<QString> syllables(const QString& text)
{
    const Table& t = table();
    QList<QString> out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isHan(text[i])) {
            out.append(QString());
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < text.size() && isHan(text[i + run]))
            ++run;
        bool matched = false;
        for (qsizetype len = std::min<qsizetype>(run, t.longestWord); len >= 2 && !matched; --len) {
            const auto it = t.readings.constFind(text.mid(i, len));
            if (it != t.readings.constEnd() && it->size() == len) {
                for (const QString& s : *it)
                    out.append(s);
                i += len;
                matched = true;
            }
        }
        if (matched)
            continue;
        const auto it = t.readings.constFind(text.mid(i, 1));
        out.append(it != t.readings.constEnd() && !it->isEmpty() ? it->first() : QStringLiteral(""));
        ++i;
    }
    return out;
}

void spell(const QString& text, QString* initials, QString* full)
{
    const QList<QString> s = syllables(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (s[i].isNull()) {
            initials->append(text[i]);
            full->append(text[i]);
        } else if (s[i].isEmpty()) {
            initials->append(QLatin1Char(' '));
            full->append(QLatin1Char(' '));
        } else {
            initials->append(s[i].at(0).toLower());
            full->append(s[i].toLower());
        }
    }
}

}  // namespace

namespace Pinyin {

QString shortPinyin(const QString& text)
{
    QString initials;
    QString full;
    spell(text, &initials, &full);
    return initials;
}

QString fullPinyin(const QString& text)
{
    QString initials;
    QString full;
    spell(text, &initials, &full);
    return full;
}

QString searchKey(const QString& name)
{
    QString initials;
    QString full;
    spell(name, &initials, &full);
    return initials + full;
}

}  // namespace Pinyin
