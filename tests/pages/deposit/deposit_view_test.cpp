// The deposit dialogs opened from the account panel's button, over their real controllers against
// the devserver: the list with its chips, the notice with its amount rule, card pop-up, pictures
// and link, and the receiving-account box, with screenshots in both themes and languages.
#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "dev_accounts.h"
#include "dialog/deposit/my_start_golden_company_account.h"
#include "pages/deposit/trade_golden_view.h"
#include "pages/deposit/trade_start_golden_view.h"
#include "pages/main/main_logic.h"
#include "pages/mine/account_dialog_test.h"
#include "support/reach_check.h"
#include "support/money_pastes.h"
#include "support/screenshot.h"
#include "widgets/choose_box_page.h"
#include "widgets/pop_layer.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace deposit_view_test {

const QString kListPath = QStringLiteral("ZadovodAvuVUD/charge/queryExchangeCharge");
const QString kCardsPath = QStringLiteral("ZadovodAvuVUD/user/queryUsersBank");

// Works on real widgets: the dialogs are opened from the account panel and driven by clicks and
// key presses, and results are read from widgets found by object name. Renaming a widget in the
// dialogs therefore breaks these tests. The base class supplies the window, the sign-in and the
// opening from the panel.
class DepositViewTest : public AccountDialogTest {
protected:
    void SetUp() override
    {
        AccountDialogTest::SetUp();
        // A personal customer: an institution of kind 1 may not deposit.
        DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->organUserType = 0;
        // The account's kind is changed on the server before this sign-in, so the session starts
        // with it.
        signInWithMain();
        // The account panel is opened only after the main page has its assets, so the tests don't
        // race that first load.
        ASSERT_TRUE(waitUntil([this] { return main->state().hkdAsset.has_value(); }));
        drainEvents();
    }

    // The account page in `theme` (1 light, 2 dark) and the deposit list opened by its button.
    OBTradeGoldenPage* openList(int theme, bool english)
    {
        // Returns null if the dialog did not open; callers assert on that before they use it.
        return openFromPanel<OBTradeGoldenPage>(theme, english, "account_deposit", "deposit_list_dialog");
    }

    // The notice, reached from the list's start button.
    OBTradeStartGoldenPage* openNotice(int theme, bool english)
    {
        OBTradeGoldenPage* list = openList(theme, english);
        if (!list)
            return nullptr;
        // Goes through the list's own button, so each test of the notice also covers the change
        // from list to notice.
        QTest::mouseClick(child<QPushButton>(list, "deposit_list_start"), Qt::LeftButton);
        OBTradeStartGoldenPage* notice = nullptr;
        // The search is repeated in every round because the dialog does not exist at first. Being
        // visible is not enough: the card reply has to be in, or the card field would still be
        // empty. EXPECT is used since ASSERT can't be in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] {
            notice = window->findChild<OBTradeStartGoldenPage*>(QStringLiteral("deposit_notice_dialog"));
            return notice && notice->isVisible() && notice->logic().state().selectedCard.has_value();
        }));
        drainEvents();
        return notice;
    }

    // Must be called before the notice opens, which is when the cards are requested. Card i has id
    // 700 + i and a number ending in 1000 + i, so the third card is 702 with the tail 1002.
    void serveCards(int count)
    {
        // count is captured by value, because the handler runs long after this function has
        // returned.
        server->addRestRoute(kCardsPath, [count](const HttpRequest&) {
            QJsonArray cards;
            for (int i = 0; i < count; ++i)
                cards.append(QJsonObject{{"id", 700 + i},
                                         {"bankName", QStringLiteral("港岛银行")},
                                         {"cardNoEdit", QStringLiteral("6217 **** %1").arg(1000 + i)}});
            return DevServer::ok(cards);
        });
    }

    QString picture(const QString& name)
    {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(QColor(0x3A, 0x8E, 0xE6));
        const QString path = m_files.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

private:
    // Holds the pictures until the fixture is destroyed, so a path handed to the file picker stays
    // readable through the whole test.
    QTemporaryDir m_files;
};

TEST_F(DepositViewTest, TheListShowsTheNoteUntilTheRecordsArriveInDarkChinese)
{
    OBTradeGoldenPage* list = openList(2, false);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), QSize(360, 320));
    QLabel* note = child<QLabel>(list, "deposit_list_note");
    QTableView* table = child<QTableView>(list, "deposit_list_table");
    // The table stays hidden until there are records, so its becoming visible marks the reply; the
    // note then has to be gone, as the two take turns.
    ASSERT_TRUE(waitUntil([&] { return table->isVisible(); }));
    EXPECT_FALSE(note->isVisible());
    ASSERT_EQ(list->rows().size(), 4u);
    struct Shown {
        const char* currency;
        const char* amount;
        const char* chip;
    };
    // The seeded records: HKD 500000 arrived, CNH 80000 arrived, HKD 120000 (status 0), USD 0.5 (status 2).
    const Shown shown[] = {{"HKD   ", "500000.0", "入金"}, {"CNH   ", "80000.0", "入金"},
                           {"HKD   ", "120000.0", "入账中"}, {"USD   ", "0.5", "入账中"}};
    // Column 0 is the currency followed by three spaces, column 1 the amount with at least one
    // decimal, and column 2 the status text. The third record, with status 0, and the fourth, with
    // status 2, both read as still being credited.
    for (int r = 0; r < 4; ++r) {
        const QAbstractItemModel* model = table->model();
        EXPECT_EQ(model->index(r, 0).data().toString(), QString::fromUtf8(shown[r].currency)) << r;
        EXPECT_EQ(model->index(r, 1).data().toString(), QString::fromUtf8(shown[r].amount)) << r;
        EXPECT_EQ(model->index(r, 2).data().toString(), QString::fromUtf8(shown[r].chip)) << r;
    }
    EXPECT_EQ(table->rowHeight(0), 32);
    saveScreenshot(list, QStringLiteral("deposit_list_dark_zh"));

    QTest::mouseClick(child<QPushButton>(list, "deposit_list_start"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<OBTradeStartGoldenPage*>(QStringLiteral("deposit_notice_dialog")); }));
    // The notice appears and the list disappears at moments of their own, so each has its wait.
    // The list's controller must be gone from the registry along with its dialog.
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<OBTradeGoldenPage*>(QStringLiteral("deposit_list_dialog")); }));
    EXPECT_EQ(ControllerRegistry::instance().find<OBTradeGoldenLogic>(), nullptr);
}

TEST_F(DepositViewTest, AnEmptyListKeepsTheNoteAndManyRowsScrollInLightEnglish)
{
    server->addRestRoute(kListPath, [](const HttpRequest&) { return DevServer::ok(QJsonArray()); });
    OBTradeGoldenPage* list = openList(1, true);
    ASSERT_NE(list, nullptr);
    // The note is visible before the reply as well, so without this wait the checks below could
    // pass before the empty list had been handled.
    ASSERT_TRUE(waitUntil([this] { return server->requestCount(kListPath) == 1; }));
    drainEvents();
    EXPECT_TRUE(child<QLabel>(list, "deposit_list_note")->isVisible());
    EXPECT_FALSE(child<QTableView>(list, "deposit_list_table")->isVisible());
    EXPECT_EQ(child<QLabel>(list, "deposit_list_note")->text(), QStringLiteral("See deposit records in [My Capital Flow]"));
    saveScreenshot(list, QStringLiteral("deposit_list_empty_light_en"));

    // Replaces the empty route while the dialog stays open; the next request, made by calling the
    // controller, brings the rows.
    server->addRestRoute(kListPath, [](const HttpRequest&) {
        QJsonArray rows;
        // The status runs 0, 1, 2 and round again, so row 0 shows Crediting and row 1 Deposit,
        // both checked below.
        for (int i = 0; i < 8; ++i)
            rows.append(QJsonObject{{"id", i}, {"price", 1000.0 * (i + 1)}, {"chargeDate", "2026-12-01"},
                                    {"currency", "HKD"}, {"orderNo", QStringLiteral("N%1").arg(i)}, {"status", i % 3}});
        return DevServer::ok(rows);
    });
    list->logic().getTradeGoldenList();
    QTableView* table = child<QTableView>(list, "deposit_list_table");
    ASSERT_TRUE(waitUntil([&] { return table->isVisible(); }));
    drainEvents();
    EXPECT_EQ(list->rows().size(), 8u);
    // Eight rows must not stretch the dialog. It keeps the size it has with four records, and a
    // scroll range above zero shows that the rest is reached by scrolling.
    EXPECT_EQ(list->size(), QSize(360, 320));
    EXPECT_GT(table->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), QStringLiteral("Deposit"));
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("Crediting"));
    saveScreenshot(list, QStringLiteral("deposit_list_light_en"));
}

TEST_F(DepositViewTest, TheAmountFollowsItsRuleAndShowsSeparators)
{
    OBTradeStartGoldenPage* notice = openNotice(2, false);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->width(), 360);
    QLineEdit* amount = child<QLineEdit>(notice, "deposit_notice_amount");
    amount->setFocus();
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each row starts from an empty field and is typed key by key.
    const Case typed[] = {
        {".", "0."}, {".5", "0.5"}, {"12..", "12."}, {"1..2", "1.2"}, {"12.345", "12.34"}, {"a1b2", "12"},
        {"1234567.8", "1,234,567.8"}, {"00", "00"},
    };
    // Keys are judged one at a time against the text so far. For 12.345 the third decimal is
    // refused and 12.34 stays; a leading point becomes 0. and letters are dropped, so a1b2 reads
    // 12. Thousands separators appear while typing.
    for (const Case& c : typed) {
        amount->clear();
        // Empties the controller as well as the field, so no row starts with what the previous one
        // left in either of them.
        notice->logic().controller()->setText(QString());
        QTest::keyClicks(amount, QString::fromLatin1(c.typed));
        drainEvents();
        EXPECT_EQ(amount->text(), QString::fromLatin1(c.shown)) << c.typed;
        // The field and the controller must agree, separators included, since the controller's
        // text is what the notice is checked by.
        EXPECT_EQ(notice->logic().controller()->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // Pasted figures are taken as they read or refused whole.
    expectMoneyPastes(amount, [notice] { return notice->logic().controller()->text(); }, overlay.toasts,
                      money_pastes::MoneyForm::Deposit);
    // A tap on an empty spot of the dialog takes the caret away.
    QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(5, notice->height() - 5));
    // Focus was set on the field at the start, so losing it here is the work of the click on the
    // dialog's bare area.
    EXPECT_FALSE(amount->hasFocus());
}

TEST_F(DepositViewTest, TheCardPopUpHasARowPerCardUpToSix)
{
    // Three cards give 3 x 30 = 90. Seven would need 210 but stop at the height of six rows, 180.
    for (const auto& [cards, height] : {std::pair{3, 90}, {7, 180}}) {
        serveCards(cards);
        OBTradeStartGoldenPage* notice = openNotice(2, false);
        ASSERT_NE(notice, nullptr);
        QPushButton* field = child<QPushButton>(notice, "deposit_notice_card");
        // The first card served is the choice, without a tap; its number ends in 1000.
        EXPECT_EQ(field->text(), QStringLiteral("港岛银行  尾号1000"));
        QTest::mouseClick(field, Qt::LeftButton);
        drainEvents();
        PopLayer* layer = PopToastManager::instance().currentLayer();
        ASSERT_NE(layer, nullptr) << cards;
        EXPECT_EQ(layer->panel()->height(), height) << cards;
        EXPECT_EQ(layer->panel()->width(), 225);
        const QPoint fieldTop = field->mapTo(field->window(), QPoint(0, 0));
        // The pop-up starts 26 below the field's top edge and is aligned with its left. The point
        // goes from the field to its window and from there into the layer, because the panel's
        // geometry is relative to the layer.
        EXPECT_EQ(layer->panel()->geometry().topLeft(), layer->mapFrom(layer->window(), fieldTop + QPoint(0, 26)));
        if (cards == 7)
            saveScreenshot(notice->window(), QStringLiteral("deposit_card_popup_dark_zh"));

        auto* rows = layer->panel()->findChild<QListView*>(QStringLiteral("deposit_card_list"));
        ASSERT_NE(rows, nullptr);
        // Index 2 is in view without scrolling in both rounds, so its rectangle lies inside the
        // viewport that receives the click.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(2, 0)).center());
        // Choosing a card closes the pop-up, and the field then shows the new card: index 2 is id
        // 702 with the tail 1002.
        ASSERT_TRUE(waitUntil([] { return !PopToastManager::instance().isShown(); }));
        EXPECT_EQ(field->text(), QStringLiteral("港岛银行  尾号1002"));
        EXPECT_EQ(notice->logic().state().selectedCard->id, 702);
    }
}

TEST_F(DepositViewTest, PicturesTheLinkAndTheSubmitInDarkChinese)
{
    OBTradeStartGoldenPage* notice = openNotice(2, false);
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(child<QPushButton>(notice, "deposit_notice_submit"), Qt::LeftButton);
    // No wait here: a failed check raises its toast during the click. With nothing entered, the
    // currency paid in is the first thing missing.
    ASSERT_FALSE(overlay.toasts.isEmpty());
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("请选择入金币种!"));

    choose(notice, "deposit_notice_golden_usd");
    choose(notice, "deposit_notice_account_cnh");
    EXPECT_TRUE(child<ChooseBoxPage>(notice, "deposit_notice_golden_usd")->isChosen());
    QTest::keyClicks(child<QLineEdit>(notice, "deposit_notice_amount"), QStringLiteral("25000.5"));
    QPushButton* clear = child<QPushButton>(notice, "deposit_notice_clear_1");
    EXPECT_FALSE(clear->isVisible());
    // The path is set before the click, because the click on the slot asks the platform for a file
    // straight away.
    platform.pickedFile = picture(QStringLiteral("voucher.png"));
    QTest::mouseClick(child<QPushButton>(notice, "deposit_notice_slot_1"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return notice->logic().state().imgId.has_value(); }));
    drainEvents();
    EXPECT_TRUE(clear->isVisible());
    // Each slot has its own clear button, so a picture in the first must not bring up the
    // second's.
    EXPECT_FALSE(child<QPushButton>(notice, "deposit_notice_clear_2")->isVisible());
    saveScreenshot(notice, QStringLiteral("deposit_notice_dark_zh"));

    // The link opens the receiving accounts over the notice; closing them leaves the notice as it was.
    Q_EMIT child<QLabel>(notice, "deposit_notice_instruction")->linkActivated(QStringLiteral("company_account"));
    MyStartGoldenCompanyAccount* box = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        box = window->findChild<MyStartGoldenCompanyAccount*>(QStringLiteral("deposit_company_account_dialog"));
        return box && box->isVisible();
    }));
    EXPECT_EQ(box->width(), 460);
    EXPECT_EQ(child<QLabel>(box, "deposit_company_label_0_7")->text().contains(QStringLiteral("CNH Current")), true);
    // Looked up with findChild() because null is the expected answer: row 7 exists in the first
    // block, not in the second.
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("deposit_company_label_1_7")), nullptr);
    EXPECT_TRUE(child<QLabel>(box, "deposit_company_value_0_4")->text().contains(QStringLiteral("（限香港内转账使用）")));
    // The value must be selectable with the mouse, so that a customer can copy it.
    EXPECT_TRUE(child<QLabel>(box, "deposit_company_value_0_5")->textInteractionFlags() & Qt::TextSelectableByMouse);
    saveScreenshot(box, QStringLiteral("deposit_company_account_dark_zh"));
    box->findChild<QWidget*>(QStringLiteral("dialog_close"))->setFocus();
    QTest::mouseClick(box->findChild<QWidget*>(QStringLiteral("dialog_close")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<MyStartGoldenCompanyAccount*>(); }));
    // The same pointer, not just a dialog of the same name: the notice was left open underneath
    // and not rebuilt.
    ASSERT_EQ(window->findChild<OBTradeStartGoldenPage*>(QStringLiteral("deposit_notice_dialog")), notice);
    // The amount is still there after the accounts were closed, shown with its separator,
    // 25,000.5.
    EXPECT_EQ(child<QLineEdit>(notice, "deposit_notice_amount")->text(), QStringLiteral("25,000.5"));

    QTest::mouseClick(child<QPushButton>(notice, "deposit_notice_submit"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<OBTradeStartGoldenPage*>(QStringLiteral("deposit_notice_dialog")); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("提交成功"));
    // Only the start of the body is compared, as the id in files comes from the upload. The choice
    // of USD goes out as 3, and the amount loses its separator.
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/charge/xianxia"))
                    .body.startsWith(R"({"bankid":601,"cyn":3,"money":"25000.5","files":")"));
    EXPECT_EQ(ControllerRegistry::instance().find<TradeStartGoldenLogic>(), nullptr);
}

TEST_F(DepositViewTest, TheNoticeAndTheAccountsInLightEnglish)
{
    OBTradeStartGoldenPage* notice = openNotice(1, true);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(child<QPushButton>(notice, "deposit_notice_submit")->text(), QStringLiteral("Submit"));
    choose(notice, "deposit_notice_golden_hkd");
    choose(notice, "deposit_notice_account_hkd");
    QTest::keyClicks(child<QLineEdit>(notice, "deposit_notice_amount"), QStringLiteral("8000"));
    // Fills the second slot only, so this notice shows an empty first slot beside a filled second
    // one.
    platform.pickedFile = picture(QStringLiteral("second.png"));
    QTest::mouseClick(child<QPushButton>(notice, "deposit_notice_slot_2"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return notice->logic().state().imgTwoId.has_value(); }));
    drainEvents();
    saveScreenshot(notice, QStringLiteral("deposit_notice_light_en"));
    QTest::mouseClick(child<QPushButton>(notice, "deposit_notice_card"), Qt::LeftButton);
    drainEvents();
    ASSERT_TRUE(PopToastManager::instance().isShown());
    saveScreenshot(notice->window(), QStringLiteral("deposit_card_popup_light_en"));
    // The pop-up lies over the notice and is closed without a choice before the test returns to
    // the picture slots.
    PopToastManager::instance().dissmiss();
    drainEvents();

    // Clearing the slot takes its picture and its id.
    QTest::mouseClick(child<QPushButton>(notice, "deposit_notice_clear_2"), Qt::LeftButton);
    drainEvents();
    // The id must go together with the picture. An id left behind would still be sent with the
    // notice although the slot looks empty.
    EXPECT_FALSE(notice->logic().state().imgTwoId.has_value());
    EXPECT_FALSE(child<QPushButton>(notice, "deposit_notice_clear_2")->isVisible());

    Q_EMIT child<QLabel>(notice, "deposit_notice_instruction")->linkActivated(QStringLiteral("company_account"));
    MyStartGoldenCompanyAccount* box = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        box = window->findChild<MyStartGoldenCompanyAccount*>(QStringLiteral("deposit_company_account_dialog"));
        return box && box->isVisible();
    }));
    saveScreenshot(box, QStringLiteral("deposit_company_account_light_en"));
    // Every row whole, the descenders of its wrapped last lines too.
    const QStringList cut = clippedTexts(box);
    // On failure the message lists the cut texts, one to a line, so the rows concerned can be
    // found without the screenshot.
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    QTest::mouseClick(box->findChild<QWidget*>(QStringLiteral("dialog_close")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<MyStartGoldenCompanyAccount*>(); }));

    // The search starts from the notice's own head, because the name dialog_close is used by the
    // accounts box too.
    QTest::mouseClick(child<QWidget>(notice, "deposit_notice_head")->findChild<QWidget*>(QStringLiteral("dialog_close")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<OBTradeStartGoldenPage*>(QStringLiteral("deposit_notice_dialog")); }));
    // Closing by the head's button ends the notice without submitting it, and here too the
    // controller must leave the registry with its dialog.
    EXPECT_EQ(ControllerRegistry::instance().find<TradeStartGoldenLogic>(), nullptr);
}

}  // namespace deposit_view_test
}  // namespace
