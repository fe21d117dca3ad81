// The notice controller against the devserver: when it loads, filters, selection, the joined
// ids of mark-read and delete, what follows a change, and opening a notice.
#include <gtest/gtest.h>

#include <memory>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include "common/controller_registry.h"
#include "dev_accounts.h"
#include "pages/main/main_logic.h"
#include "pages/message/message_logic.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

namespace {
namespace message_logic_test {

// The client writes every value as text; the devserver's own routes read either.
QString textOf(const QJsonValue& v)
{
    // An absent key reads "missing", so it can't pass for an empty text or a 0; a number such as
    // 100 and the text "100" both read "100".
    return v.isUndefined() ? QStringLiteral("missing") : v.isString() ? v.toString() : QString::number(v.toInteger());
}

// Two askers share this path, the notice list and the title bar's unread dot, so a plain count of
// requests on it would mix them; the fixture tells them apart by size.
const QString kQueryPath = QStringLiteral("ZadovodAvuVUD/sysnotice/query");
const QString kUpdatePath = QStringLiteral("ZadovodAvuVUD/sysnotice/update");

class MessageLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the sign-in would run on a half-started app.
        if (HasFatalFailure())
            return;
        signInDemo();
        SignedInUser::storeDemoWithOpenTradeAccount();
    }

    void TearDown() override
    {
        // The controllers go first and the events still queued are run before the base fixture is
        // torn down.
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<MessageLogic>());
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<MainLogic>());
        drainEvents();
        StartedAppTest::TearDown();
    }

    MessageLogic* start()
    {
        // The registry takes ownership; the fixture keeps a plain pointer that is good until
        // TearDown removes the controller.
        logic = ControllerRegistry::instance().put(std::make_unique<MessageLogic>());
        return logic;
    }

    // Shows page 5 and waits for the list query's answer.
    void showPageFive()
    {
        publish(EventPageViewChange{5, false});
        // The wait is for a list that isn't empty, so this helper suits the first load of a server
        // that has notices. With a list already shown it would return at once, before the new
        // answer.
        ASSERT_TRUE(waitUntil([&] { return !logic->state().messageList.empty(); }));
    }

    // Lets the replies still on their way arrive: the devserver has answered every request sent
    // so far once it answers one sent after them.
    bool settled()
    {
        // Tests that expect no request or no change call this first, since a count read too early
        // would pass for the wrong reason. The queued events run before the loading overlay is
        // looked at, and an overlay still up makes the result false.
        const bool arrived = earlierRequestsArrived(*server);
        drainEvents();
        return arrived && !overlay.loading;
    }

    // List queries of the notice centre (the title bar asks with size 1).
    int queries() const
    {
        // The count runs over the requests the server has recorded so far, so a test compares it
        // with a total it knows or with a count taken just before the step.
        int n = 0;
        for (const HttpRequest& r : server->requests())
            if (r.path == kQueryPath && textOf(DevAccounts::params(r).value(QStringLiteral("size"))) == QStringLiteral("100"))
                ++n;
        return n;
    }

    int unreadDotQueries() const
    {
        int n = 0;
        for (const HttpRequest& r : server->requests())
            if (r.path == kQueryPath && textOf(DevAccounts::params(r).value(QStringLiteral("size"))) == QStringLiteral("1"))
                ++n;
        return n;
    }

    // The named keys of the last request on `path`, each as text ("missing" when absent).
    QStringList lastParams(const QString& path, const QStringList& keys) const
    {
        // This reads the last request on the path whatever its size. Where MainLogic runs too, the
        // last query may be the dot's, so those tests use it for the update path.
        const QJsonObject p = DevAccounts::params(server->lastRequest(path));
        QStringList values;
        for (const QString& key : keys) {
            values.append(textOf(p.value(key)));
        }
        return values;
    }

    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        for (const MessageInfo& m : logic->state().messageList)
            ids.append(m.id);
        return ids;
    }

    // The notices of the devserver become exactly `ids`, all unread.
    void seedNotices(const QList<qint64>& ids)
    {
        // This is a reference to the server's own list, so the change holds for later queries but
        // doesn't touch what a controller has already loaded: seed before showing the page.
        QList<DevAccounts::Notice>& notices = DevAccounts::of(*server).notices();
        notices.clear();
        for (qint64 id : ids) {
            DevAccounts::Notice n;
            n.id = id;
            n.name = QStringLiteral("公告 %1").arg(id);
            n.content = QStringLiteral("<p>正文 %1</p>").arg(id);
            n.createtime = QStringLiteral("2026-04-01 09:00:00");
            notices.append(n);
        }
    }

    MessageLogic* logic = nullptr;
};

TEST_F(MessageLogicTest, LoadsOnlyOnPageFiveWhileTheTradeAccountIsSignedIn)
{
    start();
    drainEvents();
    EXPECT_EQ(queries(), 0) << "nothing loads before page 5 is shown";

    publish(EventPageViewChange{2, false});
    publish(EventPageViewChange{4, true});
    // Requests for pages 2 and 4 would have reached the server by now, so the zero below means
    // that none was sent.
    ASSERT_TRUE(settled());
    EXPECT_EQ(queries(), 0);

    ASSERT_NO_FATAL_FAILURE(showPageFive());
    EXPECT_EQ(lastParams(kQueryPath, {"start", "size", "state"}), (QStringList{"0", "100", "0"}));
    // State 0 brings read and unread notices alike; 104 is among them and is already read.
    EXPECT_EQ(shownIds(), (QList<qint64>{101, 102, 103, 104, 105}));

    // A re-tap on page 5 loads again.
    publish(EventPageViewChange{5, true});
    // The list is already filled, so the second load shows in the number of queries, not in the
    // list.
    ASSERT_TRUE(waitUntil([&] { return queries() == 2; }));

    // Signed out of the trade account: no request, the list keeps what it had.
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 2; });
    // The reload's answer has to land before the next two steps, so that the count and the list
    // checked below can't be changed by it.
    ASSERT_TRUE(settled());
    publish(EventPageViewChange{5, false});
    logic->chooseMessageType(2);
    ASSERT_TRUE(settled());
    EXPECT_EQ(queries(), 2);
    // Filter 2 would have cut the list to the three unread notices, so five entries show that no
    // answer came in.
    EXPECT_EQ(logic->state().messageList.size(), 5u);
}

TEST_F(MessageLogicTest, AFilterChangeReloadsAndTheSameFilterDoesNot)
{
    start();
    ASSERT_NO_FATAL_FAILURE(showPageFive());

    logic->showMessageType();
    EXPECT_TRUE(logic->state().dropDown);
    logic->chooseMessageType(2);
    EXPECT_FALSE(logic->state().dropDown);
    // The count rises when the server gets the request, before the answer is applied, so the size
    // is awaited as well: five notices become three.
    ASSERT_TRUE(waitUntil([&] { return queries() == 2 && logic->state().messageList.size() == 3; }));
    EXPECT_EQ(lastParams(kQueryPath, {"state"}), QStringList{"2"});
    EXPECT_EQ(shownIds(), (QList<qint64>{101, 102, 103}));

    // Neither choosing the filter already set nor opening and closing the menu may send anything;
    // the count stays at the first load plus one filter change.
    logic->showMessageType();
    logic->chooseMessageType(2);
    logic->showMessageType();
    logic->closeMessageType();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(logic->state().dropDown);
    EXPECT_EQ(queries(), 2);
    EXPECT_EQ(logic->state().index, 2);
}

TEST_F(MessageLogicTest, AReplyOfASupersededFilterIsDropped)
{
    start();
    ASSERT_NO_FATAL_FAILURE(showPageFive());
    // The read notices answer late: after the unread ones that the user chose next.
    DevServer* devServer = server.get();
    // The route holds a reference to this local, so the test must not end before the late answer
    // has been given; the wait on it below sees to that.
    bool lateAnswered = false;
    server->addRestRoute(kQueryPath, [devServer, &lateAnswered](const HttpRequest& r) {
        const QJsonObject p = DevAccounts::params(r);
        const int state = textOf(p.value(QStringLiteral("state"))).toInt();
        if (state == 1) {
            // The loop lets the next query be answered meanwhile.
            QEventLoop wait;
            QTimer::singleShot(300, &wait, &QEventLoop::quit);
            wait.exec();
            lateAnswered = true;
        }
        QJsonArray list;
        for (const DevAccounts::Notice& n : DevAccounts::of(*devServer).notices()) {
            // State 1 leaves out the unread and state 2 the read; another value, such as the 0 of
            // the first load, keeps both.
            if ((state == 1 && !n.read) || (state == 2 && n.read))
                continue;
            list.append(QJsonObject{{"id", n.id}, {"noticeName", n.name}, {"noticeContent", n.content},
                                    {"createtime", n.createtime}, {"isRead", n.read ? 1 : 0}});
        }
        return DevServer::ok(list);
    });

    logic->chooseMessageType(1);
    logic->chooseMessageType(2);
    // Three queries are the first load and the two filters. The flag is set just before the late
    // answer is returned, so settled() is still needed for that answer to reach the controller.
    ASSERT_TRUE(waitUntil([&] { return queries() == 3 && lateAnswered; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(logic->state().index, 2);
    // Had the late answer been taken, the read notices, 104 among them, would stand here instead.
    EXPECT_EQ(shownIds(), (QList<qint64>{101, 102, 103}));
}

TEST_F(MessageLogicTest, SelectionFollowsEachNoticeAndSelectAll)
{
    start();
    // With nothing loaded a tap selects nothing.
    logic->messageSingleSelect(0);
    // No notice is unselected in an empty list, yet that must not count as everything being
    // selected.
    EXPECT_FALSE(logic->state().isAll);

    seedNotices({12, 15, 20});
    ASSERT_NO_FATAL_FAILURE(showPageFive());
    // A reference to the live state, so each step below sees the latest selection without asking
    // for it again.
    const MessageState& s = logic->state();
    struct Step {
        int tap;
        std::vector<bool> selected;
        bool isAll;
    };
    // The taps add up, each row starting from the selection the row before it left: 0, then 2,
    // then 1 selects all three, and a second tap on 2 unselects it.
    const std::vector<Step> steps = {
        {0, {true, false, false}, false},
        {2, {true, false, true}, false},
        {1, {true, true, true}, true},   // the last one turns select-all on
        {2, {true, true, false}, false},  // unselecting any one turns it off
        {7, {true, true, false}, false},  // past the end: nothing
    };
    for (const Step& step : steps) {
        logic->messageSingleSelect(step.tap);
        std::vector<bool> selected;
        for (const MessageInfo& m : s.messageList)
            selected.push_back(m.isSelected);
        EXPECT_EQ(selected, step.selected) << "tap " << step.tap;
        EXPECT_EQ(s.isAll, step.isAll) << "tap " << step.tap;
    }

    // The steps left the third notice unselected, so this call has something to change.
    logic->isAllSelect(true);
    EXPECT_TRUE(s.isAll);
    for (const MessageInfo& m : s.messageList)
        EXPECT_TRUE(m.isSelected);
    logic->isAllSelect(false);
    EXPECT_FALSE(s.isAll);
    for (const MessageInfo& m : s.messageList)
        EXPECT_FALSE(m.isSelected);
}

TEST_F(MessageLogicTest, MarkReadSendsTheSelectedIdsJoinedAndTheDotIsAskedAgain)
{
    auto* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    // The dot's first answer must be in before the counts are taken further down, or that first
    // query could pass for the one that follows the update.
    ASSERT_TRUE(waitUntil([&] { return main->state().hasUnreadMessage; }));
    start();
    seedNotices({12, 13, 15, 17, 20});
    ASSERT_NO_FATAL_FAILURE(showPageFive());

    // Nothing selected: a toast and no request.
    logic->updateMessage(MessageLogic::kStateRead);
    // Reading the last toast with value() gives an empty text when there is none, so a missing
    // toast fails the comparison instead of reading out of range.
    EXPECT_EQ(overlay.toasts.value(overlay.toasts.size() - 1), QStringLiteral("请先选择一条消息"));
    EXPECT_EQ(server->requestCount(kUpdatePath), 0);

    // Positions 0, 2 and 4 hold the ids 12, 15 and 20, which gives "12,15,20" in the request; the
    // gaps show that ids are sent, not positions.
    for (int i : {0, 2, 4})
        logic->messageSingleSelect(i);
    const int listQueries = queries();
    const int dotQueries = unreadDotQueries();
    logic->updateMessage(MessageLogic::kStateRead);
    EXPECT_TRUE(overlay.loading);
    ASSERT_TRUE(waitUntil([&] { return queries() > listQueries && unreadDotQueries() > dotQueries; }));
    // The first notice was selected, so its losing the mark shows that the reloaded list has
    // replaced the old one.
    ASSERT_TRUE(waitUntil([&] { return !logic->state().messageList[0].isSelected; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastParams(kUpdatePath, {"id", "state"}), (QStringList{"12,15,20", "1"}));
    EXPECT_EQ(overlay.toasts.value(overlay.toasts.size() - 1), QStringLiteral("操作成功"));
    EXPECT_FALSE(overlay.loading);
    // The reload clears the selection; the devserver took the change.
    EXPECT_FALSE(logic->state().isAll);
    std::vector<qint64> read;
    for (const MessageInfo& m : logic->state().messageList) {
        EXPECT_FALSE(m.isSelected);
        if (m.isRead == 1)
            read.push_back(m.id);
    }
    EXPECT_EQ(read, (std::vector<qint64>{12, 15, 20}));
    // 13 and 17 are still unread, so the dot has to stay on after being asked again.
    EXPECT_TRUE(main->state().hasUnreadMessage);
}

TEST_F(MessageLogicTest, DeletingEverythingClearsTheListAndTheUnreadDot)
{
    auto* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    ASSERT_TRUE(waitUntil([&] { return main->state().hasUnreadMessage; }));
    start();
    ASSERT_NO_FATAL_FAILURE(showPageFive());

    logic->isAllSelect(true);
    logic->updateMessage(MessageLogic::kStateDelete);
    ASSERT_TRUE(waitUntil([&] { return logic->state().messageList.empty(); }));
    EXPECT_EQ(lastParams(kUpdatePath, {"id", "state"}), (QStringList{"101,102,103,104,105", "2"}));
    EXPECT_FALSE(logic->state().isAll);
    // The dot has a query of its own, which may be answered after the list's, so it is awaited
    // separately.
    EXPECT_TRUE(waitUntil([&] { return !main->state().hasUnreadMessage; }));
}

TEST_F(MessageLogicTest, AFailedUpdateKeepsListAndSelection)
{
    start();
    ASSERT_NO_FATAL_FAILURE(showPageFive());
    logic->messageSingleSelect(1);
    // The update is answered with an error envelope, whose message is the text expected as the
    // toast.
    server->injectFault(QStringLiteral("sysnotice/update"),
                        {DevServer::FaultKind::Envelope, QStringLiteral("100021"), QStringLiteral("公告不存在"), 1});
    const int before = queries();
    logic->updateMessage(MessageLogic::kStateDelete);
    // The overlay goes up within updateMessage, so its going down marks the end of the failed
    // update.
    ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(overlay.toasts.value(overlay.toasts.size() - 1), QStringLiteral("公告不存在"));
    // A failed update isn't followed by a reload, which would have cleared the selection.
    EXPECT_EQ(queries(), before);
    EXPECT_EQ(logic->state().messageList.size(), 5u);
    EXPECT_TRUE(logic->state().messageList[1].isSelected);
}

TEST_F(MessageLogicTest, OpeningANoticeMarksItReadAndShowsItsDetail)
{
    start();
    ASSERT_NO_FATAL_FAILURE(showPageFive());
    // 104 is read already: the same update goes out.
    const MessageInfo info = logic->state().messageList[3];
    ASSERT_EQ(info.id, 104);
    ASSERT_EQ(info.isRead, 1);
    const int before = queries();
    // Opening a notice shares the update request with mark-read but not its success toast, so the
    // number of toasts must not move.
    const qsizetype toasts = overlay.toasts.size();
    logic->openMessage(info);
    // The detail is there as soon as openMessage returns, without waiting for the update's answer.
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs[0].id, MessageLogic::kDetailDialog);
    const QVariantMap argument = navigator.dialogs[0].argument.toMap();
    EXPECT_EQ(argument.value(QStringLiteral("noticeName")).toString(), info.noticeName);
    EXPECT_EQ(argument.value(QStringLiteral("noticeContent")).toString(), info.noticeContent);
    EXPECT_EQ(argument.value(QStringLiteral("createtime")).toString(), info.createtime);

    ASSERT_TRUE(waitUntil([&] { return queries() > before; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastParams(kUpdatePath, {"id", "state"}), (QStringList{"104", "1"}));
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(overlay.toasts.size(), toasts) << "no toast after opening";

    // An unread one becomes read.
    logic->openMessage(logic->state().messageList[0]);
    // The mark comes from the server: 101 turns read here once the list has been loaded again.
    ASSERT_TRUE(waitUntil([&] { return logic->state().messageList[0].isRead == 1; }));
}

TEST(MessagePreview, IsTheBodyTextFromTheFirstVisibleCharacter)
{
    // Leading blanks, line breaks and non-breaking spaces are skipped, a break between two blocks
    // of text stays as a newline, and the head's title and style and the image add nothing.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("<p>停牌通知</p>"), QStringLiteral("停牌通知")},
        {QStringLiteral("\n\n   <p>  开市安排</p>"), QStringLiteral("开市安排")},
        {QStringLiteral("<p>   </p>\n<p>&nbsp; &nbsp;清明</p>"), QStringLiteral("清明")},
        {QStringLiteral("<br><br><div>\t第一行</div><div>第二行</div>"), QStringLiteral("第一行\n第二行")},
        {QStringLiteral("<html><head><title>标题</title><style>p{}</style></head><body><p>正文</p></body></html>"),
         QStringLiteral("正文")},
        {QStringLiteral("<p><img src=\"http://127.0.0.1:1/x.png\">  图后<a href=\"http://x\">链接</a></p>"),
         QStringLiteral("图后链接")},
        {QStringLiteral("纯文本"), QStringLiteral("纯文本")},
        {QString(), QString()},
    };
    // The input is printed on failure, as the preview alone wouldn't tell which row it came from.
    for (const auto& [html, preview] : cases)
        EXPECT_EQ(MessageLogic::previewText(html), preview) << html.toStdString();
}

}  // namespace message_logic_test
}  // namespace
