// The bank-card tab and its dialogs over real controllers against the devserver: the bar's
// buttons, the rows with their logos, the dialogs as shown, with screenshots in both themes.
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "common/color/theme_utils.h"
#include "dialog/bank_card/bank_logo_cache.h"
#include "dialog/bank_card/card_check_organ_page.h"
#include "dialog/bank_card/card_check_pop_page.h"
#include "dialog/bank_card/email_vef_page.h"
#include "dialog/bank_card/my_card_list_page.h"
#include "dialog/bank_card/my_card_organ_pop_page.h"
#include "pages/bank_card/bank_card_fixture.h"
#include "pages/bank_card/email_vef_logic.h"
#include "pages/mine/my_bank_card_view.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/pop_events.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"

namespace {
namespace bank_card_view_test {

// Drives MyBankCardPage as a real widget and compares its buttons, table and dialogs with the
// state of the controller behind it. The tests store a user first, because the account kind
// decides which operations are enabled. showTab() then creates the page if needed, points list at
// the page's controller and returns once cards and logos are answered. shoot() pictures dialogs
// built straight from their fromRoute() factories, while clicks in the tab are checked through the
// dialogs the navigator recorded.
class BankCardViewTest : public BankCardTest {
protected:
    void SetUp() override
    {
        BankCardTest::SetUp();
        // Each test starts dark and Chinese, which the Chinese texts compared below rely on; a
        // test that wants another look switches it before showing the page.
        setLook(2, false);
    }

    void TearDown() override
    {
        // As a member of this class the page would otherwise live until the fixture's destructor,
        // which runs after BankCardTest::TearDown().
        page.reset();
        // The locale is set through a static call and outlasts the test, so an English look must
        // not leak into the next one.
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
        BankCardTest::TearDown();
    }

    // `theme` 1 light, 2 dark.
    static void setLook(int theme, bool english)
    {
        startInLook(theme, english);
    }

    void showTab()
    {
        // A page that a test has already built is kept, so TheTabStartsWhenFirstShown can show the
        // very page it checked while hidden.
        if (!page)
            page = std::make_unique<MyBankCardPage>();
        page->resize(900, 320);
        page->show();
        list = &page->logic();
        // Loading is also false before the page has started, so that condition alone would pass
        // too early; userRead shows that the start has happened.
        ASSERT_TRUE(waitUntil([this] { return list->state().userRead && !overlay.loading; }));
        // Every logo answered (loaded or failed), so that the pictures show what a user sees.
        ASSERT_TRUE(waitUntil([this] {
            // A failed logo counts as answered. The second seeded card has such a logo, so waiting
            // for loaded pictures alone would run into the timeout.
            for (const BankCardListModel& c : list->state().cardList)
                if (BankLogoCache::instance().logo(c.logo).isNull() && !BankLogoCache::instance().hasFailed(c.logo))
                    return false;
            return true;
        }));
        drainEvents();
    }

    QPushButton* button(const char* name) const
    {
        auto* b = page->findChild<QPushButton*>(QString::fromLatin1(name));
        // ASSERT_NE needs a void function, so a missing button is only recorded here, with its
        // name, and the null pointer still goes to the caller.
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    // Shows a dialog the way the window does, lets its replies land, and writes its picture.
    void shoot(RouteDialog* dialog, const QString& name)
    {
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        drainEvents();
        // The drain before this lets the requests caused by show() go out; the one after it lets
        // the replies reach the dialog before the picture is taken.
        EXPECT_TRUE(earlierRequestsArrived(*server));
        drainEvents();
        // An expectation rather than an assertion, so that the dialog is still closed when the
        // picture can't be written.
        EXPECT_TRUE(saveScreenshot(dialog, name));
        dialog->close();
        drainEvents();
    }

    std::unique_ptr<MyBankCardPage> page;
};

TEST_F(BankCardViewTest, TheBarAndTheRowsFollowTheCards)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(showTab());
    auto* table = page->findChild<QTableView*>(QStringLiteral("bank_card_table"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 3);
    // The leading zero must survive, so the number is handled as text all the way to the cell.
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("012345678901"));
    // An institution's account has no cardNo: its number shows.
    EXPECT_EQ(table->model()->index(2, 0).data().toString(), QStringLiteral("556889900221"));
    EXPECT_EQ(table->model()->index(2, 1).data().toString(), QStringLiteral("九龙商业银行"));
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("卡号/账号"));
    // Kind 0 with three cards is a case in which all four operations are allowed.
    for (const char* name : {"bank_card_add", "bank_card_modify", "bank_card_view", "bank_card_delete"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("bank_card_note"))->isVisible());

    // A click on a row selects it.
    const QRect third = table->visualRect(table->model()->index(2, 0));
    // The click goes to the viewport because visualRect() answers in viewport coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, third.center());
    drainEvents();
    EXPECT_EQ(list->state().selectIndex, 2);
    EXPECT_EQ(page->findChild<MyCardListPage*>()->selectedRow(), 2);

    // The logos come from the devserver; a card without one keeps the placeholder.
    const QString logo = list->state().cardList.at(0).logo;
    EXPECT_TRUE(logo.startsWith(QStringLiteral("http://127.0.0.1:")));
    ASSERT_TRUE(waitUntil([&] { return !BankLogoCache::instance().logo(logo).isNull(); }));
    EXPECT_TRUE(BankLogoCache::instance().hasFailed(list->state().cardList.at(1).logo));
    EXPECT_TRUE(saveScreenshot(page.get(), QStringLiteral("bank_card_tab_dark_zh")));

    // One card: the note shows and delete is dimmed and does nothing.
    seededCards().erase(seededCards().begin() + 1, seededCards().end());
    list->clickBankIndex(0);
    QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("bank_card_refresh")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return list->state().cardCount() == 1; }));
    drainEvents();
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("bank_card_note"))->isVisible());
    EXPECT_FALSE(button("bank_card_delete")->isEnabled());
    EXPECT_TRUE(button("bank_card_modify")->isEnabled());
    EXPECT_TRUE(saveScreenshot(page.get(), QStringLiteral("bank_card_tab_one_card_dark_zh")));
    QTest::mouseClick(button("bank_card_delete"), Qt::LeftButton);
    drainEvents();
    // deleteCard() answers a single card with a toast, so the absence of both toast and dialog
    // shows that the click never got that far.
    EXPECT_TRUE(overlay.toasts.isEmpty());
    EXPECT_TRUE(navigator.dialogs.isEmpty());
}

TEST_F(BankCardViewTest, TheTabStartsWhenFirstShown)
{
    storeUser(0);
    server->clearRequests();
    const int loadingShows = overlay.loadingShows;
    page = std::make_unique<MyBankCardPage>();
    // A card change announced before the first show must not make the hidden page load.
    EventBus::of(EventBankCardResult::bus).fire(EventBankCardResult{true});
    drainEvents();
    EXPECT_FALSE(page->isStarted());
    EXPECT_EQ(server->requestCount(kListPath), 0);
    EXPECT_EQ(overlay.loadingShows, loadingShows);
    EXPECT_FALSE(button("bank_card_view")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(showTab());
    // Exactly one request: the event fired earlier was not kept and added to the first load.
    EXPECT_EQ(server->requestCount(kListPath), 1);
    EXPECT_TRUE(button("bank_card_view")->isEnabled());
    // Shown again after a tab switch: the same controller, no new load.
    page->hide();
    page->show();
    drainEvents();
    EXPECT_EQ(server->requestCount(kListPath), 1);
}

TEST_F(BankCardViewTest, AnInstitutionThatMayNotChangeCardsOnlyViews)
{
    storeUser(1);
    // The look is set before showTab() creates the page, so its texts are built in English from
    // the start.
    setLook(1, true);
    ASSERT_NO_FATAL_FAILURE(showTab());
    EXPECT_FALSE(button("bank_card_add")->isEnabled());
    EXPECT_FALSE(button("bank_card_modify")->isEnabled());
    EXPECT_FALSE(button("bank_card_delete")->isEnabled());
    EXPECT_TRUE(button("bank_card_view")->isEnabled());
    EXPECT_EQ(button("bank_card_add")->text(), QStringLiteral("Add"));
    EXPECT_TRUE(saveScreenshot(page.get(), QStringLiteral("bank_card_tab_light_en")));
    QTest::mouseClick(button("bank_card_view"), Qt::LeftButton);
    drainEvents();
    // Asserted because first() on an empty list is undefined.
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, MyBankCardLogic::kCheckOrganDialog);
}

TEST_F(BankCardViewTest, TheDialogsInBothLooks)
{
    storeUser(2);
    ASSERT_NO_FATAL_FAILURE(showTab());
    for (const bool light : {false, true}) {
        setLook(light ? 1 : 2, light);
        const QString look = light ? QStringLiteral("light_en") : QStringLiteral("dark_zh");
        // The dialogs get an empty route argument, so the selection and mode set on the controller
        // here decide what they show.
        list->clickBankIndex(2);
        list->modifyCard();
        shoot(MyCardOrganPopPage::fromRoute({}, nullptr), QStringLiteral("bank_card_organ_form_") + look);
        shoot(CardCheckOrganPage::fromRoute({}, nullptr), QStringLiteral("bank_card_check_organ_") + look);
        list->clickBankIndex(0);
        list->checkCard();
        shoot(CardCheckPopPage::fromRoute({}, nullptr), QStringLiteral("bank_card_check_") + look);
        // Row 1 is another bank's card, so the same dialog class is pictured a second time with
        // isOtherBank set.
        list->clickBankIndex(1);
        list->checkCard();
        shoot(CardCheckPopPage::fromRoute({}, nullptr), QStringLiteral("bank_card_check_other_") + look);
        shoot(EmailVefPage::fromRoute({}, nullptr), QStringLiteral("bank_card_email_") + look);
    }
}

TEST_F(BankCardViewTest, TheCodeButtonWaitsForAnAddress)
{
    storeUser(0);
    DBUser user = DBManager::getInstance().getUser();
    user.mail.clear();
    // The address is read when the dialog opens, so the user without one must be stored before
    // fromRoute() is called.
    ASSERT_GT(DBManager::getInstance().saveUserByDBUser(user), 0);
    // The dialog has no parent, so the pointer here owns it.
    std::unique_ptr<RouteDialog> dialog(EmailVefPage::fromRoute({}, nullptr));
    dialog->show();
    drainEvents();
    auto* send = dialog->findChild<QPushButton*>(QStringLiteral("card_email_send_code"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(server->requestCount(kCodePath), 0);
}

}  // namespace bank_card_view_test
}  // namespace
