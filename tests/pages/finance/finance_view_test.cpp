// The financing screens offscreen over their real controllers against the devserver: the
// application panel with its lists, the records tab with its action row, and each contract
// dialog, with screenshots in dark Chinese and light English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "common/controller_registry.h"
#include "dialog/dialog_fixture.h"
#include "dialog/finance/finance_picker_box.h"
#include "pages/finance/contract_change_logic.h"
#include "pages/finance/finance_ahead_over_logic.h"
#include "pages/finance/finance_expire_way_logic.h"
#include "pages/finance/finance_record_logic.h"
#include "pages/main/main_logic.h"
#include "pages/mine/finance_apply_view.h"
#include "pages/mine/finance_record_view.h"
#include "seed_account.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/radio_list_tile_super.h"

namespace {
namespace finance_view_test {

// The bodies sent to these paths show which choice a form or dialog really submitted, whatever its
// widgets display.
const QString kSavePath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/saveRecord");
const QString kSignPath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/confirmSignLevelRecord");
const QString kRenewalPath = QStringLiteral("ZadovodAvuVUD/userApplyRecord/renewalLevelRecord");

// Pages are made with show() and dialogs with open(). The tests reach the widgets inside by object
// name, so renaming a widget in a view means changing it here too.
class FinanceViewTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the demo
        // user would be stored on a fixture that is only half set up.
        if (HasFatalFailure())
            return;
        SignedInUser::storeDemo();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave a drop-down open, so the list is closed
        // first, then the page is destroyed, and the base class cleans up last.
        PopToastManager::instance().dissmiss();
        page.reset();
        DialogTest::TearDown();
    }

    // The fixture owns the page and the returned pointer is only borrowed. Draining the events
    // lets the page lay itself out, so the positions used for clicks and screenshots are real.
    template <class Page>
    Page* show(QSize size)
    {
        auto* p = new Page;
        page.reset(p);
        p->resize(size);
        p->show();
        drainEvents();
        return p;
    }
    // A widget of another type under that name counts as not found too. The method returns a value
    // and so cannot use ASSERT; it reports the missing name and then returns null.
    template <class T = QWidget>
    T* child(QWidget* parent, const char* name) const
    {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Sends a real mouse press and release to the centre of the widget, so it works for boxes that
    // are not buttons and has no effect on a disabled one.
    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drainEvents();
    }
    // Taps the row showing `text` in the open drop-down list.
    static void pickInPop(const QString& text)
    {
        // A list must be open already. A failed ASSERT here ends only this helper, and the test
        // goes on to its next line.
        PopLayer* layer = PopToastManager::instance().currentLayer();
        ASSERT_NE(layer, nullptr);
        auto* list = layer->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        // The match is exact and must be unique, so a text that is part of another entry cannot
        // pick the wrong row.
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        // List entries are not widgets of their own. The press goes to the viewport, whose
        // coordinates visualItemRect uses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
        drainEvents();
    }

    std::unique_ptr<QWidget> page;
};

TEST_F(FinanceViewTest, ApplicationFormPicksWithListsAndAppliesOnce)
{
    // The id is set before the page exists because the page decides between form and terms when it
    // is created.
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.applyId = 0; });
    auto* panel = show<FinanceApplyPage>(QSize(400, 440));
    // The page creates its own logic and puts it in the registry. The three ratios must have
    // arrived before the list is opened, or it would have no rows to pick.
    ASSERT_TRUE(waitUntil([&] { return ControllerRegistry::instance().find<FinanceApplyLogic>()->state().levelRateList.size() == 3; }));
    auto* ratio = child<FinancePickerBox>(panel, "finance_apply_ratio");
    auto* warn = child<FinancePickerBox>(panel, "finance_apply_warn_line");
    EXPECT_EQ(ratio->text(), QStringLiteral("请选择"));
    EXPECT_EQ(warn->text(), QStringLiteral("--"));
    EXPECT_EQ(child<FinancePickerBox>(panel, "finance_apply_account")->text(), QStringLiteral("证券  80012345"));

    click(ratio);
    ASSERT_TRUE(PopToastManager::instance().isShown());
    // Three ratios at 30 a row.
    EXPECT_EQ(PopToastManager::instance().currentLayer()->findChild<QListWidget*>()->height(), 90);
    pickInPop(QStringLiteral("1:2"));
    EXPECT_FALSE(PopToastManager::instance().isShown());
    EXPECT_EQ(ratio->text(), QStringLiteral("1:2"));
    EXPECT_EQ(warn->text(), QStringLiteral("130%"));
    EXPECT_EQ(child<FinancePickerBox>(panel, "finance_apply_close_line")->text(), QStringLiteral("110%"));
    click(ratio);
    pickInPop(QStringLiteral("1:3"));
    // "1:3" has no warning line, so the box must fall back to dashes and not keep the 130% of the
    // ratio picked before.
    EXPECT_EQ(warn->text(), QStringLiteral("--"));
    click(child(panel, "finance_apply_period"));
    pickInPop(QStringLiteral("12个月"));
    saveScreenshot(panel, QStringLiteral("finance_apply_dark_zh"));

    auto* apply = child<QPushButton>(panel, "finance_apply_button");
    apply->click();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("融资申请已提交")); }));
    drainEvents();
    EXPECT_FALSE(apply->isEnabled());
    // QPushButton::click() does nothing on a disabled button, so the count of one below shows that
    // the button was really switched off after success.
    apply->click();
    drainEvents();
    EXPECT_EQ(server->requestCount(kSavePath), 1);
    // "3" and "12" are the ids behind "1:3" and "12个月".
    EXPECT_TRUE(server->lastRequest(kSavePath).body.contains(R"("leverRate":"3","effectMonth":"12")"));

    // The language changes while the page is open, so its texts have to be translated in place and
    // not only at creation.
    useLightEnglish();
    saveScreenshot(panel, QStringLiteral("finance_apply_light_en"));
    EXPECT_EQ(apply->text(), QStringLiteral("Apply"));
}

// The user's kind comes from the session, which may learn it after the panel was drawn: "申请"
// looks as it works every time the kind changes, bright and pressable or dim and inert.
TEST_F(FinanceViewTest, TheApplyButtonLooksAsItWorksWhenTheUsersKindChanges)
{
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.applyId = 0; });
    auto* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
    // The session must know its user before the loop changes the kind, or the first change could
    // be mixed up with the first load.
    ASSERT_TRUE(waitUntil([&] { return main->state().user.userId.has_value(); }));
    auto* panel = show<FinanceApplyPage>(QSize(400, 440));
    auto* apply = child<QPushButton>(panel, "finance_apply_button");
    // The button's fill, read where no text is drawn.
    const auto fill = [apply] {
        drainEvents();
        return apply->grab().toImage().pixel(4, apply->height() / 2);
    };
    const QRgb bright = 0xFFF4B019;
    const QRgb dim = 0xFF7D6837;
    ASSERT_TRUE(apply->isEnabled());
    EXPECT_EQ(fill(), bright);
    // The button starts out working, so this order switches it off, on and off again and covers
    // both directions.
    for (const qint64 kind : {-1, 0, -1}) {
        DBUser user = DBManager::getInstance().getUser();
        user.organUserType = kind;
        // Saving changes only the stored user. The initUserInfo() call after it brings the new
        // kind into the session that the panel follows.
        ASSERT_EQ(DBManager::getInstance().saveUserByDBUser(user), 1);
        main->initUserInfo();
        const bool works = kind != -1;
        // The wait covers the state and the pixel covers the look. They are checked apart because
        // a button can be disabled and still be painted bright.
        EXPECT_TRUE(waitUntil([&] { return apply->isEnabled() == works; })) << kind;
        EXPECT_EQ(fill(), works ? bright : dim) << kind;
    }
}

TEST_F(FinanceViewTest, AnExistingApplicationShowsItsTermsReadOnly)
{
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.applyId = 7004; });
    auto* panel = show<FinanceApplyPage>(QSize(400, 440));
    auto* period = child<FinancePickerBox>(panel, "finance_apply_period");
    // The period comes from the fetched record, so its text shows that the terms have arrived and
    // the other boxes can be read.
    ASSERT_TRUE(waitUntil([&] { return period->text() == QStringLiteral("6个月"); }));
    EXPECT_EQ(child<FinancePickerBox>(panel, "finance_apply_rate")->text(), QStringLiteral("6.80%"));
    // In the terms the button is hidden, not merely disabled, and the note goes with it.
    EXPECT_FALSE(child<QPushButton>(panel, "finance_apply_button")->isVisible());
    EXPECT_FALSE(child(panel, "finance_apply_note")->isVisible());
    // This is the box that opens a list in the form; here the same press must open nothing.
    click(period);
    EXPECT_FALSE(PopToastManager::instance().isShown());
    saveScreenshot(panel, QStringLiteral("finance_apply_terms_dark_zh"));
}

TEST_F(FinanceViewTest, RecordsTabActionRowFollowsTheSelectedRow)
{
    auto* tab = show<FinanceRecordPage>(QSize(1100, 300));
    auto* table = child<QTableView>(tab, "finance_record_table");
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 7; }));
    // No row is selected yet, so the note stands where the buttons will be.
    EXPECT_TRUE(child(tab, "finance_record_note")->isVisible());
    EXPECT_FALSE(child(tab, "finance_record_first")->isVisible());

    // Table cells are not widgets, so the press goes to the viewport at the cell's place. Here it
    // lands in column 3 and further down in column 0: the row is selected wherever it is pressed.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 3)).center());
    auto* first = child<QPushButton>(tab, "finance_record_first");
    ASSERT_TRUE(waitUntil([&] { return first->isVisible(); }));
    EXPECT_EQ(first->text(), QStringLiteral("融资提前终止"));
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(child<QPushButton>(tab, "finance_record_third")->isEnabled());
    EXPECT_FALSE(child(tab, "finance_record_note")->isVisible());
    // Column 9 holds the status, and the expected colour is the one the rules give for a contract
    // in effect.
    EXPECT_EQ(table->model()->index(0, 9).data(Qt::ForegroundRole).value<QBrush>().color().rgba(), 0xFF2992E4);
    saveScreenshot(tab, QStringLiteral("finance_records_dark_zh"));

    // A terminated contract offers its letter only.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(3, 0)).center());
    drainEvents();
    EXPECT_TRUE(child(tab, "finance_record_letter")->isVisible());
    EXPECT_FALSE(child(tab, "finance_record_first")->isVisible());
    useLightEnglish();
    // The headers follow the language at once. The cells hold words sent by the server and stay as
    // they were until the refresh below.
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), Translator::tr(QStringLiteral("融资比例")));
    // Rows fetched in English carry the server's English words, which the status colours do not know.
    QTest::mouseClick(child<QWidget>(tab, "finance_record_refresh"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return table->model()->index(0, 9).data().toString() == QStringLiteral("Active"); }));
    EXPECT_NE(table->model()->index(0, 9).data(Qt::ForegroundRole).value<QBrush>().color().rgba(), 0xFF2992E4);
    // Every cell reads whole in English ("Terminate on Expiry"): a column too narrow for its
    // widest cell widens, and the table scrolls sideways instead.
    const QFontMetrics metrics(table->font());
    // Each cell is measured in the table's own font, with 4 pixels to spare, so one long text in
    // any row is enough to fail its column.
    for (int c = 0; c < table->model()->columnCount(); ++c)
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const QString text = table->model()->index(r, c).data().toString();
            EXPECT_GT(table->columnWidth(c), metrics.horizontalAdvance(text) + 4) << text.toStdString();
        }
    saveScreenshot(tab, QStringLiteral("finance_records_light_en"));
}

TEST_F(FinanceViewTest, ExpiryMethodStartsFreshAfterASuccessfulChange)
{
    const QVariantMap record{{QStringLiteral("id"), 7004}, {QStringLiteral("renewalType"), 2}};
    // The dialog can be deleted once it has closed, and a QPointer turns null then instead of
    // dangling.
    QPointer<RouteDialog> dialog = open(FinanceRecordLogic::kExpireWayDialog, record);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(390, 330));
    auto* renew = child<RadioListTileSuper>(dialog, "finance_expire_way_1");
    // The record's renewalType 2 chooses the second tile, so picking the first is a real change.
    EXPECT_TRUE(child<RadioListTileSuper>(dialog, "finance_expire_way_2")->isChosen());
    saveScreenshot(dialog, QStringLiteral("finance_expire_way_dark_zh"));
    click(renew);
    EXPECT_TRUE(renew->isChosen());
    child<QPushButton>(dialog, "finance_expire_way_confirm")->click();
    ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
    // If the dialog is gone its answer can no longer be read and the fallback is used. The request
    // body checked next shows the chosen method either way.
    EXPECT_EQ(dialog ? dialog->answerValue().toInt() : 1, 1);
    EXPECT_TRUE(server->lastRequest(kRenewalPath).body.contains(R"("types":1)"));
    drainEvents();
    // The logic goes away with its dialog. If it stayed in the registry, the next opening would
    // start from the method picked here.
    EXPECT_EQ(ControllerRegistry::instance().find<FinanceExpireWayLogic>(), nullptr);

    // The next opening shows the record's method, and an untouched "确定" sends it.
    dialog = open(FinanceRecordLogic::kExpireWayDialog, record);
    // The same record is passed again, still with method 2, although 1 was picked and sent a
    // moment ago. The second tile being chosen shows that nothing was carried over.
    EXPECT_TRUE(child<RadioListTileSuper>(dialog, "finance_expire_way_2")->isChosen());
    child<QPushButton>(dialog, "finance_expire_way_confirm")->click();
    ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
    EXPECT_TRUE(server->lastRequest(kRenewalPath).body.contains(R"("types":2)"));
    // This third opening is there for the English screenshot and sends nothing.
    dialog = open(FinanceRecordLogic::kExpireWayDialog, record);
    useLightEnglish();
    saveScreenshot(dialog, QStringLiteral("finance_expire_way_light_en"));
}

TEST_F(FinanceViewTest, SigningRefusesUntickedAndReopensUnticked)
{
    // The argument is the bare record id, as the records tab passes it.
    QPointer<RouteDialog> dialog = open(FinanceRecordLogic::kAheadOverDialog, 7007);
    ASSERT_NE(dialog, nullptr);
    auto* confirm = child<QPushButton>(dialog, "finance_ahead_over_confirm");
    confirm->click();
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请确认融资提前终止书")});
    // The refusal happens in the dialog, before any request leaves.
    EXPECT_EQ(server->requestCount(kSignPath), 0);
    saveScreenshot(dialog, QStringLiteral("finance_ahead_over_dark_zh"));

    // Both boxes are ticked before the second press, which then sends the request and closes the
    // dialog.
    child<QCheckBox>(dialog, "finance_ahead_over_one")->click();
    child<QCheckBox>(dialog, "finance_ahead_over_two")->click();
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
    EXPECT_TRUE(server->lastRequest(kSignPath).body.contains(R"("defaultDraw":1)"));
    drainEvents();
    EXPECT_EQ(ControllerRegistry::instance().find<FinanceAheadOverLogic>(), nullptr);

    // A fresh opening starts unticked: a bare press is refused again.
    AccountSeed::of(*server).financeRecords.last().insert(QStringLiteral("statusVal"), QStringLiteral("stopSign"));
    dialog = open(FinanceRecordLogic::kAheadOverDialog, 7007);
    EXPECT_FALSE(child<QCheckBox>(dialog, "finance_ahead_over_one")->isChecked());
    child<QPushButton>(dialog, "finance_ahead_over_confirm")->click();
    drainEvents();
    // The one request is the signing from the first opening; the bare press added none.
    EXPECT_EQ(server->requestCount(kSignPath), 1);
    useLightEnglish();
    saveScreenshot(dialog, QStringLiteral("finance_ahead_over_light_en"));
}

TEST_F(FinanceViewTest, TerminationFiguresAreGroupedWithTwoDecimals)
{
    // The amounts are given as the server sends them, without grouping, so the commas checked
    // below can only come from the dialogs.
    const QVariantMap figures{{QStringLiteral("realName"), QStringLiteral("陈小明")}, {QStringLiteral("stopDate"), QStringLiteral("2026-03-10")},
                              {QStringLiteral("currentMoney"), QStringLiteral("2000000.00")},
                              {QStringLiteral("penaltyInterest"), QStringLiteral("1234567.50")},
                              {QStringLiteral("drawTotal"), QStringLiteral("765432.10")}};
    RouteDialog* request = open(FinanceRecordLogic::kOverApplyDialog, figures);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(child<QLabel>(request, "finance_over_apply_value_1")->text(), QStringLiteral("1,234,567.50"));
    // The note is indented by 90 in Chinese and by 20 in English. The margin is read again after
    // the switch to show that an open dialog adjusts itself.
    EXPECT_EQ(child<QLabel>(request, "finance_over_apply_note")->contentsMargins().left(), 90);
    saveScreenshot(request, QStringLiteral("finance_over_apply_dark_zh"));

    RouteDialog* letter = open(FinanceRecordLogic::kOverConfirmDialog, figures);
    EXPECT_EQ(letter->width(), 390);
    const QString paragraph4 = child<QLabel>(letter, "finance_letter_4")->text();
    // The amount is looked for together with the words before it and the comma after it, so the
    // right figure in the wrong place would fail.
    EXPECT_TRUE(paragraph4.contains(QStringLiteral("罚息金额为 1,234,567.50,"))) << paragraph4.toStdString();
    EXPECT_TRUE(paragraph4.contains(QStringLiteral("2,000,000.00")));
    EXPECT_TRUE(child<QLabel>(letter, "finance_letter_1")->text().contains(QStringLiteral("尊敬的陈小明客户,")));
    saveScreenshot(letter, QStringLiteral("finance_over_confirm_dark_zh"));

    useLightEnglish();
    // The letter is 390 wide in Chinese and grows to 420 when the language changes, while it stays
    // open.
    EXPECT_EQ(letter->width(), 420);
    EXPECT_EQ(child<QLabel>(request, "finance_over_apply_note")->contentsMargins().left(), 20);
    saveScreenshot(request, QStringLiteral("finance_over_apply_light_en"));
    saveScreenshot(letter, QStringLiteral("finance_over_confirm_light_en"));
}

TEST_F(FinanceViewTest, TheTerminationRequestClosesOnSuccessOnly)
{
    // The dialog's confirm button works through the records logic. No records page is shown here
    // to create it, so the test puts it in the registry before opening the dialog.
    auto* records = ControllerRegistry::instance().put(std::make_unique<FinanceRecordLogic>());
    const QVariantMap figures{{QStringLiteral("currentMoney"), QStringLiteral("500000.00")}};
    QPointer<RouteDialog> request = open(FinanceRecordLogic::kOverApplyDialog, figures);
    server->injectFault(QStringLiteral("ZadovodAvuVUD/userApplyRecord/stopLevelRecord"),
                        DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("终止失败"), 1});
    auto* confirm = child<QPushButton>(request, "finance_over_apply_confirm");
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("终止失败")); }));
    drainEvents();
    // The dialog has to survive the failure because the same button is pressed again below. The
    // fault is used up by the first request, so the second one succeeds.
    EXPECT_FALSE(isClosed(request));
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return isClosed(request); }));
    EXPECT_TRUE(overlay.toasts.contains(QStringLiteral("融资终止申请成功")));
    ControllerRegistry::instance().remove(records);
}

TEST_F(FinanceViewTest, RatioChangeShowsTheLinesOfThePickedRatio)
{
    QPointer<RouteDialog> dialog = open(FinanceRecordLogic::kContractChangeDialog,
                                        QVariantMap{{QStringLiteral("id"), 7004}, {QStringLiteral("leverRate"), QStringLiteral("1:2")}});
    ASSERT_NE(dialog, nullptr);
    // The ratios are fetched after the dialog opens, and the list must be filled before the box is
    // pressed.
    ASSERT_TRUE(waitUntil([&] { return ControllerRegistry::instance().find<ContractChangeLogic>()->state().levelRateList.size() == 3; }));
    EXPECT_EQ(child<QLabel>(dialog, "contract_change_current")->text(), QStringLiteral("1:2"));
    auto* box = child<FinancePickerBox>(dialog, "contract_change_ratio");
    EXPECT_EQ(box->width(), 220);
    // The contract already has the ratio "1:2", yet no line is shown: the lines belong to the
    // ratio picked in the box, not to the current one.
    EXPECT_EQ(child<QLabel>(dialog, "contract_change_warn_line")->text(), QStringLiteral("--"));
    click(box);
    ASSERT_TRUE(PopToastManager::instance().isShown());
    pickInPop(QStringLiteral("1:1"));
    EXPECT_FALSE(PopToastManager::instance().isShown());
    EXPECT_EQ(box->text(), QStringLiteral("1:1"));
    // The lines follow the pick: 140% and 120% for "1:1", then dashes again for "1:3", which has
    // none.
    EXPECT_EQ(child<QLabel>(dialog, "contract_change_warn_line")->text(), QStringLiteral("140%"));
    EXPECT_EQ(child<QLabel>(dialog, "contract_change_close_line")->text(), QStringLiteral("120%"));
    click(box);
    pickInPop(QStringLiteral("1:3"));
    EXPECT_EQ(child<QLabel>(dialog, "contract_change_warn_line")->text(), QStringLiteral("--"));
    saveScreenshot(dialog, QStringLiteral("finance_contract_change_dark_zh"));

    // The confirmation is opened directly and without an argument, while the ratio dialog stays
    // open, so that both can be captured in each language.
    RouteDialog* confirmation = open(ContractChangeLogic::kConfirmDialog);
    saveScreenshot(confirmation, QStringLiteral("finance_apply_backups_dark_zh"));
    useLightEnglish();
    saveScreenshot(dialog, QStringLiteral("finance_contract_change_light_en"));
    saveScreenshot(confirmation, QStringLiteral("finance_apply_backups_light_en"));
}

}  // namespace finance_view_test
}  // namespace
