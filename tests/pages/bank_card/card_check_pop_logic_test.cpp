// The personal card view's controller: the country by its id among the start-up countries, the
// province and city names from the server's list, and another bank's card that asks nothing.
#include <gtest/gtest.h>

#include "pages/bank_card/bank_card_fixture.h"
#include "pages/bank_card/card_check_pop_logic.h"

namespace {
namespace card_check_pop_logic_test {

const QString kAreaPath = QStringLiteral("Customer/user/queryAreaList");

using CardCheckPopLogicTest = BankCardTest;

TEST_F(CardCheckPopLogicTest, PlaceIdsBecomeNames)
{
    struct Case {
        const char* country;
        const char* province;
        const char* city;
        const char* askedId;  // nullptr: nothing is asked
        const char* countryName;
        const char* provinceName;
        const char* cityName;
    };
    const Case cases[] = {
        {"852", "8521", "85211", "852", "中国香港", "香港", "香港岛"},
        // No country: the mainland, looked up as country 1, whose list lacks the province.
        {"", "8521", "85211", "1", "中国大陆", "", ""},
        {"852", "8521", "99999", "852", "中国香港", "香港", ""},
        {"852", "1", "85211", "852", "中国香港", "", ""},
        // A country that is no whole number names itself and is looked up as country 1.
        {"HK", "1036", "103601", "1", "HK", "纽约州", "纽约"},
    };
    storeUser(0);
    for (const Case& c : cases) {
        QJsonObject& card = seededCards()[0];
        card.insert(QStringLiteral("country"), QString::fromLatin1(c.country));
        card.insert(QStringLiteral("province"), QString::fromLatin1(c.province));
        card.insert(QStringLiteral("city"), QString::fromLatin1(c.city));
        ControllerRegistry::instance().clear();
        server->clearRequests();
        ASSERT_NO_FATAL_FAILURE(openTab());
        list->checkCard();
        auto* view = ControllerRegistry::instance().put(std::make_unique<CardCheckPopLogic>());
        const CardCheckPopState& s = view->state();
        // Every list asked here has provinces: its arrival shows the reply has been read.
        ASSERT_TRUE(waitUntil([&] { return !s.provinceList.isEmpty(); }));
        drainEvents();
        EXPECT_EQ(server->requestCount(kAreaPath), 1);
        const auto where = ::testing::Message() << c.country << "/" << c.province << "/" << c.city;
        EXPECT_TRUE(server->lastRequest(kAreaPath).body.startsWith(QByteArray(QByteArray(R"({"id":")") + c.askedId + '"'))) << where;
        EXPECT_EQ(s.country, QString::fromUtf8(c.countryName)) << where;
        EXPECT_EQ(s.province, QString::fromUtf8(c.provinceName)) << where;
        EXPECT_EQ(s.city, QString::fromUtf8(c.cityName)) << where;
        EXPECT_EQ(s.cardNumber, QStringLiteral("0123 **** 8901")) << where;
        EXPECT_EQ(s.realName, DevAccounts::kDemoRealName) << where;
    }
}

TEST_F(CardCheckPopLogicTest, AnotherBanksCardAsksNothingAndAFailureLeavesThePlaceEmpty)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->clickBankIndex(1);
    list->checkCard();
    server->clearRequests();
    auto* other = ControllerRegistry::instance().put(std::make_unique<CardCheckPopLogic>());
    drainEvents();
    EXPECT_EQ(server->requestCount(kAreaPath), 0);
    EXPECT_TRUE(other->state().isOtherBank);
    EXPECT_TRUE(other->state().country.isEmpty());
    EXPECT_EQ(other->state().kfBankName, QStringLiteral("华侨储蓄银行 旺角分行 SWIFT HQSBHKHH"));

    list->clickBankIndex(0);
    list->checkCard();
    server->injectFault(kAreaPath, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("查询失败")});
    auto* failed = ControllerRegistry::instance().put(std::make_unique<CardCheckPopLogic>());
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("查询失败")});
    EXPECT_TRUE(failed->state().province.isEmpty());
    EXPECT_TRUE(failed->state().city.isEmpty());
}

}  // namespace card_check_pop_logic_test
}  // namespace
