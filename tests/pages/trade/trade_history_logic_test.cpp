// The history tab and its three lists against the devserver: the head's switch and date-range
// rule, the picker's bounds, "查询" reaching only the list shown, the export address and what
// never reaches the console, the summary's absent versus empty data, and the quiet reload after a
// push that closes a loading indicator and nothing else.
#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "common/controller_registry.h"
#include "common/market_clock.h"
#include "config/build_config.h"
#include "common/date_range.h"
#include "dev_accounts.h"
#include "pages/trade/trade_history/order_deal_history_logic.h"
#include "pages/trade/trade_history/order_hz_record_logic.h"
#include "pages/trade/trade_history/order_record_history_logic.h"
#include "pages/trade/trade_history/trade_history_logic.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace trade_history_logic_test {

// Request paths of the deals, the summary and the orders list. The helpers below compare the
// server's request count for one of these before and after an action, so a path that differs from
// the one a controller sends makes the wait run out instead of matching.
const QString kDeals = QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal");
const QString kSummary = QStringLiteral("ZadovodAvuVUD/trade/getTradeTotal");
const QString kOrders = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");

// Text that does not fit the pattern gives an invalid QDate and no error, so the literals need
// four-digit years and zero-padded months and days.
QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd"));
}

// The market's day: the computer's clock in Hong Kong while no server has spoken.
QString today()
{
    return DateRange::text(MarketClock::calendarDay());
}

// Fixture for the head and list controllers. Its helpers share one scheme: note the state before
// an action, act, wait for the difference, then drain the event loop so that handlers still queued
// have run before the test looks at the controller.
class TradeHistoryLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        // Stored before a controller exists, because a list sends its first load as soon as it is
        // registered and sends nothing without an open trade account, as the last test shows.
        SignedInUser::storeDemoWithOpenTradeAccount();
    }
    void TearDown() override
    {
        // The registry is a process-wide singleton, so the controllers are removed here, and
        // before the base class takes down what it set up. Left in place, they could still react
        // to events in the next test.
        ControllerRegistry::instance().clear();
        StartedAppTest::TearDown();
    }

    // Registers a list controller (which makes its first load) and waits for that load's answer.
    template <class Logic>
    Logic* openList(const QString& path)
    {
        // Counted before the controller is registered: registering starts the load, and a later
        // count could already include that request and leave the wait hoping for a second one.
        const int before = server->requestCount(path);
        auto* logic = ControllerRegistry::instance().put(std::make_unique<Logic>());
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. After a timeout the caller still gets the controller
        // and the test goes on.
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(path) > before; }));
        drainEvents();
        return logic;
    }

    // Runs `act` and waits for the request it sends to `path` to be answered and read.
    void waitRequest(const QString& path, const std::function<void()>& act)
    {
        // A request to the path from any source ends the wait, so `act` should be the one thing
        // that can cause it. The ASSERT below leaves this helper alone; the calling test carries
        // on after a failure.
        const int before = server->requestCount(path);
        act();
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(path) > before; }));
        drainEvents();
    }

    // Runs `act` and waits until `logic` has read the reply of the load it starts.
    void waitRedraw(BaseLogic* logic, const std::function<void()>& act)
    {
        // Waits for the controller's signal and not for the server's count, as a request that has
        // arrived says nothing about whether its reply is in the state yet. The connection is made
        // before `act` runs, so a change emitted during the call counts too.
        bool changed = false;
        auto connection = QObject::connect(logic, &BaseLogic::changed, logic, [&changed] { changed = true; });
        act();
        ASSERT_TRUE(waitUntil([&] { return changed; }));
        QObject::disconnect(connection);
        drainEvents();
    }

    // A body that is no JSON object comes back as an empty object, so a bad request shows up as
    // failed comparisons on its fields and not as a crash.
    QJsonObject lastBody(const QString& path) const
    {
        return QJsonDocument::fromJson(server->lastRequest(path).body).object();
    }

    // What a browser gets at an export address.
    struct Download {
        // Stays 0 when no HTTP answer came, because the missing status attribute converts to 0.
        int status = 0;
        QByteArray disposition;
        QByteArray body;
    };
    // Uses a network manager of its own that shares no headers or cookies with the app, so the
    // address alone has to carry the session, as it does when handed to a browser.
    Download download(const QString& address)
    {
        QNetworkAccessManager browser;
        // The address must arrive already percent-encoded: strict parsing keeps its escapes as
        // they are and gives an invalid URL for malformed ones, where tolerant parsing would
        // repair them and hide an encoding mistake.
        QNetworkReply* reply = browser.get(QNetworkRequest(QUrl::fromEncoded(address.toLatin1(), QUrl::StrictMode)));
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        Download d{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                   reply->rawHeader("Content-Disposition"), reply->readAll()};
        delete reply;
        return d;
    }
};

// The head is registered without any list controller, which lets the final request count speak for
// the head's own behaviour.
TEST_F(TradeHistoryLogicTest, HeadStartsOnTodayAndASwitchResetsOnlyTheRange)
{
    auto* head = ControllerRegistry::instance().put(std::make_unique<TradeHistoryLogic>());
    EXPECT_EQ(head->state().historyListType, 0);
    EXPECT_EQ(head->state().startDate, today());
    EXPECT_EQ(head->state().endDate, today());
    EXPECT_EQ(head->state().bannerHeight, 26);

    // The range is moved away from today first; otherwise a reset to today could not be told from
    // a range left alone. After the switch both ends are today again while the typed code 00700
    // stays.
    head->setNameOrCode(QStringLiteral("00700"));
    head->updateTime({day("2024-01-01"), day("2024-01-31")});
    head->changeHistoryListType(2);
    EXPECT_EQ(head->state().listType, 2);
    EXPECT_EQ(head->state().bannerHeight, 0);
    EXPECT_EQ(head->state().startDate, today());
    EXPECT_EQ(head->state().endDate, today());
    EXPECT_EQ(head->state().nameOrCode, QStringLiteral("00700"));
    head->changeHistoryListType(1);
    EXPECT_EQ(head->state().bannerHeight, 28);
    // Nothing was asked by the switches themselves.
    EXPECT_EQ(server->requestCount(kOrders) + server->requestCount(kSummary), 0);
}

TEST_F(TradeHistoryLogicTest, ShowingTheHistoryPageFocusesTheTab)
{
    // The tab's place among the bottom pages: fourth with algorithmic orders shown, third without.
    EXPECT_TRUE(TradeHistoryLogic::isHistoryPage(3, true));
    EXPECT_FALSE(TradeHistoryLogic::isHistoryPage(2, true));
    EXPECT_TRUE(TradeHistoryLogic::isHistoryPage(2, false));
    EXPECT_FALSE(TradeHistoryLogic::isHistoryPage(3, false));

    auto* head = ControllerRegistry::instance().put(std::make_unique<TradeHistoryLogic>());
    int focused = 0;
    QObject::connect(head, &TradeHistoryLogic::focusRequested, head, [&focused] { ++focused; });
    // A user without the flag counts as 2, which means not shown. With the flag at 1 the history
    // tab is page 3, otherwise page 2, the same rule as the static checks above.
    const bool shown = DBManager::getInstance().getUser().algorithmState.value_or(2) == 1;
    publish(EventTradePageViewChange{shown ? 3.0 : 2.0, 0});
    drainEvents();
    EXPECT_EQ(focused, 1);
    // The index that would be right under the opposite flag, then page 0: neither may raise the
    // count above 1.
    publish(EventTradePageViewChange{shown ? 2.0 : 3.0, 0});
    publish(EventTradePageViewChange{0.0, 0});
    drainEvents();
    EXPECT_EQ(focused, 1);
}

TEST_F(TradeHistoryLogicTest, DateRangeOfAtMostThirtyDays)
{
    struct Case {
        const char* first;
        const char* last;
        bool accepted;
    };
    // The limit is on the distance between the two dates, so 1 to 31 January passes although it
    // covers 31 calendar days. From 28 February 2024 it is 1 day to the 29th and 29 more to 29
    // March, 30 in all.
    const Case cases[] = {
        {"2024-01-01", "2024-01-31", true},   // 30 days apart
        {"2024-01-01", "2024-02-01", false},  // 31
        {"2024-02-28", "2024-03-29", true},   // across a leap day, 30
        {"2024-03-05", "2024-03-05", true},   // one day
    };
    for (const Case& c : cases) {
        // A new head for each case starts on today, so a refused range can be recognised by today
        // still standing there and not by a value left from the case before.
        auto* head = ControllerRegistry::instance().put(std::make_unique<TradeHistoryLogic>());
        overlay.toasts.clear();
        head->updateTime({day(c.first), day(c.last)});
        if (c.accepted) {
            EXPECT_EQ(head->state().startDate, QString::fromLatin1(c.first)) << c.first << c.last;
            EXPECT_EQ(head->state().endDate, QString::fromLatin1(c.last));
            EXPECT_TRUE(overlay.toasts.isEmpty());
        } else {
            EXPECT_EQ(head->state().startDate, today()) << c.first << c.last;
            EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("时间跨度不能超过30天")});
        }
        // Drops this case's head so that the next turn registers a fresh one.
        ControllerRegistry::instance().clear();
    }
}

TEST_F(TradeHistoryLogicTest, PickerOpensOnTheHeadRangeWithinAYearBackToToday)
{
    auto* head = ControllerRegistry::instance().put(std::make_unique<TradeHistoryLogic>());
    head->updateTime({day("2024-01-01"), day("2024-01-31")});
    head->showDataRangeDialog();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.at(0).id, DateRange::kDialogId);
    const QVariantMap argument = navigator.dialogs.at(0).argument.toMap();
    const QDate now = MarketClock::calendarDay();
    EXPECT_EQ(argument.value(QStringLiteral("first")).toDate(), day("2024-01-01"));
    EXPECT_EQ(argument.value(QStringLiteral("last")).toDate(), day("2024-01-31"));
    // The lower bound is the first day of the same month one year back: on 14 December 2026 it
    // would be 1 December 2025. Using day 1 also keeps the date valid when today is 29 February.
    EXPECT_EQ(argument.value(QStringLiteral("min")).toDate(), QDate(now.year() - 1, now.month(), 1));
    EXPECT_EQ(argument.value(QStringLiteral("max")).toDate(), now);

    // Cancelled: nothing changes. Chosen: the head takes it, and nothing is queried.
    ASSERT_TRUE(navigator.answerDialog(QVariant()));
    EXPECT_EQ(head->state().startDate, QStringLiteral("2024-01-01"));
    head->showDataRangeDialog();
    ASSERT_TRUE(navigator.answerDialog(DateRange{day("2024-02-01"), day("2024-02-10")}.toVariant()));
    EXPECT_EQ(head->state().startDate, QStringLiteral("2024-02-01"));
    EXPECT_EQ(head->state().endDate, QStringLiteral("2024-02-10"));
}

TEST_F(TradeHistoryLogicTest, QueryReachesOnlyTheListShown)
{
    // Both lists are open and loaded with today's range before the head exists, so a query that
    // reached the wrong one would show in its request count or its dates.
    auto* deals = openList<OrderDealHistoryLogic>(kDeals);
    auto* summary = openList<OrderHzRecordLogic>(kSummary);
    auto* head = ControllerRegistry::instance().put(std::make_unique<TradeHistoryLogic>());
    bool focused = false;
    QObject::connect(head, &TradeHistoryLogic::focusRequested, head, [&focused] { focused = true; });
    head->changeHistoryListType(1);
    head->setNameOrCode(QStringLiteral("00700"));
    head->updateTime({day("2024-01-01"), day("2024-01-31")});
    // Both baselines are taken after the switch, the name and the range, so that what is measured
    // belongs to query() alone.
    const int dealsBefore = server->requestCount(kDeals);
    const int shows = overlay.loadingShows;
    waitRequest(kSummary, [&] { head->query(); });

    EXPECT_TRUE(focused);
    // A query the user asks for shows one loading indicator, unlike the reload after a push, which
    // shows none.
    EXPECT_EQ(overlay.loadingShows, shows + 1);
    const QJsonObject body = lastBody(kSummary);
    // The summary request calls its range startTime and endTime, whereas the deals request carries
    // its first day as startDate; the two bodies cannot be checked with the same keys.
    EXPECT_EQ(body.value("startTime").toString(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(body.value("endTime").toString(), QStringLiteral("2024-01-31"));
    EXPECT_EQ(body.value("codeOrname").toString(), QStringLiteral("00700"));
    EXPECT_EQ(body.value("userid").toString(), QString::number(DevAccounts::kDemoUserId));
    EXPECT_EQ(summary->state().nameOrCode, QStringLiteral("00700"));
    EXPECT_EQ(server->requestCount(kDeals), dealsBefore);
    // The list not shown keeps its own range, so the head's January dates are handed over by the
    // query and are not shared state.
    EXPECT_EQ(deals->state().startDate, today());
}

TEST_F(TradeHistoryLogicTest, ExportOpensTheAddressWithTheTokenButNeverPrintsIt)
{
    openList<OrderDealHistoryLogic>(kDeals);
    openList<OrderRecordHistoryLogic>(kOrders);
    auto* head = ControllerRegistry::instance().put(std::make_unique<TradeHistoryLogic>());
    // A token with characters that the address must encode.
    const QString token = QStringLiteral("tok+en/7f3a=");
    PrefKeys::token.set(token);
    const QString uid = QString::number(PrefKeys::userId.get());
    head->changeHistoryListType(2);
    head->updateTime({day("2024-01-01"), day("2024-01-31")});

    struct Case {
        QString typed;
        QString encoded;
    };
    // The second text covers UTF-8, a space and an ampersand. Each Chinese character takes three
    // escaped bytes, the space becomes %20 and & becomes %26; a raw & would end codeOrName early
    // and turn the 1 into a parameter of its own.
    const Case cases[] = {
        {QStringLiteral("00700"), QStringLiteral("00700")},
        {QStringLiteral("腾讯 控股&1"), QStringLiteral("%E8%85%BE%E8%AE%AF%20%E6%8E%A7%E8%82%A1%261")},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        platform.opened.clear();
        head->setNameOrCode(c.typed);
        head->exportList();
        ASSERT_EQ(platform.opened.size(), 1);
        const QString base = server->restBaseUrl();
        // The whole address is compared, which fixes the order of the parameters as well as their
        // values. The user's id appears twice, as userid and as uid.
        EXPECT_EQ(platform.opened.at(0),
                  base + QStringLiteral("ZadovodAvuVUD/trade/exportWeiTuo?dateStart=2024-01-01&dateEnd=2024-01-31&codeOrName=")
                      + c.encoded + QStringLiteral("&userid=") + uid + QStringLiteral("&marketNo=")
                      + QUrl::toPercentEncoding(QString::fromLatin1(BuildConfig::kClientKind))
                      + QStringLiteral("&versionNo=20203&token=tok%2Ben%2F7f3a%3D")
                      + QStringLiteral("&uid=") + uid);
        EXPECT_FALSE(console.all().contains(token));
    }

    // The head exports the sub-tab last chosen, with its own path.
    head->changeHistoryListType(0);
    platform.opened.clear();
    head->exportList();
    ASSERT_EQ(platform.opened.size(), 1);
    EXPECT_TRUE(platform.opened.at(0).contains(QStringLiteral("/trade/exportQueryTradeHolding?dateStart=")));

    // A browser that cannot open it: the console names the page, never the query with the token.
    ConsoleCapture console;
    overlay.toasts.clear();
    // Makes the platform refuse to open addresses. The failure is expected on the console alone,
    // with no toast for the user.
    platform.allow = false;
    head->exportList();
    EXPECT_TRUE(console.all().contains(QStringLiteral("exportQueryTradeHolding")));
    EXPECT_FALSE(console.all().contains(token));
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(TradeHistoryLogicTest, EachExportAddressAnswersTheListAsAFileOnlyToItsSession)
{
    // A real sign-in, because this test downloads the files and the server has to recognise the
    // token. The token is read afterwards, and both captures start later still, so they cover the
    // loads, queries and exports but not the sign-in.
    signInDemo();
    const QString token = PrefKeys::token.get();
    RunLogFile log;
    ConsoleCapture console;
    auto* deals = openList<OrderDealHistoryLogic>(kDeals);
    auto* summary = openList<OrderHzRecordLogic>(kSummary);
    auto* orders = openList<OrderRecordHistoryLogic>(kOrders);
    const QString first = DateRange::text(MarketClock::calendarDay().addDays(-30));
    const QString last = today();
    // Queries a list with the given text over the 30-day range, waits until the reply is in the
    // state and returns the number of rows. The parameter is auto because the three lists are
    // different types.
    const auto shown = [&](auto* list, const QString& text) {
        waitRedraw(list, [&] { list->query(text, first, last); });
        return list->state().rows.size();
    };
    // More than one row is needed, or narrowing by name would have nothing to leave out.
    ASSERT_GT(shown(deals, QString()), 1);
    // A name with Chinese characters travels percent-encoded and narrows the file as it narrows the list.
    const QString name = deals->state().rows.first().contractName;

    struct Case {
        const char* what;
        qsizetype rows;
        std::function<void()> exportRecords;
        QString fileStem;
        QString titles;
    };
    // The entries are evaluated from top to bottom, so each query runs, and its row count is
    // stored, while the table is being built and before any export. The deals list ends up holding
    // the rows of one name, which does no harm: exportRecords gets its conditions as arguments.
    const Case cases[] = {
        {"deals", shown(deals, QString()),
         [&] { deals->exportRecords(QString(), first, last); }, QStringLiteral("deal_records"),
         QStringLiteral("成交编号,名称,代码,币种,方向,成交价格,成交数量,手续费,盈亏,成交时间")},
        {"deals by name", shown(deals, name),
         [&] { deals->exportRecords(name, first, last); }, QStringLiteral("deal_records"),
         QStringLiteral("成交编号,名称")},
        {"summary", shown(summary, QString()),
         [&] { summary->exportRecords(QString(), first, last); }, QStringLiteral("deal_summary"),
         QStringLiteral("名称,代码,币种,方向,成交均价,成交数量,成交金额,盈亏,成交日期")},
        {"orders", shown(orders, QString()),
         [&] { orders->exportRecords(QString(), first, last); }, QStringLiteral("order_records"),
         QStringLiteral("报单编号,名称,代码,币种,方向,状态,报单价格,报单数量,成交数量,委托类别,成交均价,报单时间,最后成交时间")},
    };
    for (const Case& c : cases) {
        platform.opened.clear();
        c.exportRecords();
        ASSERT_EQ(platform.opened.size(), 1) << c.what;
        const QString address = platform.opened.first();
        const Download file = download(address);
        EXPECT_EQ(file.status, 200) << c.what;
        EXPECT_EQ(QString::fromUtf8(file.disposition),
                  QStringLiteral("attachment; filename=\"%1_%2_%3.csv\"").arg(c.fileStem, first, last))
            << c.what;
        // The three bytes are the UTF-8 byte order mark; the next line cuts them off so that the
        // first title compares cleanly.
        ASSERT_TRUE(file.body.startsWith("\xEF\xBB\xBF")) << c.what;
        QStringList lines = QString::fromUtf8(file.body.mid(3)).split(QStringLiteral("\r\n"));
        // The file ends with a line break, so splitting leaves an empty last piece, removed here.
        // A title line and two records give four pieces, three after this, and two once the titles
        // are subtracted below.
        ASSERT_EQ(lines.takeLast(), QString()) << c.what;
        EXPECT_TRUE(lines.first().startsWith(c.titles)) << c.what;
        EXPECT_EQ(lines.size() - 1, c.rows) << c.what;
        EXPECT_GT(c.rows, 0) << c.what;

        // The same address without the session, with another session's token or another user's id.
        const QString uid = QString::number(DevAccounts::kDemoUserId);
        // replace() edits in place, so each variant starts from its own copy of the address. One
        // has an empty token, one a wrong token, one the right token with another user's id.
        const QString forged[] = {
            QString(address).replace(QStringLiteral("&token=") + token, QStringLiteral("&token=")),
            QString(address).replace(QStringLiteral("&token=") + token, QStringLiteral("&token=0f0f0f")),
            QString(address).replace(QStringLiteral("&uid=") + uid, QStringLiteral("&uid=")
                                                                       + QString::number(DevAccounts::kPlainUserId)),
        };
        for (const QString& other : forged) {
            // Guards the replacements: if the searched text were not in the address, for instance
            // because the token appears there encoded, the variant would equal the original and
            // prove nothing.
            ASSERT_NE(other, address) << c.what;
            const Download refused = download(other);
            // A refusal is recognised by the missing attachment header and a code other than "0"
            // in the body, not by the HTTP status.
            EXPECT_TRUE(refused.disposition.isEmpty()) << c.what;
            EXPECT_NE(QJsonDocument::fromJson(refused.body).object().value("code").toString(), QStringLiteral("0"))
                << c.what;
        }
    }
    // The file of one name holds that name's rows only.
    platform.opened.clear();
    // Index 1 is "deals by name", so this relies on the order of the table. The title line is
    // skipped below, and the empty piece after the last line break is allowed.
    cases[1].exportRecords();
    for (const QString& line : QString::fromUtf8(download(platform.opened.first()).body).split(QStringLiteral("\r\n")).mid(1))
        EXPECT_TRUE(line.isEmpty() || line.contains(name)) << line.toStdString();

    EXPECT_FALSE(console.all().contains(token));
    EXPECT_FALSE(log.text().contains(token));
}

TEST_F(TradeHistoryLogicTest, SummaryTellsAbsentDataFromAnEmptyList)
{
    auto* summary = openList<OrderHzRecordLogic>(kSummary);
    struct Case {
        const char* what;
        std::optional<QJsonArray> data;  // nullopt: data null
        bool userAsked;
        bool toast;
    };
    QJsonObject row{{"cny", "HKD"}, {"code", "00700"}, {"commodityid", 1}, {"marketCode", "HK"}, {"date", "2024-01-02"},
                    {"money", "1000"}, {"name", "腾讯控股"}, {"num", "100"}, {"price", "10"}, {"tradeType", "1"},
                    {"tradeTypeName", "买入"}, {"yk", "0"}, {"innerCode", "00700.HK"}};
    const Case cases[] = {
        {"null after query", std::nullopt, true, true},
        {"empty after query", QJsonArray{}, true, false},
        {"null after push", std::nullopt, false, false},
        {"one row", QJsonArray{row}, true, false},
    };
    for (const Case& c : cases) {
        server->addRestRoute(kSummary, [&c](const HttpRequest&) {
            QJsonObject reply{{"code", "0"}, {"msg", "success"}};
            // An empty array and a null must stay different in the reply, as this difference
            // decides the toast.
            reply.insert("data", c.data ? QJsonValue(*c.data) : QJsonValue(QJsonValue::Null));
            return DevServer::json(reply);
        });
        overlay.toasts.clear();
        waitRedraw(summary, [&] {
            if (c.userAsked)
                summary->query(QString(), today(), today());
            else
                publish(EventPositionRefresh{});
        });
        // With null data the rows must be empty too, so a reload without data does not leave the
        // previous rows standing.
        EXPECT_EQ(summary->state().rows.size(), c.data ? c.data->size() : 0) << c.what;
        // The toast needs both conditions, null data and a query by the user. An empty array gives
        // an empty list silently, and a push stays silent even with null.
        EXPECT_EQ(overlay.toasts.contains(QStringLiteral("暂无数据")), c.toast) << c.what;
    }
}

TEST_F(TradeHistoryLogicTest, PushReloadsQuietlyAndClosesOnlyALoadingIndicator)
{
    auto* deals = openList<OrderDealHistoryLogic>(kDeals);
    auto* orders = openList<OrderRecordHistoryLogic>(kOrders);
    // Gives the list conditions that differ from its defaults, so the reload after the push can be
    // seen to repeat them. The wait below lets this query's own loading indicator close first, or
    // the push would find it still showing.
    deals->query(QStringLiteral("00700"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
    drainEvents();
    ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
    // From here on the deals come back empty, so the empty rows checked below show that the push's
    // reply was read.
    server->addRestRoute(kDeals, [](const HttpRequest&) { return DevServer::ok(QJsonArray{}, QStringLiteral("success")); });

    // A dialog is open and no loading indicator shows: the push closes nothing.
    overlay.openDialogs = 1;
    overlay.toasts.clear();
    waitRequest(kDeals, [] { publish(EventPositionRefresh{}); });
    EXPECT_EQ(overlay.openDialogs, 1);
    EXPECT_EQ(overlay.topmostDismissals, 0);
    EXPECT_TRUE(overlay.toasts.isEmpty());
    EXPECT_TRUE(deals->state().rows.isEmpty());
    // The reload keeps the last query's conditions.
    const QJsonObject body = lastBody(kDeals);
    EXPECT_EQ(body.value("codeOrname").toString(), QStringLiteral("00700"));
    EXPECT_EQ(body.value("startDate").toString(), QStringLiteral("2024-01-01"));

    // A loading indicator that shows is closed; the dialog still stays.
    overlay.showLoading();
    // Taken after showLoading(), so its own showing is included. An equal count later means the
    // reload put up no indicator itself.
    const int shows = overlay.loadingShows;
    waitRequest(kOrders, [] { publish(EventOrderRefresh{}); });
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(overlay.loadingShows, shows);
    EXPECT_EQ(overlay.openDialogs, 1);
    EXPECT_EQ(lastBody(kOrders).value("type").toInt(), 2);
    // Requires the key to be sent with the value null: a key left out reads as undefined, for
    // which isNull() is false.
    EXPECT_TRUE(lastBody(kOrders).value("algoId").isNull());
    // The controller only has to be registered to receive the order event; its pointer is not
    // needed.
    Q_UNUSED(orders);
}

TEST_F(TradeHistoryLogicTest, NothingIsAskedWithoutASignedInTradeAccount)
{
    // Replaces the open account from SetUp before any list is created. The controllers are
    // registered directly because openList would wait for a first request that must not come.
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 2; });
    auto* deals = ControllerRegistry::instance().put(std::make_unique<OrderDealHistoryLogic>());
    auto* orders = ControllerRegistry::instance().put(std::make_unique<OrderRecordHistoryLogic>());
    deals->query(QString(), today(), today());
    drainEvents();
    EXPECT_EQ(server->requestCount(kDeals), 0);
    EXPECT_EQ(server->requestCount(kOrders), 0);
    EXPECT_TRUE(orders->state().rows.isEmpty());
    // Even the query made on the user's behalf ends without a message when there is no usable
    // account.
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

}  // namespace trade_history_logic_test
}  // namespace
