/*
 * Checks the translation layer at two levels: what Translator returns for a locale and key, and
 * whether the tables behind it are complete and consistent. The lookup tests go through static
 * calls on Translator, so the current locale is state they share; each sets its own, and the
 * fixture puts zh_CN back afterwards. The table tests need no locale, because they read the pair
 * lists and the maps directly. Exact sizes and counts are pinned, so adding or removing a listed
 * text means updating the numbers here.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "utils/translation/messages.h"
#include "utils/translation/translation_tables.h"
#include "utils/translation/translator.h"

namespace {
namespace translation_test {

// The locale belongs to the whole process, not to a Translator object, so a test that ended in
// en_US or with no locale would change what later tests in the same run see.
class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override { Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN")); }
};

// Sets can be subtracted, which gives the keys held by one table and lacking in the other.
QSet<QString> keySet(const TranslationTable& table)
{
    return QSet<QString>(table.keyBegin(), table.keyEnd());
}

// The order shows in single rows: en_GB has no table of its own and gets the English "Markets",
// fr_FR has no table for its language and gets the Chinese "价格: " for 价格2, and a key found nowhere
// comes back unchanged. Keys are matched to the last character: "涨停:" and "涨停: " differ by a
// trailing space and have different English texts, so a lookup must not trim its key.
TEST_F(TranslationTest, LooksUpLocaleThenLanguageThenChineseThenKey)
{
    struct Case {
        const char* language;
        const char* country;
        QString key;
        QString expected;
    };
    const Case cases[] = {
        {"en", "US", QStringLiteral("行情"), QStringLiteral("Markets")},
        {"en", "US", QStringLiteral("自选"), QStringLiteral("Watch\nList")},
        {"en", "US", QStringLiteral("涨停"), QStringLiteral("涨停")},
        {"en", "US", QStringLiteral("涨停:"), QStringLiteral("Limit Up:")},
        {"en", "US", QStringLiteral("涨停: "), QStringLiteral("Limit up: ")},
        {"en", "US", QStringLiteral("验证错误，重新登录"), QStringLiteral("验证错误，重新登录")},
        {"en", "US", QStringLiteral("价格2"), QStringLiteral("Price: ")},
        {"zh", "CN", QStringLiteral("价格2"), QStringLiteral("价格: ")},
        {"zh", "CN", QStringLiteral("鸥巴号"), QStringLiteral("鸥巴号: ")},
        {"zh", "CN", QStringLiteral("自选"), QStringLiteral("自选")},
        {"zh", "CN", QStringLiteral("涨停:"), QStringLiteral("涨停:")},
        {"en", "GB", QStringLiteral("行情"), QStringLiteral("Markets")},
        {"zh", "HK", QStringLiteral("价格2"), QStringLiteral("价格: ")},
        {"zh", "TW", QStringLiteral("未能找到结果"), QStringLiteral("抱歉，未能找到相关结果")},
        {"fr", "FR", QStringLiteral("价格2"), QStringLiteral("价格: ")},
        {"fr", "FR", QStringLiteral("行情"), QStringLiteral("行情")},
        {"fr", "FR", QStringLiteral("no such key"), QStringLiteral("no such key")},
    };
    for (const Case& c : cases) {
        Translator::setLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country));
        EXPECT_EQ(Translator::tr(c.key), c.expected) << c.language << "_" << c.country << " " << c.key.toStdString();
    }
}

TEST_F(TranslationTest, DeviceLocaleAndMissingLocale)
{
    Translator::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Translator::localeName(), QStringLiteral("en_US"));
    EXPECT_EQ(Translator::tr(QStringLiteral("盈亏")), QStringLiteral("P&L"));
    // The request's language parameter reads Qt's default locale.
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));

    // With no locale set, the Chinese fallback is skipped too: 价格2 comes back as itself, whereas
    // fr_FR gives "价格: ".
    Translator::clearLocale();
    EXPECT_EQ(Translator::localeName(), QString());
    EXPECT_EQ(Translator::tr(QStringLiteral("价格2")), QStringLiteral("价格2"));
}

// Language and country both have to match: zh_TW fails on the country and en_CN on the language. A
// cleared locale counts as not Chinese.
TEST_F(TranslationTest, TheLayoutsForChineseTextsAreForSimplifiedChineseAlone)
{
    // Traditional Chinese reads the same language's table but gets the wider layouts, as English.
    const struct {
        const char* language;
        const char* country;
        bool chinese;
    } cases[] = {{"zh", "CN", true}, {"en", "US", false}, {"zh", "TW", false}, {"en", "CN", false}};
    for (const auto& c : cases) {
        Translator::setLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country));
        EXPECT_EQ(Translator::isChinese(), c.chinese) << c.language << "_" << c.country;
    }
    Translator::clearLocale();
    EXPECT_FALSE(Translator::isChinese());
}

// Placeholders are sought in the translated text, not in the key: 尊敬的客户 has no "%s", yet its
// English text takes the name. Too few arguments leave the remaining "%s" visible, and surplus
// ones are dropped without error.
TEST_F(TranslationTest, FillsPlaceholdersLeftToRight)
{
    struct Case {
        const char* language;
        QString key;
        QStringList args;
        QString expected;
    };
    const Case cases[] = {
        {"en", QStringLiteral("最高委托x股"), {QStringLiteral("500")}, QStringLiteral("Max. entrusted 500 shares")},
        {"zh", QStringLiteral("最高委托x股"), {QStringLiteral("500")}, QStringLiteral("最高委托500股")},
        {"zh", QStringLiteral("融资终止罚息说明"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
         QStringLiteral("截止至终止交易日 , 您鸥巴证券账户HKD钱包当前本金为 1, 罚息金额为 2, 扣减罚息后可取资金为 3, "
                        "该笔可取资金将在提现操作后不晚于4个工作日（包括）向您指定的账户汇出。")},
        {"zh", QStringLiteral("融资终止罚息说明"), {QStringLiteral("1"), QStringLiteral("2")},
         QStringLiteral("截止至终止交易日 , 您鸥巴证券账户HKD钱包当前本金为 1, 罚息金额为 2, 扣减罚息后可取资金为 %s, "
                        "该笔可取资金将在提现操作后不晚于4个工作日（包括）向您指定的账户汇出。")},
        // Each replacement searches from the start, so an argument holding "%s" is filled next.
        {"en", QStringLiteral("数量需为"), {QStringLiteral("a%sb"), QStringLiteral("X")}, QStringLiteral("Quantity needs to be aXb")},
        {"en", QStringLiteral("数量需为"), {}, QStringLiteral("Quantity needs to be %s")},
        {"en", QStringLiteral("行情"), {QStringLiteral("extra")}, QStringLiteral("Markets")},
        {"zh", QStringLiteral("尊敬的%s客户"), {QStringLiteral("Li")}, QStringLiteral("尊敬的Li客户,")},
        {"en", QStringLiteral("尊敬的%s客户"), {QStringLiteral("Li")}, QStringLiteral("Dear customer Li,")},
        {"en", QStringLiteral("尊敬的客户"), {QStringLiteral("Li")}, QStringLiteral("Dear customer Li, welcome!")},
    };
    for (const Case& c : cases) {
        // The rows name only a language; the country is filled in so that the locale is exactly
        // en_US or zh_CN, the two that have tables.
        Translator::setLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.language) == QLatin1String("en")
                                                                     ? QStringLiteral("US")
                                                                     : QStringLiteral("CN"));
        EXPECT_EQ(Translator::trArgs(c.key, c.args), c.expected) << c.key.toStdString();
    }
}

// Each list has 729 pairs, of which 727 keys are common and two are its own, so equal sizes alone
// would not reveal the difference; the set subtraction does.
TEST(TranslationTables, HoldTheSameKeysButTheStatedFour)
{
    const auto chinese = TranslationTables::chinesePairs();
    const auto english = TranslationTables::englishPairs();
    ASSERT_EQ(chinese.size(), 729u);
    ASSERT_EQ(english.size(), 729u);
    // A key written twice in a list would silently shrink its map.
    const TranslationTable& zh = Messages::translationChinese();
    const TranslationTable& en = Messages::translationEnglish();
    // The client's own texts come on top, under keys of their own.
    const auto own = static_cast<qsizetype>(TranslationTables::clientTexts().size());
    // This sum also fails if a client text reuses a listed key, since the map would then hold one
    // entry fewer.
    EXPECT_EQ(zh.size(), 729 + own);
    EXPECT_EQ(en.size(), 729 + own);

    const QSet<QString> onlyChinese = keySet(zh) - keySet(en);
    const QSet<QString> onlyEnglish = keySet(en) - keySet(zh);
    EXPECT_EQ(onlyChinese, (QSet<QString>{QStringLiteral("涨停"), QStringLiteral("跌停")}));
    EXPECT_EQ(onlyEnglish, (QSet<QString>{QStringLiteral("涨停:"), QStringLiteral("跌停:")}));

    const auto messages = Messages().keys();
    EXPECT_EQ(messages.size(), 2);
    // Addresses are compared, not contents: the map must point at the very tables the static
    // accessors return, so those have to hand out the same object on every call.
    EXPECT_EQ(messages.value(QStringLiteral("zh_CN")), &zh);
    EXPECT_EQ(messages.value(QStringLiteral("en_US")), &en);
}

TEST(TranslationTables, PlaceholdersMatchAndEnglishHasNoChinese)
{
    const TranslationTable& zh = Messages::translationChinese();
    const TranslationTable& en = Messages::translationEnglish();
    const QLatin1String placeholder("%s");
    int withPlaceholders = 0;
    int ownKey = 0;
    for (auto it = zh.cbegin(); it != zh.cend(); ++it) {
        withPlaceholders += it.value().contains(placeholder) ? 1 : 0;
        ownKey += it.key() == it.value() ? 1 : 0;
        // The two keys found only in Chinese have no English text to compare with.
        if (en.contains(it.key())) {
            EXPECT_EQ(it.value().count(placeholder), en.value(it.key()).count(placeholder)) << it.key().toStdString();
        }
    }
    // Counts texts, not placeholders: 融资终止罚息说明 holds three "%s" but adds one.
    EXPECT_EQ(withPlaceholders, 16);
    int clientOwnKey = 0;
    for (const ClientText& text : TranslationTables::clientTexts())
        clientOwnKey += QString::fromUtf8(text.key) == QString::fromUtf8(text.chinese) ? 1 : 0;
    // Client texts are taken out so that adding one does not move this number. Of the 729 listed
    // Chinese texts, 654 equal their key and the other 75 differ from it.
    EXPECT_EQ(ownKey - clientOwnKey, 654);

    // The range covers the common ideographs and Extension A, but not full-width punctuation such
    // as "，" (U+FF0C). Only values are tested, as the keys themselves are Chinese.
    static const QRegularExpression ideograph(QStringLiteral("[\\x{3400}-\\x{9FFF}]"));
    for (auto it = en.cbegin(); it != en.cend(); ++it) {
        EXPECT_FALSE(it.value().contains(ideograph)) << it.key().toStdString() << " -> " << it.value().toStdString();
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();
    }
}

}  // namespace translation_test
}  // namespace
