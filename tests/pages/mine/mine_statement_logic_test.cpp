// The statements controller against the devserver: the first range and load, the 30-day rule,
// the list of a reply without data, and the e-mailing of one statement by its date alone.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/market_clock.h"
#include "pages/mine/statement/mine_statement_logic.h"
#include "support/signed_in_user.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace mine_statement_logic_test {

const QString kListPath = QStringLiteral("ZadovodAvuVUD/trade/querysettlement");
const QString kSendPath = QStringLiteral("ZadovodAvuVUD/trade/sendBill");

QJsonObject statementKeys(const HttpRequest& request)
{
    QJsonObject body = QJsonDocument::fromJson(request.body).object();
    for (const char* common : {"marketNo", "versionNo", "uid", "lang"})
        body.remove(QLatin1String(common));
    return body;
}

class MineStatementLogicTest : public SignedInDevServerTest {
protected:
    void TearDown() override
    {
        ControllerRegistry::instance().clear();
        SignedInDevServerTest::TearDown();
    }

    // Opens the controller as the dialog does and waits for its first list.
    MineStatementLogic* open()
    {
        auto* logic = ControllerRegistry::instance().put(std::make_unique<MineStatementLogic>());
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(kListPath) == 1; }));
        settle(logic);
        return logic;
    }

    // Waits until the controller has redrawn after the last request.
    void settle(MineStatementLogic* logic)
    {
        bool changed = false;
        auto connection = QObject::connect(logic, &BaseLogic::changed, logic, [&changed] { changed = true; });
        waitUntil([&] { return changed || !overlay.toasts.isEmpty(); }, 2000);
        QObject::disconnect(connection);
        drainEvents();
    }

    static QDate today() { return MarketClock::calendarDay(); }
};

TEST_F(MineStatementLogicTest, OpensOnTheLastThirtyDaysAndLoadsAtOnce)
{
    MineStatementLogic* logic = open();
    const MineStatementState& s = logic->state();
    EXPECT_EQ(s.startDate, DateRange::text(today().addDays(-29)));
    EXPECT_EQ(s.endDate, DateRange::text(today()));
    // The token travels in the request's own keys as well.
    EXPECT_EQ(statementKeys(server->lastRequest(kListPath)),
              (QJsonObject{{"token", PrefKeys::token.get()}, {"startDate", s.startDate}, {"endDate", s.endDate}}));
    // The devserver keeps a daily statement for each day with deals, the last a few days ago.
    ASSERT_FALSE(s.modelList.isEmpty());
    for (const RespStatement& st : s.modelList) {
        EXPECT_GE(st.date, s.startDate);
        EXPECT_LE(st.date, s.endDate);
    }
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(MineStatementLogicTest, RangesUpToTwentyNineDaysApartReload)
{
    MineStatementLogic* logic = open();
    // 29 days apart: accepted, reloaded at once without a query button.
    logic->updateTime({today().addDays(-89), today().addDays(-60)});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kListPath) == 2; }));
    settle(logic);
    EXPECT_EQ(logic->state().startDate, DateRange::text(today().addDays(-89)));
    EXPECT_EQ(statementKeys(server->lastRequest(kListPath)).value(QStringLiteral("endDate")).toString(),
              DateRange::text(today().addDays(-60)));
    EXPECT_TRUE(overlay.toasts.isEmpty());
    // 30 days apart: refused, nothing sent, nothing changed.
    const QList<RespStatement> before = logic->state().modelList;
    logic->updateTime({today().addDays(-30), today()});
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("时间跨度不能超过30天")});
    EXPECT_EQ(server->requestCount(kListPath), 2);
    EXPECT_EQ(logic->state().startDate, DateRange::text(today().addDays(-89)));
    EXPECT_EQ(logic->state().modelList.size(), before.size());

    // Through the picker, which opens on the dialog's range.
    logic->showDataRangeDialog();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(DateRange::fromVariant(navigator.dialogs.at(0).argument),
              (DateRange{today().addDays(-89), today().addDays(-60)}));
    ASSERT_TRUE(navigator.answerDialog(DateRange{today().addDays(-10), today()}.toVariant()));
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kListPath) == 3; }));
    EXPECT_EQ(logic->state().startDate, DateRange::text(today().addDays(-10)));
}

TEST_F(MineStatementLogicTest, AReplyWithoutDataEmptiesTheList)
{
    MineStatementLogic* logic = open();
    ASSERT_FALSE(logic->state().modelList.isEmpty());
    server->addRestRoute(kListPath, [](const HttpRequest&) {
        return DevServer::json({{"code", "0"}, {"msg", "success"}});
    });
    logic->getStatementList();
    settle(logic);
    EXPECT_TRUE(logic->state().modelList.isEmpty());
    EXPECT_TRUE(overlay.toasts.isEmpty());
    // A failure keeps what is shown.
    server->addRestRoute(kListPath, [](const HttpRequest&) {
        return DevServer::json({{"code", "0"}, {"data", QJsonArray{QJsonObject{{"name", "无日期"}}}}});
    });
    logic->getStatementList();
    settle(logic);
    ASSERT_EQ(logic->state().modelList.size(), 1);
    EXPECT_EQ(logic->state().modelList.at(0).date, QString());
    server->injectFault(kListPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                    QStringLiteral("结单查询失败"), 1});
    logic->getStatementList();
    settle(logic);
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("结单查询失败")});
    EXPECT_EQ(logic->state().modelList.size(), 1);
}

TEST_F(MineStatementLogicTest, SendPostsOnlyTheRowsDate)
{
    MineStatementLogic* logic = open();
    ASSERT_GE(logic->state().modelList.size(), 2);
    const RespStatement second = logic->state().modelList.at(1);
    logic->sendModel(1);
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("结单已发送至您的邮箱")});
    QJsonObject body = statementKeys(server->lastRequest(kSendPath));
    body.remove(QStringLiteral("token"));  // a common parameter of every request
    EXPECT_EQ(body, (QJsonObject{{"date", second.date}}));
    // The loading indicator was shown and is gone; the list did not change.
    EXPECT_GE(overlay.loadingShows, 1);
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(logic->state().modelList.at(1).date, second.date);

    // A refusal shows the server's words.
    overlay.toasts.clear();
    server->injectFault(kSendPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                    QStringLiteral("邮箱未绑定"), 1});
    logic->sendModel(0);
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("邮箱未绑定")});
    // An index without a row sends nothing.
    const int sent = server->requestCount(kSendPath);
    logic->sendModel(99);
    logic->sendModel(-1);
    drainEvents();
    EXPECT_EQ(server->requestCount(kSendPath), sent);
}

TEST_F(MineStatementLogicTest, ASlowReloadForAnOlderRangeIsDropped)
{
    ConsoleCapture console;
    MineStatementLogic* logic = open();
    DevServer::Fault slow{DevServer::FaultKind::Delay, {}, {}, 1};
    slow.delayMs = 500;
    server->injectFault(kListPath, slow);
    logic->updateTime({today().addDays(-360), today().addDays(-340)});
    logic->updateTime({today().addDays(-29), today()});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kListPath) == 3; }));
    // The slow reply comes in last.
    ASSERT_TRUE(waitUntil([&] { return console.replies(kListPath) == 3; }));
    drainEvents();
    for (const RespStatement& st : logic->state().modelList)
        EXPECT_GE(st.date, DateRange::text(today().addDays(-29)));
    EXPECT_FALSE(logic->state().modelList.isEmpty());
}

}  // namespace mine_statement_logic_test
}  // namespace
