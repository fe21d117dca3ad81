// Build tool: turns the plain-text pinyin dictionary (word, syllables, weight per line) into the
// compact table the program embeds: one reading per character and per word, the most used one.
//   pinyin_table_gen DICT.yaml OUT.txt
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTextStream>

// Reads the dictionary line by line, keeps the heaviest reading of each word in a hash, and writes
// tab-separated word and reading lines in the order words first appeared.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pinyin_table_gen DICT.yaml OUT.txt\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "pinyin_table_gen: cannot read %s\n", argv[1]);
        return 1;
    }
    struct Best {
        QString reading;
        qint64 weight = -1;
    };
    QHash<QString, Best> best;
    // Keeps first-seen order, because QHash iterates in no defined order and the output would
    // otherwise vary.
    QStringList order;
    bool inBody = false;
    QTextStream text(&in);
    while (!text.atEnd()) {
        const QString line = text.readLine();
        if (!inBody) {
            // Header lines are dropped up to a line that is exactly "..."; without one, no entry
            // is read.
            inBody = line == QLatin1String("...");
            continue;
        }
        const QStringList cols = line.split(QLatin1Char('\t'));
        // size() counts UTF-16 units, so a character outside the basic plane uses two of the four.
        if (cols.size() < 2 || cols[0].isEmpty() || cols[0].startsWith(QLatin1Char('#')) || cols[0].size() > 4)
            continue;
        // A missing or non-numeric weight becomes 0.
        const qint64 weight = cols.size() > 2 ? cols[2].toLongLong() : 0;
        auto it = best.find(cols[0]);
        if (it == best.end()) {
            best.insert(cols[0], {cols[1].trimmed(), weight});
            order.append(cols[0]);
        } else if (weight > it->weight) {
            *it = {cols[1].trimmed(), weight};
        }
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "pinyin_table_gen: cannot write %s\n", argv[2]);
        return 1;
    }
    QByteArray data;
    for (const QString& word : order)
        data += (word + QLatin1Char('\t') + best.value(word).reading + QLatin1Char('\n')).toUtf8();
    out.write(data);
    // The table is already written here; 1000 words still return 1, 1001 return 0.
    return best.size() > 1000 ? 0 : 1;
}
