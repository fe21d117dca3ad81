// The session controller's actions and listeners on a started app against the devserver: option
// contracts and their live price, the window's actions, the language and theme rebuilds and the
// financing reminder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "seed_account.h"
#include "pages/main/main_logic.h"
#include "services/api/login_api.h"
#include "services/bean/req_email_login.h"
#include "services/bean/trade_option_model.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace session_actions_test {

class SessionActionsTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemo();
    }
    void TearDown() override
    {
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedAppTest::TearDown();
        MQManager::getInstance().close();
    }

    MainLogic* start() { return ControllerRegistry::instance().put(std::make_unique<MainLogic>()); }

    // Counts the redraw requests of each part ("" for the one without identifier).
    static std::shared_ptr<QHash<QString, int>> countParts(MainLogic* logic)
    {
        auto parts = std::make_shared<QHash<QString, int>>();
        QObject::connect(logic, &BaseLogic::changed, logic, [parts](const QString& part) { ++(*parts)[part]; });
        return parts;
    }
    static EventMarket quote(const QString& code, double lastPrice)
    {
        EventMarket event;
        event.quote.set_contractno1(code.toStdString());
        event.quote.set_qlastprice(lastPrice);
        return event;
    }
};

TEST_F(SessionActionsTest, OptionContractsLoadAndFollowTheQuotesOfTheirUnderlying)
{
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
    MainLogic* logic = start();
    const MainState& s = logic->state();
    logic->getOptionList(RepTradeOption{});
    ASSERT_TRUE(waitUntil([&] { return !s.optionList.isEmpty(); }));
    drainEvents();

    const QString code = s.optionList.first().innerCode;
    ASSERT_FALSE(code.isEmpty());
    qsizetype sameCode = 0;
    for (const TradeOptionModel& c : s.optionList)
        sameCode += c.innerCode == code;
    auto parts = countParts(logic);
    publish(quote(QStringLiteral("NOT_AN_UNDERLYING"), 1.5));
    publish(quote(code, 12.345));
    drainEvents();
    for (const TradeOptionModel& c : s.optionList) {
        if (c.innerCode == code)
            EXPECT_DOUBLE_EQ(c.price, 12.345);
        else
            EXPECT_NE(c.price, 12.345);
    }
    EXPECT_EQ(parts->value(QStringLiteral("OptionList")), sameCode);

    // A filter that matches nothing empties the list and says so.
    RepTradeOption none;
    none.codeOrName = QStringLiteral("NO_SUCH_CONTRACT");
    logic->getOptionList(none);
    ASSERT_TRUE(waitUntil([&] { return s.optionList.isEmpty(); }));
    EXPECT_TRUE(overlay.toasts.contains(QStringLiteral("暂无数据")));
}

TEST_F(SessionActionsTest, TheOptionListShownIsAskedForAgainInEachNewLanguage)
{
    // Direction and status are the server's words: a language switch asks for the list shown, by
    // the query that showed it, in the background (no loading indicator, no "暂无数据").
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
    MainLogic* logic = start();
    const MainState& s = logic->state();
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/getUsersOption");
    // The body of the last list request.
    const auto lastQuery = [&] {
        const QList<HttpRequest>& requests = server->requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path == path)
                return AccountSeed::bodyOf(*it);
        }
        return QJsonObject();
    };
    // Switches, and waits until the list has come again.
    const auto switchTo = [&](const char* language, const char* country) {
        const int asked = server->requestCount(path);
        overlay.toasts.clear();
        overlay.loadingShows = 0;
        auto parts = countParts(logic);
        Translator::setLocale(QString::fromLatin1(language), QString::fromLatin1(country));
        publish(EventLanguage{});
        ASSERT_TRUE(waitUntil([&] { return parts->value(QStringLiteral("OptionList")) > 0; }));
        drainEvents();
        EXPECT_EQ(server->requestCount(path), asked + 1);
    };

    // The contracts in force, in Chinese, then in English.
    RepTradeOption inForce;
    inForce.status = QStringLiteral("2");
    logic->getOptionList(inForce);
    ASSERT_TRUE(waitUntil([&] { return !s.optionList.isEmpty(); }));
    ASSERT_EQ(s.optionList.first().statusStr, QStringLiteral("生效中"));
    ASSERT_NO_FATAL_FAILURE(switchTo("en", "US"));
    ASSERT_FALSE(s.optionList.isEmpty());
    EXPECT_EQ(AccountSeed::textOf(lastQuery().value(QStringLiteral("status"))), QStringLiteral("2"));
    for (const TradeOptionModel& c : s.optionList) {
        EXPECT_EQ(c.statusStr, Translator::tr(QStringLiteral("生效中")));
        EXPECT_EQ(c.buySelldirection, Translator::tr(QStringLiteral("买入")));
    }
    EXPECT_EQ(overlay.loadingShows, 0);
    EXPECT_TRUE(overlay.toasts.isEmpty()) << overlay.toasts.join(QLatin1Char(' ')).toStdString();

    // A query that finds nothing says so once; back in Chinese it is asked again without a word.
    RepTradeOption none;
    none.codeOrName = QStringLiteral("NO_SUCH_CONTRACT");
    logic->getOptionList(none);
    ASSERT_TRUE(waitUntil([&] { return s.optionList.isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(switchTo("zh", "CN"));
    EXPECT_EQ(lastQuery().value(QStringLiteral("codeOrName")).toString(), none.codeOrName);
    EXPECT_TRUE(s.optionList.isEmpty());
    EXPECT_EQ(overlay.loadingShows, 0);
    EXPECT_TRUE(overlay.toasts.isEmpty()) << overlay.toasts.join(QLatin1Char(' ')).toStdString();
}

TEST_F(SessionActionsTest, WithoutTradeLoginNoOptionsAreAskedFor)
{
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 2; });
    MainLogic* logic = start();
    logic->getOptionList(RepTradeOption{});
    drainEvents();
    EXPECT_TRUE(logic->state().optionList.isEmpty());
    for (const auto& request : server->requests())
        EXPECT_FALSE(request.path.contains(QStringLiteral("getUsersOption"))) << request.path.toStdString();
}

TEST_F(SessionActionsTest, WindowActionsOpenDialogsAndFireTheirEvents)
{
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
    MainLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return logic->state().positionList.size() >= 2; }));
    drainEvents();

    navigator.dialogs.clear();
    logic->order();
    logic->setting();
    ASSERT_EQ(navigator.dialogs.size(), 2);
    EXPECT_EQ(navigator.dialogs[0].id, MainLogic::kQuickOrderDialog);
    EXPECT_EQ(navigator.dialogs[1].id, MainLogic::kSettingDialog);

    // An index opens on the stock page: the choice comes first, then the jump.
    std::vector<QString> seen;
    EventSubscription chosen = subscribe<EventChooseStock>(logic, [&](const EventChooseStock& e) {
        EXPECT_TRUE(e.isIndex);
        EXPECT_FALSE(e.onlyIfNoneShown);
        seen.push_back(QStringLiteral("choose ") + e.stock.innerCode);
    });
    EventSubscription jumped = subscribe<EventJumpPageView>(logic, [&](const EventJumpPageView& e) {
        seen.push_back(QStringLiteral("jump %1").arg(e.page));
    });
    StockInfo index;
    index.innerCode = QStringLiteral("HSI");
    logic->onStockDoubleClick(index);
    drainEvents();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("choose HSI"), QStringLiteral("jump 2")}));
    EXPECT_EQ(logic->state().selectedIndex, 2);
    EXPECT_EQ(logic->state().currentPage, 2);

    // Position selection is single: a second click moves it.
    const QList<StockPositionInfo>& positions = logic->state().positionList.positions();
    auto parts = countParts(logic);
    logic->onPositionClick(positions[0]);
    logic->onPositionClick(positions[1]);
    drainEvents();
    int selected = 0;
    for (const StockPositionInfo& p : positions)
        selected += p.selected;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(positions[1].selected);
    // Redraws coalesce within one turn of the event loop.
    EXPECT_EQ(parts->value(QStringLiteral("trade_position_list")), 1);

    // The notice centre is page 5, which has no item on the rail: none is highlighted.
    logic->messageBtnClick();
    EXPECT_EQ(logic->state().currentPage, 5);
    EXPECT_EQ(logic->state().selectedIndex, -1);
    EXPECT_TRUE(logic->state().messageBtnSelected);
}

TEST_F(SessionActionsTest, LanguageAndThemeRebuildTheButtonsTheyOwn)
{
    MainLogic* logic = start();
    const MainState& s = logic->state();
    // The index bar's reply redraws the whole view too: it must be in before the counting starts.
    ASSERT_TRUE(waitUntil([&] { return !s.indexInfos.isEmpty(); }));
    drainEvents();
    ASSERT_EQ(s.itemList.size(), 5u);
    EXPECT_EQ(s.itemList[0].title, QStringLiteral("行情"));
    platform.reportNetwork(NetworkKind::None);
    ASSERT_FALSE(s.networkUp);
    EXPECT_EQ(s.networkStatusBtn().id.toString(), QStringLiteral("networkError"));

    // The theme switch translates again and redraws the index bar, but keeps the order button.
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    auto parts = countParts(logic);
    publish(EventNight{});
    drainEvents();
    EXPECT_EQ(s.itemList[0].title, QStringLiteral("Markets"));
    EXPECT_EQ(s.networkStatusBtn().title, QStringLiteral("Network Error"));
    EXPECT_EQ(s.orderBtn.title, QStringLiteral("下单"));
    EXPECT_EQ(parts->value(QString()), 1);

    // The language switch rebuilds the order button too and asks for no redraw; the rail keeps its item.
    parts->clear();
    logic->switchTap(3);
    drainEvents();
    parts->clear();
    publish(EventLanguage{});
    drainEvents();
    EXPECT_EQ(s.itemList[0].title, QStringLiteral("Markets"));
    EXPECT_EQ(s.orderBtn.title, QStringLiteral("Order"));
    EXPECT_EQ(s.networkStatusBtn().title, QStringLiteral("Network Error"));
    EXPECT_EQ(s.selectedIndex, 3);
    // No redraw of the whole view (a late reply of the session's loads may still redraw its part).
    EXPECT_EQ(parts->value(QString()), 0);
}

TEST_F(SessionActionsTest, TheFinancingReminderNeedsTheFlagTheDateAndTheApplication)
{
    struct Case {
        const char* name;
        qint64 remind;
        QString date;
        std::optional<qint64> applyId;
        bool shown;
    };
    const Case cases[] = {
        {"all set", 1, QStringLiteral("2026-05-31"), 3021, true},
        {"flag off", 0, QStringLiteral("2026-05-31"), 3021, false},
        {"no date", 1, QString(), 3021, false},
        {"no application", 1, QStringLiteral("2026-05-31"), std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignedInUser::editTradeAccount([&](DBUserTradeAccount& a) {
            a.status = 2;
            a.expireRemind = c.remind;
            a.expireDate = c.date;
            a.applyId = c.applyId;
        });
        navigator.dialogs.clear();
        MainLogic* logic = start();
        logic->onReady();
        const auto reminder = std::find_if(navigator.dialogs.cbegin(), navigator.dialogs.cend(), [](const auto& d) {
            return d.id == MainLogic::kFinanceRemindDialog;
        });
        ASSERT_EQ(reminder != navigator.dialogs.cend(), c.shown);
        if (c.shown) {
            const QVariantMap argument = reminder->argument.toMap();
            EXPECT_EQ(argument.value(QStringLiteral("expireDate")).toString(), c.date);
            EXPECT_EQ(argument.value(QStringLiteral("applyId")).toLongLong(), *c.applyId);
        }
        ControllerRegistry::instance().remove(logic);
    }
}

}  // namespace session_actions_test
}  // namespace
