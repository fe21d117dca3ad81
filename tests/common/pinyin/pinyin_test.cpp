// Search keys of names: initials then full pinyin, words read as words.
#include <gtest/gtest.h>

#include "common/pinyin/pinyin.h"

TEST(Pinyin, SearchKeysReadWordsAsWords)
{
    struct Case {
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"腾讯控股", "txkgtengxunkonggu"},
        {"银行", "yhyinhang"},
        {"招商银行", "zsyhzhaoshangyinhang"},
        {"重庆啤酒", "cqpjchongqingpijiu"},
        {"中国平安A", "zgpaAzhongguopinganA"},
        {"ABC 123", "ABC 123ABC 123"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pinyin::searchKey(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.name;
    EXPECT_EQ(Pinyin::shortPinyin(QStringLiteral("行业")), QStringLiteral("hy"));
    EXPECT_EQ(Pinyin::fullPinyin(QStringLiteral("步行")), QStringLiteral("buxing"));
    // A rare ideograph without a reading becomes one blank.
    EXPECT_EQ(Pinyin::fullPinyin(QStringLiteral("A\U0002A6D6")).size(), 3);
}
