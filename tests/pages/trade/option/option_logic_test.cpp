// The OTC option pages' controllers against the devserver: the cell texts of both tables, the
// list request and its filters, the ended contracts' query and date range, the detail's rows
// and heights by status and kind, and the agreement's pick, upload and submission.
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>

#include "common/market_clock.h"
#include "pages/trade/option/option_contract_cells.h"
#include "pages/trade/option/option_enquiry_logic.h"
#include "pages/trade/option/option_history_logic.h"
#include "pages/trade/option/option_pop_detail_logic.h"
#include "pages/trade/option/option_trade_logic.h"
#include "common/stock_universe.h"
#include "common/text_editing_controller.h"
#include "option_fixture.h"
#include "seed_account.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

using namespace OptionFixture;

namespace {
namespace option_logic_test {

// A baseline contract for the table and detail tests. The principal is in CNY and the prices in
// HKD, so a cell that picks the wrong currency shows up. Fields not set here keep their defaults,
// which is what the cases on empty values rely on.
TradeOptionModel contract(qint64 status)
{
    TradeOptionModel c;
    c.id = 7;
    c.status = status;
    c.principal = QStringLiteral("1000000");
    c.principalCny = QStringLiteral("CNY");
    c.openPrice = 12.5;
    c.price = 3;
    c.cny = QStringLiteral("HKD");
    c.accountCurrency = QStringLiteral("HKD");
    return c;
}

TEST(OptionCellsTest, CellsOfBothTablesFormatAsShown)
{
    struct Case {
        const char* what;
        // Changes the baseline contract for one case; left empty when the baseline will do.
        std::function<void(TradeOptionModel&)> edit;
        bool ended;
        int column;
        const char* shown;
    };
    // Empty and zero are told apart by column: an empty exercisable principal reads "--" but "0"
    // reads "0 CNY", while an empty P&L reads "0.00". The P&L in column 15 depends on the status
    // too: with 6 or 1 it stays "--" even though 55 was sent, with 2 or 7 the figure is shown.
    const QList<Case> cases{
        {"principal, no decimals", {}, false, 6, "1,000,000 CNY"},
        {"principal sent with separators", [](auto& c) { c.principal = QStringLiteral("1,000,000.00"); }, false, 6,
         "1,000,000 CNY"},
        {"open price, 4 decimals", {}, false, 8, "12.5000 HKD"},
        {"current price, 2 decimals", {}, false, 9, "3.00 HKD"},
        {"empty exercisable principal", {}, false, 7, "--"},
        {"zero exercisable principal", [](auto& c) { c.canNominalPrincipal = QStringLiteral("0"); }, false, 7, "0 CNY"},
        {"P&L pending upload", [](auto& c) { c.status = 6; c.ykmoney = QStringLiteral("55"); }, false, 15, "--"},
        {"P&L new under review", [](auto& c) { c.status = 1; c.ykmoney = QStringLiteral("55"); }, false, 15, "--"},
        {"P&L in force", [](auto& c) { c.ykmoney = QStringLiteral("-1234.567"); }, false, 15, "-1,234.57"},
        {"P&L exercise under review", [](auto& c) { c.status = 7; c.ykmoney = QStringLiteral("8"); }, false, 15, "8.00"},
        {"empty P&L in force", {}, false, 15, "0.00"},
        {"link", {}, false, 16, "详情"},
        {"ended: empty final price", {}, true, 8, "--"},
        {"ended: final price", [](auto& c) { c.lastPrice = QStringLiteral("10"); }, true, 8, "10.0000 HKD"},
        {"ended: empty settlement", {}, true, 13, "0.00"},
        {"ended: settlement", [](auto& c) { c.settleMoney = QStringLiteral("18,560.5"); }, true, 13, "18,560.50"},
        {"ended: open price", {}, true, 7, "12.5000 HKD"},
    };
    for (const Case& k : cases) {
        // Status 2, in force, is the starting point; the cases on other statuses set their own in
        // edit.
        TradeOptionModel c = contract(2);
        // Calling an empty std::function throws, so the cases without an edit have to be skipped.
        if (k.edit)
            k.edit(c);
        // Column numbers belong to one table: 8 is the open price among the current contracts but
        // the final price among the ended ones, whose open price is in 7.
        const QString shown = k.ended ? OptionContractCells::endedCell(c, k.column) : OptionContractCells::currentCell(c, k.column);
        EXPECT_EQ(shown, QString::fromUtf8(k.shown)) << k.what;
    }
    // With 17 columns the last index is 16, the details link checked above.
    EXPECT_EQ(OptionContractCells::currentColumns().size(), 17);
    EXPECT_EQ(OptionContractCells::endedColumns().size(), 16);
    // Asking past the last column is harmless.
    EXPECT_EQ(OptionContractCells::currentCell(contract(2), 99), QString());
}

TEST(OptionDetailLinesTest, HeightsAndRowsFollowStatusAndKind)
{
    // The id matters: a pending exercise counts by having one other than 0, as the check after the
    // loop shows.
    OptionExerciseDetail pending;
    pending.id = 9;
    pending.exerciseStyle = QStringLiteral("全部行权");
    OptionExerciseDetail past;
    past.id = 3;
    past.exerciseDate = QStringLiteral("2026-01-02");

    struct Case {
        const char* what;
        qint64 status;
        int kind;
        bool withPending;
        bool withPast;
        int height;
        QStringList present;
        QStringList absent;
    };
    // Status 6 gives 630. In force, either a pending or a past exercise gives 600, and neither
    // gives 550. The last two cases separate status from kind: the current price row goes away
    // with status 5 but stays for status 2 in the ended list, while the exercisable price row is
    // missing from the ended list even for status 2.
    const QList<Case> cases{
        {"awaiting agreement, no exercises", 6, 0, false, false, 630, {"可行权名义本金", "可行权价", "现价2", "到期日", "可行权日"},
         {"终止日", "最终价格", "结算金额", "行权审核", "行权记录"}},
        {"in force with a pending exercise", 2, 0, true, false, 600, {"行权审核", "行权方式"}, {"行权记录"}},
        {"in force, past exercises only", 2, 0, false, true, 600, {"行权记录", "行权日期"}, {"行权审核"}},
        {"in force, no exercise data", 2, 0, false, false, 550, {"可行权价"}, {"行权审核", "行权记录"}},
        {"ended, from the ended list", 5, 1, false, false, 550, {"终止日", "最终价格", "结算金额"},
         {"可行权名义本金", "现价2", "到期日", "可行权日", "可行权价"}},
        {"in force, from the ended list", 2, 1, false, false, 550, {"现价2"}, {"可行权价"}},
    };
    for (const Case& k : cases) {
        TradeOptionModel c = contract(k.status);
        if (k.withPending)
            c.checkOptionexerciseList = pending;
        // The same exercise twice, so that the count of date rows below can prove that past
        // exercises are listed one by one.
        if (k.withPast)
            c.optionexerciseList = {past, past};
        EXPECT_EQ(OptionPopDetailLogic::dialogHeight(c, k.status), k.height) << k.what;
        QStringList keys;
        // Rows are compared by their label keys and not by displayed text, so the test doesn't
        // depend on how the labels are translated.
        for (const OptionPopDetailLogic::Line& line : OptionPopDetailLogic::lines(c, k.status, k.kind))
            keys.append(line.labelKey);
        for (const QString& key : k.present)
            EXPECT_TRUE(keys.contains(key)) << k.what << ": " << key.toStdString();
        for (const QString& key : k.absent)
            EXPECT_FALSE(keys.contains(key)) << k.what << ": " << key.toStdString();
        if (k.withPast) {
            EXPECT_EQ(keys.count(QStringLiteral("行权日期")), 2) << k.what;
        }
    }

    // A pending exercise with id 0 is no exercise, whatever its other fields say.
    TradeOptionModel c = contract(2);
    c.checkOptionexerciseList.exerciseStyle = QStringLiteral("全部行权");
    EXPECT_EQ(OptionPopDetailLogic::dialogHeight(c, 2), 550);

    // Values of the rows that are worked out.
    struct Value {
        const char* key;
        std::function<void(TradeOptionModel&)> edit;
        const char* shown;
    };
    // Type 1 reads as a call; 2 and the unset 0 both read as a put. An exercisable price of "0"
    // counts as missing and reads "--", unlike the exercisable principal in the table, where "0"
    // is shown as a figure.
    const QList<Value> values{
        {"类型", [](auto& m) { m.mType = 1; }, "看涨"},
        {"类型", [](auto& m) { m.mType = 2; }, "看跌"},
        {"类型", [](auto& m) { m.mType = 0; }, "看跌"},
        {"可行权价", [](auto& m) { m.canNominalPrice = QString(); }, "--"},
        {"可行权价", [](auto& m) { m.canNominalPrice = QStringLiteral("0"); }, "--"},
        {"可行权价", [](auto& m) { m.canNominalPrice = QStringLiteral("12.34"); }, "12.3400 HKD"},
        {"标的证券", [](auto& m) { m.commodity = QStringLiteral("腾讯"); m.code = QStringLiteral("00700"); }, "腾讯 00700"},
        {"期权费", [](auto& m) { m.optionFee = QStringLiteral("12000"); }, "12,000.00 HKD"},
    };
    for (const Value& v : values) {
        TradeOptionModel m = contract(2);
        v.edit(m);
        // A marker that no row would show, so a missing row fails differently from a row with an
        // empty value.
        QString shown = QStringLiteral("<none>");
        for (const OptionPopDetailLogic::Line& line : OptionPopDetailLogic::lines(m, 2, 0))
            if (line.labelKey == QString::fromUtf8(v.key))
                shown = line.value;
        EXPECT_EQ(shown, QString::fromUtf8(v.shown)) << v.key;
    }
}

// Runs each test signed in, with MainLogic registered. The option list lives in MainLogic's state
// and not in the list controller, so tests read rows through main.
class OptionLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because startSession signs in and waits for the user id to
        // arrive.
        StartedAppTest::SetUp();
        main = startSession();
    }
    void TearDown() override
    {
        // The ended contracts' test switches to English, and a failed ASSERT there would return
        // before it switches back. Resetting here keeps the Chinese texts valid for the next test.
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        // The registry outlives a single test, so its controllers are dropped here, while the base
        // fixture is still up. The pointers handed out by put, main among them, are not to be used
        // after this.
        ControllerRegistry::instance().clear();
        StartedAppTest::TearDown();
    }

    // Waits until `path` has been asked once more than `before` and the reply is read.
    void waitForRequest(const QString& path, int before)
    {
        // Both conditions are needed: the count grows when the request arrives, the loading
        // overlay goes when the reply has been dealt with. Take `before` ahead of the action that
        // sends the request, or the wait runs out. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(path) > before && !overlay.loading; }))
            << path.toStdString();
        drainEvents();
    }

    OptionTradeLogic* openList()
    {
        // Counted before the controller exists, because creating it is what sends the first list
        // request.
        const int before = server->requestCount(kList);
        auto* logic = ControllerRegistry::instance().put(std::make_unique<OptionTradeLogic>());
        waitForRequest(kList, before);
        return logic;
    }

    // Owned by the registry; valid from SetUp until TearDown clears it.
    MainLogic* main = nullptr;
};

TEST_F(OptionLogicTest, AnEnquiryTakesItsUnderlyingByCode)
{
    auto* enquiry = ControllerRegistry::instance().put(std::make_unique<OptionEnquiryLogic>());
    // Any Hong Kong stock will do, so the test takes the first and doesn't depend on a certain
    // code.
    const StockRef hk = StockUniverse::current().hkStockListMaps.values().first();
    StockRef mainland;
    for (const StockRef& stock : StockUniverse::current().stockListMaps.values()) {
        // Type 3 is the kind of stock whose notional is expected in CNY below.
        if (stock->type == 3) {
            mainland = stock;
            break;
        }
    }
    // Both are dereferenced in the loop, so a universe without one of them has to stop the test
    // here.
    ASSERT_TRUE(hk && mainland);
    struct Case {
        StockRef stock;
        const char* unit;
    };
    // The Hong Kong stock goes last on purpose: the check after the loop expects it to be still
    // chosen once an unknown code has been clicked.
    for (const Case& c : {Case{mainland, "万 CNY"}, Case{hk, "万 HKD"}}) {
        SCOPED_TRACE(c.stock->innerCode.toStdString());
        ConsoleCapture console;
        // Focus is given first, so that losing it after the choice can be observed.
        enquiry->focusInput();
        enquiry->clickStock(c.stock->innerCode);
        // A reference to the controller's live state, not a copy; the wait for the focus below
        // relies on seeing it change.
        const OptionEnquiryState& s = enquiry->state();
        EXPECT_EQ(s.underlying, c.stock);
        EXPECT_EQ(s.underlyingNameText, c.stock->name);
        EXPECT_EQ(s.unitText, QString::fromUtf8(c.unit));
        EXPECT_EQ(s.notionalText, QStringLiteral("100"));
        EXPECT_TRUE(s.chosen);
        EXPECT_EQ(s.code, c.stock->code);
        EXPECT_TRUE(console.all().contains(QString::number(c.stock->type)));
        // The input gives up the focus a moment after the choice.
        EXPECT_TRUE(s.inputFocused);
        EXPECT_TRUE(waitUntil([&] { return !s.inputFocused; }));
    }
    // A code that the universe does not hold changes nothing.
    enquiry->clickStock(QStringLiteral("NOSUCH.XX"));
    EXPECT_EQ(enquiry->state().underlying, hk);
    EXPECT_EQ(enquiry->state().unitText, QStringLiteral("万 HKD"));
}

TEST_F(OptionLogicTest, ListFiltersGoOutAsTypedAndOnlyQueryLoads)
{
    OptionTradeLogic* logic = openList();
    // "全部" sends the status present and empty.
    QJsonObject body = ownKeys(server->lastRequest(kList));
    EXPECT_TRUE(body.contains(QStringLiteral("status")));
    EXPECT_EQ(body.value(QStringLiteral("status")), QJsonValue(QString()));
    EXPECT_EQ(body.value(QStringLiteral("contractno")), QJsonValue(QString()));
    EXPECT_EQ(body.value(QStringLiteral("codeOrName")), QJsonValue(QString()));
    // The two fallbacks differ, 0 from toInteger for a missing or non-numeric value and -1 for a
    // missing user, so two absences can't pass as a match.
    EXPECT_EQ(body.value(QStringLiteral("userid")).toInteger(), main->state().user.userId.value_or(-1));
    // The unfiltered row count, which the reset and the failed load below have to come back to or
    // keep.
    const qsizetype all = main->state().optionList.size();
    EXPECT_EQ(all, 4);

    // Choosing a status changes the choice only.
    const int before = server->requestCount(kList);
    logic->chooseStatus(1);
    // Gives a request sent by mistake the chance to go out before the count is compared.
    drainEvents();
    EXPECT_EQ(server->requestCount(kList), before);
    EXPECT_EQ(main->state().optionList.size(), all);

    struct Case {
        int index;
        const char* sent;
        qint64 status;
    };
    // The index in the drop-down is not the status code: 1 to 4 stand for 6, 1, 7 and 2, which are
    // pending upload, new under review, exercise under review and in force.
    for (const Case& k : {Case{1, "6", 6}, Case{2, "1", 1}, Case{3, "7", 7}, Case{4, "2", 2}}) {
        logic->chooseStatus(k.index);
        const int count = server->requestCount(kList);
        logic->getList();
        waitForRequest(kList, count);
        EXPECT_EQ(ownKeys(server->lastRequest(kList)).value(QStringLiteral("status")).toString(), QString::fromLatin1(k.sent));
        // Without rows the loop below would check nothing and pass.
        ASSERT_FALSE(main->state().optionList.isEmpty()) << k.sent;
        for (const TradeOptionModel& c : main->state().optionList)
            EXPECT_EQ(c.status, k.status);
    }

    // A filter that finds nothing empties the list and says so; "重置" brings all back.
    logic->contractNoController()->setText(QStringLiteral("NO-SUCH"));
    logic->nameController()->setText(QStringLiteral("示范"));
    int count = server->requestCount(kList);
    logic->getList();
    waitForRequest(kList, count);
    body = ownKeys(server->lastRequest(kList));
    EXPECT_EQ(body.value(QStringLiteral("contractno")).toString(), QStringLiteral("NO-SUCH"));
    EXPECT_EQ(body.value(QStringLiteral("codeOrName")).toString(), QStringLiteral("示范"));
    EXPECT_TRUE(main->state().optionList.isEmpty());
    EXPECT_TRUE(overlay.toasts.contains(QStringLiteral("暂无数据")));

    count = server->requestCount(kList);
    // The reset reloads by itself; no getList is needed after it.
    logic->resetCondition();
    waitForRequest(kList, count);
    EXPECT_EQ(logic->state().statusIndex, 0);
    EXPECT_TRUE(logic->contractNoController()->text().isEmpty());
    EXPECT_TRUE(logic->nameController()->text().isEmpty());
    EXPECT_EQ(ownKeys(server->lastRequest(kList)).value(QStringLiteral("status")), QJsonValue(QString()));
    EXPECT_EQ(main->state().optionList.size(), all);

    // A failed load keeps the rows and shows the server's words.
    server->injectFault(kList, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("系统繁忙"), 1});
    count = server->requestCount(kList);
    logic->getList();
    waitForRequest(kList, count);
    EXPECT_EQ(main->state().optionList.size(), all);
    // The last toast is compared because the one from the empty result above is still in the list.
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("系统繁忙"));
}

TEST_F(OptionLogicTest, DetailOpensWithTheFetchedContractAndItsKind)
{
    OptionTradeLogic* list = openList();
    auto* ended = ControllerRegistry::instance().put(std::make_unique<OptionHistoryLogic>());
    drainEvents();
    // The ended list loads on creation too. Its loading overlay has to be gone first, since
    // waitForRequest takes the overlay as the sign that its own reply was read.
    ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
    navigator.dialogs.clear();

    int before = server->requestCount(kDetail);
    list->optionDetail(302);
    waitForRequest(kDetail, before);
    // The id goes out as a string here, while the submission of an agreement sends it as a number.
    EXPECT_EQ(ownKeys(server->lastRequest(kDetail)).value(QStringLiteral("id")), QJsonValue(QStringLiteral("302")));
    ended->optionDetail(305);
    // The baseline is moved by one for the request already made, so this waits for the second.
    waitForRequest(kDetail, before + 1);
    ASSERT_EQ(navigator.dialogs.size(), 2);
    const OptionDetailRequest fromList = OptionDetailRequest::fromVariant(navigator.dialogs[0].argument);
    EXPECT_EQ(navigator.dialogs[0].id, OptionPopDetailLogic::kDialogId);
    EXPECT_EQ(fromList.contract.id, 302);
    EXPECT_EQ(fromList.status, 6);
    // The kind that lines() takes: 0 when opened from the current list, 1 from the ended one.
    EXPECT_EQ(fromList.detailType, 0);
    const OptionDetailRequest fromEnded = OptionDetailRequest::fromVariant(navigator.dialogs[1].argument);
    EXPECT_EQ(fromEnded.status, 5);
    EXPECT_EQ(fromEnded.detailType, 1);

    // An unknown contract opens nothing and says nothing.
    const qsizetype toasts = overlay.toasts.size();
    list->optionDetail(999999);
    // The reply has to be in before checking that nothing opened; checked earlier, the test would
    // pass whatever the reply led to.
    waitForRequest(kDetail, before + 2);
    EXPECT_EQ(navigator.dialogs.size(), 2);
    EXPECT_EQ(overlay.toasts.size(), toasts);
}

TEST_F(OptionLogicTest, EndedContractsQueryTheirRangeAndKeepItWithin30Days)
{
    auto* logic = ControllerRegistry::instance().put(std::make_unique<OptionHistoryLogic>());
    // Nothing has asked for the ended list before in this test, so the baseline is 0.
    waitForRequest(kEnded, 0);
    const QDate today = MarketClock::calendarDay();
    // Seven calendar days, from six days back up to today. The status is the number 5 here, while
    // the current list sends its status as a string. The whole body is compared, so an extra key
    // fails as well, and the reset at the end has to produce the same body again.
    QJsonObject expected{{"status", 5},
                         {"startDate", today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd"))},
                         {"endDate", today.toString(QStringLiteral("yyyy-MM-dd"))},
                         {"name", ""},
                         {"codeOrName", ""}};
    EXPECT_EQ(ownKeys(server->lastRequest(kEnded)), expected);
    // The seeded ended contracts stopped 40 and 75 days ago: none in the last week.
    EXPECT_TRUE(logic->state().rows.empty());

    // A range of 30 whole days is taken, 31 are refused with the dates kept.
    const DateRange thirty{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    logic->updateTime(thirty);
    EXPECT_EQ(logic->state().startDate, QStringLiteral("2026-03-01"));
    EXPECT_EQ(logic->state().endDate, QStringLiteral("2026-03-31"));
    logic->updateTime({QDate(2026, 3, 1), QDate(2026, 4, 1)});
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("时间跨度不能超过30天"));
    EXPECT_EQ(logic->state().endDate, QStringLiteral("2026-03-31"));

    // A range over the seeded contracts, with the contract number sent under "name".
    logic->updateTime({today.addDays(-80), today.addDays(-50)});
    int count = server->requestCount(kEnded);
    logic->queryHistoryOptionList();
    waitForRequest(kEnded, count);
    ASSERT_EQ(logic->state().rows.size(), 1u);
    // A copy, because the next query replaces the rows it is read from.
    const QString number = logic->state().rows.front().contract.contractNo;
    logic->nameTextController()->setText(number);
    count = server->requestCount(kEnded);
    logic->queryHistoryOptionList();
    waitForRequest(kEnded, count);
    EXPECT_EQ(ownKeys(server->lastRequest(kEnded)).value(QStringLiteral("name")).toString(), number);
    EXPECT_FALSE(ownKeys(server->lastRequest(kEnded)).contains(QStringLiteral("contractno")));
    EXPECT_EQ(logic->state().rows.size(), 1u);
    EXPECT_EQ(logic->state().rows.front().contract.buySelldirection, QStringLiteral("买入"));

    // A language switch asks again, in the background, for the rows shown (not for a name typed
    // since), whose server words come in the new language.
    logic->bdController()->setText(QStringLiteral("typed, not asked"));
    // Cleared so that the checks below see just what the language switch causes.
    overlay.toasts.clear();
    overlay.loadingShows = 0;
    count = server->requestCount(kEnded);
    // The locale changes before the event goes out, because the request made in response must
    // already ask for the new language.
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    publish(EventLanguage{});
    // waitForRequest wouldn't do: a background load shows no overlay, so it could return before
    // the reply is read. The translated direction in the row proves that the new reply has
    // arrived.
    ASSERT_TRUE(waitUntil([&] {
        const auto& rows = logic->state().rows;
        return rows.size() == 1 && rows.front().contract.buySelldirection == QStringLiteral("Buy");
    }));
    EXPECT_EQ(server->requestCount(kEnded), count + 1);
    EXPECT_EQ(ownKeys(server->lastRequest(kEnded)).value(QStringLiteral("name")).toString(), number);
    EXPECT_EQ(ownKeys(server->lastRequest(kEnded)).value(QStringLiteral("codeOrName")).toString(), QString());
    EXPECT_EQ(overlay.loadingShows, 0);
    EXPECT_TRUE(overlay.toasts.isEmpty());
    // Back to Chinese before the next query, whose toast is compared with the Chinese text.
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));

    // Rows, then an empty reply: the table empties and says so.
    logic->bdController()->setText(QStringLiteral("NO-SUCH"));
    overlay.toasts.clear();
    count = server->requestCount(kEnded);
    logic->queryHistoryOptionList();
    waitForRequest(kEnded, count);
    EXPECT_TRUE(logic->state().rows.empty());
    EXPECT_TRUE(overlay.toasts.contains(QStringLiteral("暂无数据")));

    // "重置" empties the fields and goes back to the last week.
    count = server->requestCount(kEnded);
    logic->resetCondition();
    waitForRequest(kEnded, count);
    EXPECT_EQ(ownKeys(server->lastRequest(kEnded)), expected);
}

// Adds what the agreement tests need: a detail controller for a listed contract and a temporary
// folder, removed with the fixture, for the files to pick.
class OptionUploadTest : public OptionLogicTest {
protected:
    // Builds the request from the rows MainLogic holds, without asking the server for the detail,
    // so openList must have run before.
    OptionPopDetailLogic* openDetail(qint64 id)
    {
        OptionDetailRequest request;
        for (const TradeOptionModel& c : main->state().optionList)
            if (c.id == id)
                request = {c, c.status, 0};
        // An id that isn't in the list leaves the request at its defaults and is reported here. It
        // can't be an ASSERT, which needs a function returning void.
        EXPECT_EQ(request.contract.id, id);
        return ControllerRegistry::instance().put(std::make_unique<OptionPopDetailLogic>(request));
    }

    QTemporaryDir dir;
};

TEST_F(OptionUploadTest, UploadThenSubmitSendsTheStoredObjectAndReloadsTheList)
{
    openList();
    OptionPopDetailLogic* detail = openDetail(302);

    // A second upload replaces the first; the submission carries only the last.
    for (const char* name : {"first.pdf", "signed.PDF"}) {
        platform.pickedFile = writeFile(dir, QString::fromLatin1(name), pdfBytes(name));
        const int before = server->requestCount(kUpload);
        EXPECT_EQ(detail->choosePdf(), OptionPopDetailLogic::PickOutcome::Accepted);
        waitForRequest(kUpload, before);
        ASSERT_TRUE(detail->state().upload.has_value()) << name;
        EXPECT_EQ(detail->state().upload->fileName, QString::fromLatin1(name));
    }
    // The ASSERT in the loop has made sure that there is a value to copy.
    const RespUploadPicture upload = *detail->state().upload;
    EXPECT_FALSE(upload.objectId.isEmpty());
    // The two must differ, or the body check below couldn't tell that the key "url" carries the
    // object id and not the address.
    EXPECT_NE(upload.url, upload.objectId);

    // Taken before submitting, because the reload follows a successful submission without further
    // action.
    const int lists = server->requestCount(kList);
    detail->uploadOption(302);
    waitForRequest(kSubmit, 0);
    const QJsonObject body = ownKeys(server->lastRequest(kSubmit));
    const QJsonObject expected{{"file", QJsonArray{QJsonObject{{"fileName", "signed.PDF"}, {"url", upload.objectId}}}},
                               {"id", 302}};
    EXPECT_EQ(body, expected);
    EXPECT_TRUE(detail->state().closed);
    waitForRequest(kList, lists);
    // The contract now waits for review.
    for (const TradeOptionModel& c : main->state().optionList)
        if (c.id == 302) {
            // The contract started at 6, pending upload, and the reloaded row shows 1, new under
            // review.
            EXPECT_EQ(c.status, 1);
        }
}

TEST_F(OptionUploadTest, NothingGoesOutWithoutAReadablePdf)
{
    openList();
    OptionPopDetailLogic* detail = openDetail(302);

    // "确定" first: the toast, and nothing sent.
    detail->uploadOption(302);
    drainEvents();
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("请先上传pdf文件"));
    EXPECT_FALSE(detail->state().closed);

    struct Case {
        const char* what;
        QString path;
        OptionPopDetailLogic::PickOutcome outcome;
        // Null when no toast at all is expected, as after a cancelled pick.
        const char* toast;
    };
    // Name and content are checked separately: a.txt has PDF content under a wrong name, fake.pdf
    // the right name over bytes that don't start like a PDF. The missing file has a fitting name
    // and fails on reading instead.
    const QList<Case> cases{
        {"cancelled", QString(), OptionPopDetailLogic::PickOutcome::Cancelled, nullptr},
        {"not a pdf by name", writeFile(dir, QStringLiteral("a.txt"), pdfBytes("x")),
         OptionPopDetailLogic::PickOutcome::NotPdf, "请选择PDF格式的文件"},
        {"not a pdf inside", writeFile(dir, QStringLiteral("fake.pdf"), "PK\x03\x04 zip"),
         OptionPopDetailLogic::PickOutcome::NotPdf, "请选择PDF格式的文件"},
        {"gone", dir.filePath(QStringLiteral("gone.pdf")), OptionPopDetailLogic::PickOutcome::Unreadable,
         "文件无法读取，请重新选择"},
    };
    for (const Case& k : cases) {
        // Emptied for each case, so that the whole list can be compared and a second toast would
        // fail.
        overlay.toasts.clear();
        platform.pickedFile = k.path;
        EXPECT_EQ(detail->choosePdf(), k.outcome) << k.what;
        drainEvents();
        if (k.toast)
            EXPECT_EQ(overlay.toasts, QStringList{QString::fromUtf8(k.toast)}) << k.what;
        else
            EXPECT_TRUE(overlay.toasts.isEmpty()) << k.what;
    }
    // Counted after the events have been drained, so a late upload would show. The zeros also
    // serve as the baselines for the waits below.
    EXPECT_EQ(server->requestCount(kUpload), 0);
    EXPECT_EQ(server->requestCount(kSubmit), 0);
    EXPECT_FALSE(detail->state().upload.has_value());

    // A failed upload keeps the earlier agreement and shows the server's words.
    platform.pickedFile = writeFile(dir, QStringLiteral("ok.pdf"), pdfBytes("ok"));
    detail->choosePdf();
    waitForRequest(kUpload, 0);
    // Copied before the second pick, to compare with what the state holds after the failure.
    const RespUploadPicture kept = *detail->state().upload;
    server->injectFault(kUpload, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("上传失败"), 1});
    // The picked file is still ok.pdf; what fails is the server's answer, not the choice.
    detail->choosePdf();
    waitForRequest(kUpload, 1);
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("上传失败"));
    EXPECT_EQ(detail->state().upload->objectId, kept.objectId);

    // A refused submission says nothing and leaves the dialog open to try again.
    server->injectFault(kSubmit, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("稍后再试"), 1});
    const qsizetype toasts = overlay.toasts.size();
    detail->uploadOption(302);
    // The refused submission counts as a request too, which is why the retry below waits from 1.
    waitForRequest(kSubmit, 0);
    EXPECT_FALSE(detail->state().closed);
    EXPECT_EQ(overlay.toasts.size(), toasts);
    // The same call succeeds this time: the fault was used up by the first attempt, and the
    // uploaded agreement is still held, so no new upload is needed.
    detail->uploadOption(302);
    waitForRequest(kSubmit, 1);
    EXPECT_TRUE(detail->state().closed);
}

}  // namespace option_logic_test
}  // namespace
