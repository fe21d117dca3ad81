// The bank-card tab's controller against the devserver: the list in reply order with its
// selection, replies that keep the table, the rules of the operation bar and the dialogs each
// operation opens.
#include <gtest/gtest.h>

#include "pages/bank_card/bank_card_fixture.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/pop_events.h"

namespace {
namespace my_bank_card_logic_test {

using MyBankCardLogicTest = BankCardTest;

// Tests the bank-card tab's controller without its page. Where the server takes part, a test
// stores the user, shapes the devserver's cards with seedCards() or seededCards(), opens the tab,
// calls the operations on list, and reads the outcome from its state, the toasts and the dialogs
// the navigator recorded. Seeding alone changes nothing in the tab: new cards arrive with the next
// load, started by reload() or by a card event. idsOf() reduces a state to its card ids, so that
// content and order are compared in one step.
QList<qint64> idsOf(const MyBankCardState& s)
{
    QList<qint64> ids;
    for (const BankCardListModel& c : s.cardList)
        ids.append(c.id);
    return ids;
}

TEST_F(MyBankCardLogicTest, CardsComeInReplyOrderAndARefreshSelectsTheFirstAgain)
{
    storeUser(0);
    // Ids out of order, so that a sorted list would show.
    QList<QJsonObject> cards = seededCards();
    // Swapping the ends turns 601, 602, 603 into 603, 602, 601.
    std::swap(cards[0], cards[2]);
    seedCards(cards);
    ASSERT_NO_FATAL_FAILURE(openTab());
    const MyBankCardState& s = list->state();
    EXPECT_EQ(idsOf(s), (QList<qint64>{603, 602, 601}));
    EXPECT_EQ(s.selectIndex, 0);
    // Asserted because the next line reads the optional, which is undefined when it is empty.
    ASSERT_TRUE(s.selectCard.has_value());
    EXPECT_EQ(s.selectCard->id, 603);
    EXPECT_TRUE(server->lastRequest(kListPath).body.startsWith(R"({"type":"1")"));

    list->clickBankIndex(2);
    EXPECT_EQ(s.selectIndex, 2);
    EXPECT_EQ(s.selectCard->id, 601);
    // A tap outside the rows changes nothing.
    list->clickBankIndex(3);
    list->clickBankIndex(-1);
    EXPECT_EQ(s.selectCard->id, 601);

    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(s.selectIndex, 0);
    EXPECT_EQ(s.selectCard->id, 603);
}

TEST_F(MyBankCardLogicTest, AnEmptyOrFailedReplyKeepsTheCardsAndTheSelection)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    // Row 1, not 0, is selected, because a reload that wrongly reset the selection would otherwise
    // go unnoticed.
    list->clickBankIndex(1);
    const QList<qint64> before = idsOf(list->state());
    // Guards the comparisons below: two empty lists would also be equal.
    ASSERT_EQ(before.size(), 3);

    // An empty list in a successful reply keeps the old cards too, and without a toast.
    seedCards({});
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(idsOf(list->state()), before);
    EXPECT_EQ(list->state().selectIndex, 1);
    EXPECT_TRUE(overlay.toasts.isEmpty());

    server->injectFault(kListPath, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("系统繁忙")});
    ASSERT_NO_FATAL_FAILURE(reload());
    EXPECT_EQ(idsOf(list->state()), before);
    EXPECT_EQ(list->state().selectIndex, 1);
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("系统繁忙")});
    // The loading overlay has to end after a failure as well.
    EXPECT_FALSE(overlay.loading);
}

TEST_F(MyBankCardLogicTest, TheBarFollowsTheCardCountAndTheCustomerKind)
{
    struct Case {
        qint64 organUserType;
        int cards;
        bool add, modify, view, remove;
    };
    // Changing and viewing need one card, deleting needs two. Kind 1 may only view, whatever the
    // count: with three cards its row allows view alone, while kind 0 with three allows
    // everything.
    const Case cases[] = {
        {0, 0, true, false, false, false}, {0, 1, true, true, true, false}, {0, 3, true, true, true, true},
        {1, 0, false, false, false, false}, {1, 3, false, false, true, false}, {-1, 2, true, true, true, true},
        {2, 1, true, true, true, false},
    };
    for (const Case& c : cases) {
        MyBankCardState s;
        s.organUserType = c.organUserType;
        // The list holds that many default cards; the bar's rules depend on their number, not
        // their content.
        s.cardList = QList<BankCardListModel>(c.cards);
        const auto where = ::testing::Message() << "organUserType " << c.organUserType << ", " << c.cards << " cards";
        EXPECT_EQ(s.canAdd(), c.add) << where;
        EXPECT_EQ(s.canModify(), c.modify) << where;
        EXPECT_EQ(s.canView(), c.view) << where;
        EXPECT_EQ(s.canDelete(), c.remove) << where;
    }
}

TEST_F(MyBankCardLogicTest, WithoutAnOpenedAccountEveryOperationToastsAndOpensNothing)
{
    // The second argument leaves the account unopened.
    storeUser(0, 0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    EXPECT_FALSE(list->state().isOpenAccount);
    list->addCard();
    list->modifyCard();
    list->checkCard();
    list->deleteCard();
    // One toast for each of the four calls. The seeded cards are there, so the missing account
    // alone causes the refusal.
    EXPECT_EQ(overlay.toasts, QStringList(4, QStringLiteral("您还没有开户")));
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    // The refresh still loads.
    ASSERT_NO_FATAL_FAILURE(reload());
}

TEST_F(MyBankCardLogicTest, OperationsOpenTheFormsOfTheCustomerKind)
{
    struct Case {
        qint64 organUserType;
        QString form;
        QString view;
    };
    // Kind 0 gets the personal dialogs; 2 and -1 both get the institution's.
    const Case cases[] = {
        {0, MyBankCardLogic::kPersonalFormDialog, MyBankCardLogic::kCheckDialog},
        {2, MyBankCardLogic::kOrganFormDialog, MyBankCardLogic::kCheckOrganDialog},
        {-1, MyBankCardLogic::kOrganFormDialog, MyBankCardLogic::kCheckOrganDialog},
    };
    for (const Case& c : cases) {
        // The controller of the last round goes first, so that openTab() starts one that reads the
        // newly stored kind.
        ControllerRegistry::instance().clear();
        navigator.dialogs.clear();
        storeUser(c.organUserType);
        ASSERT_NO_FATAL_FAILURE(openTab());
        list->addCard();
        EXPECT_FALSE(list->state().isModify);
        list->clickBankIndex(1);  // another bank's card
        list->modifyCard();
        EXPECT_TRUE(list->state().isModify);
        EXPECT_TRUE(list->state().isOtherBank);
        list->clickBankIndex(0);
        list->checkCard();
        EXPECT_FALSE(list->state().isOtherBank);
        // Adding leaves the mark of the last viewed card as it was.
        list->addCard();
        EXPECT_FALSE(list->state().isOtherBank);
        QStringList opened;
        for (const auto& call : navigator.dialogs)
            opened.append(call.id);
        // The calls were add, modify, view, add, so the form comes twice, then the view, then the
        // form again.
        EXPECT_EQ(opened, (QStringList{c.form, c.form, c.view, c.form})) << c.organUserType;
    }
}

TEST_F(MyBankCardLogicTest, DeleteNeedsTwoCards)
{
    storeUser(0);
    // A copy, taken before seedCards() replaces the server's list; the first two cards are seeded
    // from it further down.
    QList<QJsonObject> cards = seededCards();
    seedCards({cards.first()});
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->deleteCard();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("该银行卡不可删除")});
    EXPECT_TRUE(navigator.dialogs.isEmpty());

    seedCards(cards.mid(0, 2));
    ASSERT_NO_FATAL_FAILURE(reload());
    list->deleteCard();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, MyBankCardLogic::kDeleteDialog);
}

TEST_F(MyBankCardLogicTest, NoCardYetRefusesChangeAndDelete)
{
    storeUser(0);
    seedCards({});
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->modifyCard();
    list->deleteCard();
    // One toast for each call. An empty list has its own message, different from the one for a
    // single card that can't be deleted.
    EXPECT_EQ(overlay.toasts, QStringList(2, QStringLiteral("您还没有添加银行卡")));
    EXPECT_TRUE(navigator.dialogs.isEmpty());
}

TEST_F(MyBankCardLogicTest, AChangedCardReloadsTheList)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    const int before = server->requestCount(kListPath);
    // Removed on the server only; the tab still has three cards until the event makes it load
    // again.
    seededCards().removeLast();
    EventBus::of(EventBankCardResult::bus).fire(EventBankCardResult{false});
    ASSERT_TRUE(waitUntil([&] { return list->state().cardCount() == 2; }));
    EXPECT_EQ(server->requestCount(kListPath), before + 1);

    // A closed tab hears no more.
    ControllerRegistry::instance().remove(list);
    // The controller is gone once removed, so the pointer is cleared rather than left dangling.
    list = nullptr;
    EventBus::of(EventBankCardResult::bus).fire(EventBankCardResult{true});
    drainEvents();
    EXPECT_EQ(server->requestCount(kListPath), before + 1);
}

}  // namespace my_bank_card_logic_test
}  // namespace
