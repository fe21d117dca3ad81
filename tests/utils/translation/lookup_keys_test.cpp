// Every text the program looks up by a key written in its sources is in both tables: a key spelt
// differently from the tables' (交易账号登录 for 交易账户登录) would show its Chinese key in English.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "utils/translation/messages.h"

namespace {
namespace lookup_keys_test {

struct Lookup {
    QString key;
    QString where;  // file:line
};

// The first argument of the call whose "(" is at `open`: up to its top-level "," or ")".
QString firstArgument(const QString& text, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                quoted = false;
            continue;
        }
        if (c == u'"')
            quoted = true;
        else if (c == u'(')
            ++depth;
        else if (c == u')' && depth-- == 0)
            return text.mid(open + 1, i - open - 1);
        else if (c == u',' && depth == 0)
            return text.mid(open + 1, i - open - 1);
    }
    return {};
}

// Whether a literal that follows `before` in a lookup's argument is the key itself: the whole
// argument, a branch of a choice, or wrapped as a string; not the argument of another call
// (cell->property("titleKey")).
bool isKey(const QString& before)
{
    static const QRegularExpression wrapped(
        QStringLiteral(R"((?:^|[^\w])(?:QStringLiteral|QString::fromUtf8|QLatin1String|QString)\s*\(\s*$)"));
    static const QRegularExpression open(QStringLiteral(R"((?:[?:]|(?:^|[^\w])u)\s*$)"));
    return before.trimmed().isEmpty() || before.contains(wrapped) || before.contains(open);
}

// The literal keys of every lookup in one source file: Translator::tr and trArgs, and the file's
// own one-line helpers that hand their argument to Translator::tr (textOf("..."), trText("...")).
QList<Lookup> lookupsIn(const QString& path, const QString& text)
{
    QStringList callers = {QStringLiteral("Translator::tr"), QStringLiteral("Translator::trArgs")};
    static const QRegularExpression helper(QStringLiteral(
        R"(QString\s+(\w+)\s*\(\s*(?:const\s+char\s*\*|const\s+QString\s*&)\s*\w+\s*\)\s*\{\s*return\s+Translator::tr\()"));
    for (auto it = helper.globalMatch(text); it.hasNext();)
        callers.append(it.next().captured(1));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QList<Lookup> found;
    for (const QString& caller : std::as_const(callers)) {
        const QRegularExpression call(QStringLiteral(R"((?<![\w:]))") + QRegularExpression::escape(caller)
                                      + QStringLiteral(R"(\s*\()"));
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString argument = firstArgument(text, m.capturedEnd() - 1);
            const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
            for (auto lit = literal.globalMatch(argument); lit.hasNext();) {
                const QRegularExpressionMatch l = lit.next();
                if (isKey(argument.left(l.capturedStart())))
                    found.append({l.captured(1), path + u':' + QString::number(line)});
            }
        }
    }
    return found;
}

QList<Lookup> lookupsInSources()
{
    QList<Lookup> found;
    QDirIterator files(QStringLiteral(ORBADESK_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        found += lookupsIn(path.mid(int(qstrlen(ORBADESK_SOURCE_DIR)) + 1), QString::fromUtf8(file.readAll()));
    }
    return found;
}

TEST(LookupKeys, TheScanFindsEachFormOfLookup)
{
    const QString source = QStringLiteral(R"(
QString textOf(const char* key)
{
    return Translator::tr(QString::fromUtf8(key));
}
void f()
{
    a = Translator::tr(QStringLiteral("一"));
    b = Translator::tr(on ? QStringLiteral("二") : QStringLiteral("三"));
    c = Translator::trArgs(QStringLiteral("四"), {QStringLiteral("not a key")});
    d = textOf("五");
    e = Translator::tr(key);
    h = Translator::tr(cell->property("not a key either").toString());
    i = Translator::tr(u"六");
    g = Other::textOf("not a lookup of this file");
}
)");
    QStringList keys;
    for (const Lookup& l : lookupsIn(QStringLiteral("f.cpp"), source))
        keys.append(l.key);
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("二"), QStringLiteral("五"),
                                 QStringLiteral("六"), QStringLiteral("四")}));
}

TEST(LookupKeys, EveryKeyWrittenInTheSourcesIsInBothTables)
{
    const TranslationTable& zh = Messages::translationChinese();
    const TranslationTable& en = Messages::translationEnglish();
    const QList<Lookup> lookups = lookupsInSources();
    // The sources look up several hundred texts by a written key; far fewer means the scan broke.
    ASSERT_GT(lookups.size(), 300);
    for (const Lookup& l : lookups) {
        EXPECT_TRUE(zh.contains(l.key)) << l.key.toStdString() << " missing from the Chinese table, at "
                                        << l.where.toStdString();
        EXPECT_TRUE(en.contains(l.key)) << l.key.toStdString() << " missing from the English table, at "
                                        << l.where.toStdString();
    }
}

}  // namespace lookup_keys_test
}  // namespace
