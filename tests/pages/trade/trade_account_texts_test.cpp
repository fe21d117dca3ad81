// The account box's texts: the account line's number by login type and record, and the currency
// figures with two decimals and separators, "--" for a currency without a record.
#include <gtest/gtest.h>

#include "pages/trade/trade_account/trade_account_logic.h"
#include "services/bean/unit_asset.h"
#include "utils/database/db_user_trade_account.h"

namespace {
namespace trade_account_texts_test {

// Checks two static text helpers of TradeAccountLogic directly, with records built in place and no
// server or widgets. accountText picks its number from an account record by login type, and
// figureText formats one member of an optional asset record.
TEST(TradeAccountTexts, AccountLineByLoginTypeAndRecord)
{
    DBUserTradeAccount record;
    record.userId = 10086;
    record.accountNo = QStringLiteral("80012345");
    DBUserTradeAccount noNumber = record;
    noNumber.accountNo.clear();
    const DBUserTradeAccount none;

    struct Case {
        int loginType;
        const DBUserTradeAccount* account;
        const char* shown;
    };
    // Type 2 shows accountNo and type 1 shows userId, with no falling back: noNumber still has
    // user id 10086, yet type 2 gives "--".
    const Case cases[] = {
        {2, &record, "80012345"}, {1, &record, "10086"}, {2, &none, "--"},
        {1, &none, "--"},         {2, &noNumber, "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TradeAccountLogic::accountText(c.loginType, *c.account), QString::fromLatin1(c.shown))
            << c.loginType << " " << c.shown;
}

TEST(TradeAccountTexts, FiguresWithTwoDecimalsOrDashesWithoutARecord)
{
    UnitAssetInfo hkd;
    hkd.currentCash = 1234567.891;
    hkd.fycash = -50;
    // The member pointer chooses the figure, and the third decimal of 1234567.891 is dropped.
    EXPECT_EQ(TradeAccountLogic::figureText(hkd, &UnitAssetInfo::currentCash), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(TradeAccountLogic::figureText(hkd, &UnitAssetInfo::fycash), QStringLiteral("-50.00"));
    // With no record the member pointer has nothing to read, so both members give the same dashes
    // rather than "0.00".
    EXPECT_EQ(TradeAccountLogic::figureText(std::nullopt, &UnitAssetInfo::currentCash), QStringLiteral("--"));
    EXPECT_EQ(TradeAccountLogic::figureText(std::nullopt, &UnitAssetInfo::fycash), QStringLiteral("--"));
}

}  // namespace trade_account_texts_test
}  // namespace
