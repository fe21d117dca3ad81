// The financing records tab and the application panel on a signed-in session against the
// devserver: the action row by status and last trade date, the selection and its date, the
// reloads, and the application with its checks and its body.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonObject>

#include "common/controller_registry.h"
#include "dev_accounts.h"
#include "pages/finance/finance_apply_logic.h"
#include "pages/finance/finance_record_logic.h"
#include "pages/finance/finance_record_rules.h"
#include "seed_account.h"
#include "support/held_market_clock.h"
#include "support/signed_in_user.h"
#include "utils/eventbus/settings_events.h"

namespace {
namespace finance_record_logic_test {

// These paths are the keys for counting requests, reading the last body and injecting faults. A
// mistyped path would count zero as well, so the checks that nothing was sent hold only while
// these strings match what the logic requests.
const QString kRecordPath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryRecord");
const QString kDatePath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryLastTradeDate");
const QString kSavePath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/saveRecord");
const QString kStopPath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/stopLevelRecord");

// The rules take the current time as an argument, so their tests pass this fixed moment and do not
// depend on the computer's clock.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));

// Local time without an offset suffix: 23 gives "2026-03-11T09:00:00", and -30 gives
// "2026-03-09T04:00:00".
QString hoursFromNow(int hours)
{
    return kNow.addSecs(qint64(hours) * 3600).toString(Qt::ISODate);
}

TEST(FinanceRecordRules, ButtonsFollowTheStatusAndTheLastTradeDate)
{
    using Kind = FinanceActionRow::Kind;
    // `first` is the expected key of the first button, the untranslated Chinese text. It is empty
    // for the kinds that show no buttons.
    struct Case {
        const char* status;
        QString date;
        Kind kind;
        const char* first;
        bool firstOn, secondOn, thirdOn;
    };
    // The two values lie one hour either side of the 24 hours that the date-bound buttons need.
    const QString in23 = hoursFromNow(23);
    const QString in25 = hoursFromNow(25);
    const QString past = hoursFromNow(-30);
    // For "effect" the first and third buttons need a full day before the last trade date, while
    // the second ignores the date. An empty or unreadable date counts like a past one. In
    // "stopSign" the first button stays on even when the date is past, and "changeCheck" turns all
    // three off. A status the rules do not know gets the note, as an empty one does.
    const Case cases[] = {
        {"effect", in23, Kind::Buttons, "融资提前终止", false, true, false},
        {"effect", in25, Kind::Buttons, "融资提前终止", true, true, true},
        {"effect", past, Kind::Buttons, "融资提前终止", false, true, false},
        {"effect", QString(), Kind::Buttons, "融资提前终止", false, true, false},
        {"effect", QStringLiteral("not a date"), Kind::Buttons, "融资提前终止", false, true, false},
        {"stopSign", past, Kind::Buttons, "签署协议", true, false, false},
        {"stopSign", in25, Kind::Buttons, "签署协议", true, false, true},
        {"stopCheck", in25, Kind::Buttons, "签署协议", false, false, true},
        {"stopCheck", in23, Kind::Buttons, "签署协议", false, false, false},
        {"changeCheck", in25, Kind::Buttons, "融资提前终止", false, false, false},
        {"stop", in25, Kind::Letter, "", false, false, false},
        {"expire", in25, Kind::Note, "", false, false, false},
        {"applyCheck", in25, Kind::Note, "", false, false, false},
        {"applyFail", in25, Kind::Note, "", false, false, false},
        {"", in25, Kind::Note, "", false, false, false},
        {"somethingNew", in25, Kind::Note, "", false, false, false},
    };
    for (const Case& c : cases) {
        // Every case runs through the same five expectations, so the trace is what tells which
        // status and date failed.
        SCOPED_TRACE(std::string(c.status) + " " + c.date.toStdString());
        const FinanceActionRow row = FinanceRecordRules::actionRow(QString::fromUtf8(c.status), c.date, kNow);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.firstKey, QString::fromUtf8(c.first));
        EXPECT_EQ(row.firstEnabled, c.firstOn);
        EXPECT_EQ(row.secondEnabled, c.secondOn);
        EXPECT_EQ(row.thirdEnabled, c.thirdOn);
    }
}

TEST(FinanceRecordRules, DatesInTheirServerFormsAndStatusColours)
{
    // A bare date is local midnight: 14 hours ahead of 10:00 the day before is not a day.
    const std::pair<const char*, bool> dates[] = {
        {"2026-03-11", false}, {"2026-03-12", true}, {"2026-03-11T10:00:00", true},
        {"2026-03-11 09:59:59", false}, {"2026-03-11 10:00:00", true}, {"2026-13-40", false}};
    // The limit is inclusive: 10:00:00 on the next day is exactly 86400 seconds ahead and passes,
    // 09:59:59 is one second short and does not. The impossible month 13 cannot be read as a date
    // and counts as not met.
    for (const auto& [date, met] : dates)
        EXPECT_EQ(FinanceRecordRules::tradeDateOneDay(QString::fromLatin1(date), kNow), met) << date;

    // The colour is looked up by the Chinese word shown in the table, not by a code such as
    // "effect". The expected values include the opaque alpha byte because rgba() returns it.
    const std::pair<const char*, QRgb> colours[] = {
        {"合同生效中", 0xFF2992E4}, {"审核拒绝", 0xFFFB5B51}, {"待审核", 0xFFFCBD31}, {"待签署", 0xFFF77D3E}};
    for (const auto& [status, rgb] : colours)
        EXPECT_EQ(FinanceRecordRules::statusColor(QString::fromUtf8(status)).rgba(), rgb) << status;
    // An unknown word gives an invalid colour instead of one of the four, so a caller can tell
    // that there is none to apply.
    EXPECT_FALSE(FinanceRecordRules::statusColor(QStringLiteral("In effect")).isValid());
}

// The tests work on controllers owned by the registry. The raw pointers they hold are good until
// the controller is removed or TearDown clears the registry.
class FinanceRecordLogicTest : public SignedInDevServerTest {
protected:
    void TearDown() override
    {
        // The controllers go first, in the reverse order of set-up, while the session they were
        // started on is still in place.
        ControllerRegistry::instance().clear();
        SignedInDevServerTest::TearDown();
    }

    // The logic loads its records by itself once it is created, and a filled list is the sign that
    // this first load has landed. Because the method returns a value it cannot use ASSERT: a
    // timeout is recorded and the pointer is returned all the same.
    FinanceRecordLogic* start()
    {
        auto* logic = ControllerRegistry::instance().put(std::make_unique<FinanceRecordLogic>());
        EXPECT_TRUE(waitUntil([logic] { return !logic->state().modelList.empty(); }));
        return logic;
    }

    // Puts `fields` into the devserver's record of the same "id".
    void editRecord(const QJsonObject& fields)
    {
        // Only the keys in `fields` are overwritten, and an id that matches no record changes
        // nothing. The edit touches the server's data alone, so the logic sees it with its next
        // request: edit before start() when the first load must already carry it.
        for (QJsonObject& row : AccountSeed::of(*server).financeRecords)
            if (row.value(QStringLiteral("id")).toInteger() == fields.value(QStringLiteral("id")).toInteger())
                for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
                    row.insert(it.key(), it.value());
    }

    // The result points into the logic's own list, so look the record up again after a reload
    // instead of keeping the pointer.
    static const RespFinanceRecord* recordOf(const FinanceRecordLogic& logic, qint64 id)
    {
        for (const RespFinanceRecord& r : logic.state().modelList)
            if (r.id == id)
                return &r;
        return nullptr;
    }
};

TEST_F(FinanceRecordLogicTest, TheLastTradeDateIsWeighedAgainstTheMarketsClock)
{
    // The market two days before the contract's last trade date, the computer long past it: the
    // termination and the expiry method stay open, as they do at the market.
    const QDate market = HeldMarketClock::awayDay();
    // With the market at 10:30, midnight two days later is 37.5 hours ahead, which is well over
    // the day the two buttons need.
    const HeldMarketClock held(market, QTime(10, 30));
    FinanceRecordLogic* logic = start();
    editRecord({{"id", 7004}, {"lastTradeDate", market.addDays(2).toString(Qt::ISODate)}});
    logic->onClickModel(7004);
    ASSERT_TRUE(waitUntil([&] { return !logic->state().lastTradeDate.isEmpty(); }));
    EXPECT_TRUE(logic->actionRow().firstEnabled);
    EXPECT_TRUE(logic->actionRow().thirdEnabled);
}

TEST_F(FinanceRecordLogicTest, SelectingAContractFetchesItsDateAndOnlyTheSelectedOneKeepsIt)
{
    FinanceRecordLogic* logic = start();
    // With no row selected the status is empty, which the rules answer with the note.
    EXPECT_EQ(logic->actionRow().kind, FinanceActionRow::Kind::Note);
    editRecord({{"id", 7004}, {"lastTradeDate", "2099-12-31"}});

    logic->onClickModel(7004);
    // The status comes from the row already loaded and is there at once, while the date has to
    // wait for the server's reply.
    EXPECT_EQ(logic->state().selectedStatus, QStringLiteral("effect"));
    ASSERT_TRUE(waitUntil([&] { return !logic->state().lastTradeDate.isEmpty(); }));
    EXPECT_EQ(logic->state().lastTradeDate, QStringLiteral("2099-12-31"));
    EXPECT_TRUE(logic->actionRow().firstEnabled);
    EXPECT_TRUE(recordOf(*logic, 7004)->selected);

    // The date of a contract tapped a moment ago arrives after another row was picked: dropped.
    const int before = server->requestCount(kDatePath);
    logic->onClickModel(7004);
    logic->onClickModel(7001);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kDatePath) == before + 1; }));
    // The request reaching the server is not enough. The late reply must also have had its chance
    // to reach the logic, or the empty date below would prove nothing.
    ASSERT_TRUE(earlierRequestsArrived(*server));
    drainEvents();
    EXPECT_EQ(logic->state().selectedStatus, QStringLiteral("stop"));
    EXPECT_TRUE(logic->state().lastTradeDate.isEmpty());
    EXPECT_EQ(logic->actionRow().kind, FinanceActionRow::Kind::Letter);
    EXPECT_FALSE(recordOf(*logic, 7004)->selected);

    // A failed date query leaves the date empty: the date-bound buttons stay off.
    server->injectFault(kDatePath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                    QStringLiteral("查询失败"), 1});
    logic->onClickModel(7004);
    // The toast shows that the failed reply has been handled. An empty date alone would not, since
    // the date is also empty while the query is still on its way.
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("查询失败")); }));
    EXPECT_TRUE(logic->state().lastTradeDate.isEmpty());
    EXPECT_FALSE(logic->actionRow().firstEnabled);
    EXPECT_TRUE(logic->actionRow().secondEnabled);
    EXPECT_FALSE(logic->actionRow().thirdEnabled);
}

TEST_F(FinanceRecordLogicTest, RefreshEventReloadsAndDropsTheSelection)
{
    FinanceRecordLogic* logic = start();
    logic->onClickModel(7003);
    drainEvents();
    EXPECT_EQ(logic->state().selectedStatus, QStringLiteral("expire"));
    const int loads = server->requestCount(kRecordPath);
    // The record carries its status twice: the word for display and the code in statusVal that the
    // action row goes by. Both are changed so that they agree.
    editRecord({{"id", 7003}, {"status", "生效中"}, {"statusVal", "effect"}});
    publish(RefreshFinanceRecord{});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kRecordPath) == loads + 1; }));
    // The count rises when the request arrives, before the reply is applied. This second wait is
    // for the new row itself, so the checks below do not read the old list.
    ASSERT_TRUE(waitUntil([&] { return recordOf(*logic, 7003)->statusVal == QLatin1String("effect"); }));
    // Had the selection survived, it would still say "expire" for a contract that is now "effect",
    // and the action row would offer the wrong actions.
    EXPECT_TRUE(logic->state().selectedStatus.isEmpty());
    EXPECT_FALSE(logic->state().selectedRecord.has_value());
    EXPECT_FALSE(recordOf(*logic, 7003)->selected);
    EXPECT_FALSE(overlay.loading);

    // A failed reload keeps the table and the selection.
    logic->onClickModel(7001);
    server->injectFault(kRecordPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                      QStringLiteral("系统繁忙"), 1});
    logic->queryFinanceRecord();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("系统繁忙")); }));
    EXPECT_EQ(logic->state().selectedStatus, QStringLiteral("stop"));
    EXPECT_EQ(logic->state().modelList.size(), 7u);
}

TEST_F(FinanceRecordLogicTest, LockedContractsAnswerWithTheFixedMessages)
{
    // The edit comes before start() because renewalType is read from the loaded list. With the
    // value 3 the second and third buttons answer with a message instead of a dialog.
    editRecord({{"id", 7004}, {"renewalType", 3}});
    FinanceRecordLogic* logic = start();
    logic->onClickModel(7004);
    // The third button is closed until the date is known, and a closed button says nothing, so
    // pressing it earlier would lose the second message.
    ASSERT_TRUE(waitUntil([&] { return !logic->state().lastTradeDate.isEmpty(); }));
    logic->secondButtonAction();
    logic->thirdButtonAction();
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("当前融资不可合同变更，详询客服!"),
                                           QStringLiteral("当前融资不可更改到期方式，详询客服!")}));
    EXPECT_TRUE(navigator.dialogs.isEmpty());

    // Within a day of the last trade date the expiry method is closed, so nothing is said.
    const HeldMarketClock farAhead(QDate::currentDate().addYears(200), QTime(10, 0));
    logic->thirdButtonAction();
    EXPECT_EQ(overlay.toasts.size(), 2);
}

TEST_F(FinanceRecordLogicTest, ButtonsOpenTheirDialogsAndTheTerminationReloads)
{
    FinanceRecordLogic* logic = start();
    logic->onClickModel(7004);
    ASSERT_TRUE(waitUntil([&] { return !logic->state().lastTradeDate.isEmpty(); }));

    logic->secondButtonAction();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs[0].id, FinanceRecordLogic::kContractChangeDialog);
    EXPECT_EQ(navigator.dialogs[0].argument.toMap().value(QStringLiteral("leverRate")).toString(), QStringLiteral("1:2"));

    // The expiry method: the tab shows the method the dialog saved, in words.
    logic->thirdButtonAction();
    ASSERT_EQ(navigator.dialogs.size(), 2);
    EXPECT_EQ(navigator.dialogs[1].id, FinanceRecordLogic::kExpireWayDialog);
    // Two dialogs are waiting, and the answers go to them in the order they were opened: the empty
    // one to the ratio change, then 2 to the expiry method.
    navigator.answerDialog(QVariant());  // the ratio change closed
    navigator.answerDialog(2);
    drainEvents();
    EXPECT_EQ(recordOf(*logic, 7004)->renewalTypeStr, QStringLiteral("到期终止"));
    EXPECT_EQ(recordOf(*logic, 7004)->renewalType, 1);

    // Early termination: the estimate, then the request, which closes the dialog and reloads.
    logic->firstButtonAction();
    // Unlike the other two buttons, the first one asks the server for the estimate before it opens
    // its dialog, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return navigator.dialogs.size() == 3; }));
    const QVariantMap estimate = navigator.dialogs[2].argument.toMap();
    EXPECT_EQ(navigator.dialogs[2].id, FinanceRecordLogic::kOverApplyDialog);
    // The amounts travel as plain text with two decimals; grouping the digits is left to the
    // dialog.
    EXPECT_EQ(estimate.value(QStringLiteral("currentMoney")).toString(), QStringLiteral("500000.00"));
    EXPECT_EQ(estimate.value(QStringLiteral("penaltyInterest")).toString(), QStringLiteral("1250.00"));
    const int loads = server->requestCount(kRecordPath);
    int closed = 0;
    // The callback is how the dialog learns that it may close. It must run once on success and not
    // at all on failure, which the next test checks.
    logic->stopLevelRecord([&closed] { ++closed; });
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kRecordPath) == loads + 1; }));
    EXPECT_TRUE(server->lastRequest(kStopPath).body.startsWith(R"({"marketNo")"));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(overlay.toasts.contains(QStringLiteral("融资终止申请成功")));
    // Nothing is edited here: the devserver moves the contract on to "stopSign" itself, and the
    // reload brings it in. The reload also drops the selection, so the row has to be tapped again
    // below.
    ASSERT_TRUE(waitUntil([&] { return recordOf(*logic, 7004)->statusVal == QLatin1String("stopSign"); }));
    EXPECT_TRUE(logic->state().selectedStatus.isEmpty());

    // A contract awaiting the signature opens the signing dialog; a terminated one the letter.
    logic->onClickModel(7004);
    ASSERT_TRUE(waitUntil([&] { return !logic->state().lastTradeDate.isEmpty(); }));
    // The same button now leads to the signing dialog because the status has changed. It needs no
    // estimate, and its argument is the bare record id.
    logic->firstButtonAction();
    ASSERT_EQ(navigator.dialogs.size(), 4);
    EXPECT_EQ(navigator.dialogs[3].id, FinanceRecordLogic::kAheadOverDialog);
    EXPECT_EQ(navigator.dialogs[3].argument.toLongLong(), 7004);
    logic->onClickModel(7001);
    logic->letterAction();
    ASSERT_TRUE(waitUntil([&] { return navigator.dialogs.size() == 5; }));
    EXPECT_EQ(navigator.dialogs[4].id, FinanceRecordLogic::kOverConfirmDialog);
    EXPECT_EQ(navigator.dialogs[4].argument.toMap().value(QStringLiteral("realName")).toString(), DevAccounts::kDemoRealName);
}

TEST_F(FinanceRecordLogicTest, AFailedTerminationKeepsTheRequestDialog)
{
    FinanceRecordLogic* logic = start();
    server->injectFault(kStopPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                    QStringLiteral("终止失败"), 1});
    int closed = 0;
    logic->stopLevelRecord([&closed] { ++closed; });
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("终止失败")});
    // A callback that came late would be counted here, before the zero is checked.
    drainEvents();
    EXPECT_EQ(closed, 0);
}

// It builds on the records fixture so that a test can run the records tab beside the panel, and so
// that the registry is cleared in the same way.
class FinanceApplyLogicTest : public FinanceRecordLogicTest {
protected:
    FinanceApplyLogic* startPanel(qint64 applyId)
    {
        // The id must be stored before the logic is created, since it decides whether the panel
        // starts as a form or as the terms of an existing application.
        SignedInUser::editTradeAccount([applyId](DBUserTradeAccount& a) { a.applyId = applyId; });
        auto* logic = ControllerRegistry::instance().put(std::make_unique<FinanceApplyLogic>());
        EXPECT_TRUE(waitUntil([logic] { return !logic->state().levelRateList.isEmpty(); }));
        return logic;
    }
    // Publishes the choices as events, each as the text to show and the id to send. A null text
    // leaves that choice untouched, so a test can make one choice without the other.
    static void pick(const char* period, const char* periodId, const char* ratio, const char* ratioId)
    {
        if (period)
            publish(EventPopPeriodResult{QString::fromUtf8(period), QString::fromUtf8(periodId)});
        if (ratio)
            publish(EventPopRatioResult{QString::fromUtf8(ratio), QString::fromUtf8(ratioId)});
        drainEvents();
    }
};

TEST_F(FinanceApplyLogicTest, TheApplicationIdChoosesFormOrTerms)
{
    // Zero and a negative id both mean that there is no application yet: the form opens and no
    // record is fetched. The controller is removed each round so that the next one starts anew
    // with the other id.
    for (qint64 applyId : {qint64(0), qint64(-5)}) {
        FinanceApplyLogic* form = startPanel(applyId);
        EXPECT_TRUE(form->canPick());
        EXPECT_EQ(server->requestCount(kRecordPath), 0);
        ControllerRegistry::instance().remove(form);
    }
    FinanceApplyLogic* terms = startPanel(7004);
    EXPECT_FALSE(terms->canPick());
    ASSERT_TRUE(waitUntil([&] { return !terms->state().modelList.isEmpty(); }));
    EXPECT_TRUE(server->lastRequest(kRecordPath).body.contains(R"("id":7004)"));
    EXPECT_EQ(terms->state().modelList.first().leverRate, QStringLiteral("1:2"));
    // The terms take no application.
    pick("6个月", "6", "1:2", "2");
    terms->replyFinance();
    drainEvents();
    EXPECT_EQ(server->requestCount(kSavePath), 0);
}

TEST_F(FinanceApplyLogicTest, RatioLinesByContentAndNoneForARatioWithout)
{
    FinanceApplyLogic* logic = startPanel(0);
    pick(nullptr, nullptr, "1:2", "2");
    EXPECT_EQ(logic->state().warnLineStr, QStringLiteral("130%"));
    EXPECT_EQ(logic->state().closeLineStr, QStringLiteral("110%"));
    // "1:3" has no lines: the lines of "1:2" must not stay on screen.
    pick(nullptr, nullptr, "1:3", "3");
    EXPECT_EQ(logic->state().ratioId, QStringLiteral("3"));
    EXPECT_TRUE(logic->state().warnLineStr.isEmpty());
    EXPECT_TRUE(logic->state().closeLineStr.isEmpty());

    const QList<ConfigurationItem> lines{{QStringLiteral("1:1"), QStringLiteral("a")},
                                         {QStringLiteral("1:2"), QStringLiteral("b")},
                                         {QStringLiteral("1:1"), QStringLiteral("c")}};
    // The label must match as a whole, so "1" finds nothing and gives an empty string. When a
    // label occurs twice the last entry wins, here "c" over "a".
    EXPECT_EQ(FinanceApplyLogic::lineOf(lines, QStringLiteral("1:1")), QStringLiteral("c"));
    EXPECT_EQ(FinanceApplyLogic::lineOf(lines, QStringLiteral("1")), QString());
    // A row is 30 high and the list grows up to the given number of rows: 3 rows give 90, 9 rows
    // with a limit of 8 stay at 240, and no rows give 0.
    const std::tuple<int, int, int> heights[] = {{0, 8, 0}, {3, 8, 90}, {8, 8, 240}, {9, 8, 240}, {6, 6, 180}, {7, 6, 180}};
    for (const auto& [rows, max, height] : heights)
        EXPECT_EQ(FinanceApplyLogic::listHeight(rows, max), height) << rows << " of " << max;
}

TEST_F(FinanceApplyLogicTest, ApplySendsTheIdsOnceAndTheRecordsReload)
{
    // The records logic has to be running before the application is filed, or it would miss the
    // event that makes it reload.
    FinanceRecordLogic* records = start();
    FinanceApplyLogic* logic = startPanel(0);
    // The period is checked before the ratio, and the first check that fails ends the press. With
    // both missing only the period is asked for.
    logic->replyFinance();
    pick("6个月", "6", nullptr, nullptr);
    logic->replyFinance();
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("请选择有效周期"), QStringLiteral("请选择融资比例")}));
    pick(nullptr, nullptr, "1:2", "2");
    const int loads = server->requestCount(kRecordPath);
    logic->replyFinance();
    logic->replyFinance();  // a second press while the first is on its way, told why it does nothing
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("相同的请求正在处理中，请等待其结果"));
    // The four toasts are the two missing choices, the repeated press and the success.
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.size() == 4; }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("融资申请已提交"));
    // The body carries the ids, "2" and "6", not the texts "1:2" and "6个月" shown on screen. Only
    // the beginning is compared, so the fields after the account number are left open.
    EXPECT_TRUE(server->lastRequest(kSavePath).body.startsWith(
        R"({"businessType":"3","leverRate":"2","effectMonth":"6","accountNo":"80012345",)"));
    EXPECT_FALSE(logic->applyEnabled());
    // The records tab hears of it and shows the new application.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kRecordPath) == loads + 1; }));
    ASSERT_TRUE(waitUntil([&] { return records->state().modelList.front().statusVal == QLatin1String("applyCheck"); }));

    // "申请" is off now: a press files nothing, the choices stay.
    logic->replyFinance();
    drainEvents();
    // The single request covers both the repeated press during the first one and the press after
    // success.
    EXPECT_EQ(server->requestCount(kSavePath), 1);
    EXPECT_EQ(logic->state().ratioStr, QStringLiteral("1:2"));
}

TEST_F(FinanceApplyLogicTest, AFailedApplicationMayBeSentAgainAndAnInertUserSendsNothing)
{
    FinanceApplyLogic* logic = startPanel(0);
    pick("3个月", "3", "1:1", "1");
    server->injectFault(kSavePath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                    QStringLiteral("申请失败"), 1});
    logic->replyFinance();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("申请失败")});
    // After a failure the button and the choices stay as they were, so the same application can be
    // sent without picking again.
    EXPECT_TRUE(logic->applyEnabled());
    logic->replyFinance();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.size() == 2; }));
    EXPECT_EQ(server->requestCount(kSavePath), 2);
    ControllerRegistry::instance().remove(logic);

    // The user's kind is changed before the user is stored again and the new panel is created.
    // Both choices are then made, so the kind alone is what holds the application back.
    DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->organUserType = -1;
    SignedInUser::storeDemo();
    logic = startPanel(0);
    pick("3个月", "3", "1:1", "1");
    EXPECT_FALSE(logic->applyEnabled());
    logic->replyFinance();
    drainEvents();
    EXPECT_EQ(server->requestCount(kSavePath), 2);
    // A press by such a user is ignored without a message.
    EXPECT_EQ(overlay.toasts.size(), 2);
}

}  // namespace finance_record_logic_test
}  // namespace
