// The personal card form as shown, over its real controller against the devserver: the pickers
// opened by taps, their sizes and rows, the detail help box, the digits-only number box, with
// screenshots of the form and each picker in both looks.
#include <gtest/gtest.h>

#include <memory>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "common/color/theme_utils.h"
#include "common/stock_universe.h"
#include "common/text_editing_controller.h"
#include "dialog/bank_card/my_card_pop_page.h"
#include "dialog/bank_card/my_other_detail_pop_page.h"
#include "dialog/bank_card/my_pop_list_page.h"
#include "pages/bank_card/bank_card_fixture.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/account_number_field.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/pop_layer.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace my_card_pop_view_test {

class MyCardPopViewTest : public BankCardTest {
protected:
    // The open picker goes first, while the dialog it lies over still exists, then the dialog,
    // then the events both left behind. The bank list and the locale are shared by the whole
    // process, so they are put back for the tests that follow.
    void TearDown() override
    {
        PopToastManager::instance().dissmiss();
        dialog.reset();
        drainEvents();
        if (savedBanks)
            StockUniverse::current().loadInitConfig->bankTypeList = *savedBanks;
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
        BankCardTest::TearDown();
    }

    // `theme` 1 light, 2 dark.
    static void setLook(int theme, bool english)
    {
        startInLook(theme, english);
    }

    // The page is new at each call and reads its mode from the tab, so addCard() or modifyCard()
    // must come first. A dialog already open is best reset before, as the new page is built before
    // reset() deletes the old one.
    void showForm()
    {
        dialog.reset(static_cast<MyCardPopPage*>(MyCardPopPage::fromRoute({}, nullptr)));
        // The unique_ptr owns the page. If closing it also deleted it, the pointer would delete it
        // a second time.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        drainEvents();
    }

    // Looks the field up by its object name, so "card_form_bank" finds "card_form_bank_field". A
    // function that returns a value can't use ASSERT, so a wrong name is reported and null is
    // still returned to the caller.
    MyAlertButtonPage* field(const char* holder) const
    {
        auto* f = dialog->findChild<MyAlertButtonPage*>(QString::fromLatin1(holder) + QStringLiteral("_field"));
        EXPECT_NE(f, nullptr) << holder;
        return f;
    }

    void tap(const char* holder)
    {
        MyAlertButtonPage* f = field(holder);
        // geometry() is given in the parent's coordinates, so the point is right for `f` as long
        // as the box is its direct child.
        QTest::mouseClick(f, Qt::LeftButton, {}, f->fieldBox()->geometry().center());
        drainEvents();
    }

    // The list shown now, by its name.
    MyPopListPage* shownList(const char* name) const
    {
        // Null comes back both when nothing is open and when another list is, so callers can wait
        // for a list that opens late.
        PopLayer* layer = PopToastManager::instance().currentLayer();
        return layer ? layer->findChild<MyPopListPage*>(QString::fromLatin1(name)) : nullptr;
    }

    void pickRow(MyPopListPage* list, int row)
    {
        ASSERT_NE(list, nullptr);
        // An item view takes its mouse events on the viewport, and visualItemRect() uses that
        // widget's coordinates. The row has to be in view, as nothing is scrolled here.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        drainEvents();
        // The second pass runs what the first one may have queued in turn, such as the closing
        // that follows a choice.
        drainEvents();
    }

    // Needs an open layer: there is no check for null.
    qreal panelHeight() const { return PopToastManager::instance().currentLayer()->panel()->height(); }

    void shoot(const QString& name) { EXPECT_TRUE(saveScreenshot(dialog.get(), name)); }

    void replaceBanks(int count)
    {
        QList<LoadBankType>& banks = StockUniverse::current().loadInitConfig->bankTypeList;
        // Saved on the first call only. A second call would otherwise store the numbered banks of
        // the first as the ones to restore.
        if (!savedBanks)
            savedBanks = banks;
        banks.clear();
        for (int i = 0; i < count; ++i) {
            LoadBankType b;
            b.id = i + 1;
            b.name = QStringLiteral("银行%1").arg(i + 1);
            b.code = QStringLiteral("B%1").arg(i + 1);
            banks.append(b);
        }
    }

    std::unique_ptr<MyCardPopPage> dialog;
    // Empty as long as the test has not touched the shared bank list; TearDown restores nothing
    // then.
    std::optional<QList<LoadBankType>> savedBanks;
};

TEST_F(MyCardPopViewTest, TheFormAndItsPickersInBothLooks)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    // The banks and countries offered come from this configuration, so the test stops here if it
    // was not loaded.
    ASSERT_TRUE(StockUniverse::current().loadInitConfig.has_value());
    // The first round is dark and Chinese, the second light and English. The form's own texts are
    // therefore compared through tr(), while the names of banks and places stay Chinese in both.
    for (const bool light : {false, true}) {
        setLook(light ? 1 : 2, light);
        const QString look = light ? QStringLiteral("light_en") : QStringLiteral("dark_zh");
        list->addCard();
        showForm();
        EXPECT_EQ(dialog->size(), QSize(360, 410));
        EXPECT_EQ(field("card_form_bank")->shownText(), Translator::tr(QStringLiteral("请选择")));
        shoot(QStringLiteral("bank_card_form_add_") + look);

        // The city before a province, the province before a country: a toast, nothing opens.
        overlay.toasts.clear();
        tap("card_form_city");
        tap("card_form_province");
        EXPECT_EQ(overlay.toasts, (QStringList{Translator::tr(QStringLiteral("请选择开户省")),
                                               Translator::tr(QStringLiteral("请选择国家/地区"))}));
        EXPECT_FALSE(PopToastManager::instance().isShown());

        tap("card_form_bank");
        MyPopListPage* banks = shownList("card_pop_bank");
        ASSERT_NE(banks, nullptr);
        EXPECT_EQ(banks->count(), 4);
        EXPECT_EQ(banks->item(3)->text(), QStringLiteral("其他银行"));
        // Four rows of 30.
        EXPECT_EQ(panelHeight(), 120);
        EXPECT_EQ(PopToastManager::instance().currentLayer()->panel()->width(), 220);
        // 26 below the field's top, at its left edge as far as the dialog's width allows.
        const QRectF anchor = field("card_form_bank")->fieldRectInWindow();
        EXPECT_EQ(PopToastManager::instance().currentLayer()->panel()->geometry().topLeft(),
                  QPointF(qMin(anchor.left(), 360.0 - 220), anchor.top() + 26).toPoint());
        // QRect::right() is the left plus the width less one: a list pushed to the limit of 140
        // ends at 359.
        EXPECT_LE(PopToastManager::instance().currentLayer()->panel()->geometry().right(), 360);
        shoot(QStringLiteral("bank_card_form_banks_") + look);
        pickRow(banks, 0);
        EXPECT_FALSE(PopToastManager::instance().isShown());
        EXPECT_EQ(field("card_form_bank")->shownText(), QStringLiteral("港岛银行"));

        tap("card_form_country");
        MyPopListPage* countries = shownList("card_pop_country");
        ASSERT_NE(countries, nullptr);
        EXPECT_EQ(countries->count(), 3);
        shoot(QStringLiteral("bank_card_form_countries_") + look);
        pickRow(countries, 0);

        tap("card_form_province");
        // The provinces are fetched when tapped, so this list opens only after the reply. The
        // banks, countries and cities are already at hand and need no wait.
        ASSERT_TRUE(waitUntil([&] { return shownList("card_pop_province") != nullptr; }));
        MyPopListPage* provinces = shownList("card_pop_province");
        EXPECT_EQ(provinces->count(), 3);
        EXPECT_EQ(panelHeight(), 90);
        shoot(QStringLiteral("bank_card_form_provinces_") + look);
        pickRow(provinces, 0);

        tap("card_form_city");
        MyPopListPage* cities = shownList("card_pop_city");
        ASSERT_NE(cities, nullptr);
        EXPECT_EQ(cities->count(), 3);
        shoot(QStringLiteral("bank_card_form_cities_") + look);
        // Row 1 and not 0, so that the field's text proves the tapped row was taken and not simply
        // the first.
        pickRow(cities, 1);
        EXPECT_EQ(field("card_form_country")->shownText(), QStringLiteral("中国内地"));
        EXPECT_EQ(field("card_form_province")->shownText(), QStringLiteral("广东省"));
        EXPECT_EQ(field("card_form_city")->shownText(), QStringLiteral("深圳市"));
        // The keys go to the inner line edit, so the number passes through the digit filter as a
        // user's typing does.
        QTest::keyClicks(dialog->findChild<AccountNumberField*>()->field(), QStringLiteral("6217000012340000"));
        dialog->logic().bankController()->setText(QStringLiteral("福田支行"));
        drainEvents();
        shoot(QStringLiteral("bank_card_form_filled_") + look);

        // Another bank: the detail box replaces the place, and its mark opens the help box.
        tap("card_form_bank");
        pickRow(shownList("card_pop_bank"), 3);
        auto* other = dialog->findChild<MyBankOtherPage*>();
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(other->isVisible());
        EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("card_form_place"))->isVisible());
        // The click gives the editor the focus before the typing, which the state has to report.
        QTest::mouseClick(other->editor()->viewport(), Qt::LeftButton);
        drainEvents();
        EXPECT_TRUE(dialog->logic().state().detailFocused);
        QTest::keyClicks(other->editor(), QStringLiteral("Harbour Bank, SWIFT HRBKHKHH"));
        drainEvents();
        shoot(QStringLiteral("bank_card_form_other_") + look);
        QTest::mouseClick(other->findChild<QWidget*>(QStringLiteral("details_label_box")), Qt::LeftButton);
        drainEvents();
        drainEvents();
        PopLayer* layer = PopToastManager::instance().currentLayer();
        ASSERT_NE(layer, nullptr);
        auto* help = layer->findChild<MyOtherDetailPopPage*>();
        ASSERT_NE(help, nullptr);
        // The help box uses the same layer as the lists but covers the whole dialog, from the
        // corner to 360 by 410.
        EXPECT_EQ(layer->panel()->geometry(), QRect(0, 0, 360, 410));
        shoot(QStringLiteral("bank_card_form_detail_help_") + look);
        QTest::mouseClick(help->findChild<QWidget*>(QStringLiteral("dialog_close")), Qt::LeftButton);
        drainEvents();
        EXPECT_FALSE(PopToastManager::instance().isShown());
        // The dialog is closed before the look changes, so the next round builds its form entirely
        // in the new look.
        dialog.reset();
        drainEvents();
    }
}

TEST_F(MyCardPopViewTest, AChangeShowsTheCardsPlace)
{
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    for (const bool light : {false, true}) {
        setLook(light ? 1 : 2, light);
        const QString look = light ? QStringLiteral("light_en") : QStringLiteral("dark_zh");
        // Card 0 is at a listed bank and gets its place from the server; card 1 is at another bank
        // and has none.
        for (const int index : {0, 1}) {
            list->clickBankIndex(index);
            list->modifyCard();
            showForm();
            if (index == 0) {
                // The city is the last thing the pre-fill shows; once its name is there the form
                // is ready for the screenshot.
                ASSERT_TRUE(waitUntil([&] { return field("card_form_city")->shownText() == QStringLiteral("香港岛"); }));
            }
            drainEvents();
            // With another bank the country field keeps its prompt, in the language of the look.
            EXPECT_EQ(field("card_form_country")->shownText(), index == 0 ? QStringLiteral("中国香港") : Translator::tr(QStringLiteral("请选择")));
            shoot(QStringLiteral("bank_card_form_modify_%1_").arg(index == 0 ? "listed" : "other") + look);
            dialog.reset();
            drainEvents();
        }
    }
}

TEST_F(MyCardPopViewTest, TheCardNumberBoxTakesDigitsOnly)
{
    struct Case {
        const char* typed;
        const char* kept;
        bool pasted = false;
    };
    // Separators, letters and blanks are dropped and the digits around them join up: 62a1-7 0
    // gives 62170. Leading zeros stay. At most 20 digits are kept, so 24 typed lose their last
    // four. Full-width digits do not count as digits, which leaves 30 of the last row.
    const Case cases[] = {
        {"0012345", "0012345"},
        {"000", "000"},
        {"12.50", "1250"},
        {"6217.0.0", "621700"},
        {"62a1-7 0", "62170"},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901234", "12345678901234567890"},
        {"0123-4567 8901", "012345678901", true},
        {"１２3.0", "30", true},
    };
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    list->addCard();
    showForm();
    QLineEdit* box = dialog->findChild<AccountNumberField*>()->field();
    ConsoleCapture console;
    for (const Case& c : cases) {
        // Box and controller are both emptied, so that no text of the previous row can pass for
        // the result of this one.
        box->clear();
        dialog->logic().accountController()->setText(QString());
        box->setFocus();
        // insert() puts the whole text in at once, as a paste does, whereas keyClicks() sends one
        // key after another. The filter has to hold for both.
        if (c.pasted)
            box->insert(QString::fromUtf8(c.typed));
        else
            QTest::keyClicks(box, QString::fromUtf8(c.typed));
        drainEvents();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept)) << c.typed;
        // The controller must get the filtered digits too, since the request is built from the
        // state and not from the box.
        EXPECT_EQ(dialog->logic().state().cardNumber, QString::fromLatin1(c.kept)) << c.typed;
    }
    // This run of digits is part of the long rows, so it would show up if a line printed the
    // number.
    EXPECT_FALSE(console.all().contains(QStringLiteral("1234567890"))) << console.all().toStdString();
}

TEST_F(MyCardPopViewTest, ListsScrollPastTenRowsAndAnEmptyOneClosesOnATap)
{
    setLook(2, false);
    storeUser(0);
    ASSERT_NO_FATAL_FAILURE(openTab());
    struct Case {
        int banks;
        qreal height;
        bool scrolls;
    };
    // Ten rows of 30 fill the 300 exactly and need no scrolling, the eleventh makes the list
    // scroll, and no banks at all give a height of 0.
    for (const Case& c : {Case{10, 300, false}, Case{11, 300, true}, Case{0, 0, false}}) {
        // The shared list is changed before the form opens, so the form offers these banks.
        replaceBanks(c.banks);
        list->addCard();
        showForm();
        tap("card_form_bank");
        MyPopListPage* banks = shownList("card_pop_bank");
        // An empty list still opens a layer, although nothing of it can be seen; only a tap
        // elsewhere closes it.
        ASSERT_NE(banks, nullptr) << c.banks;
        EXPECT_EQ(panelHeight(), c.height) << c.banks;
        // Moved up so that the whole list stays inside the dialog.
        EXPECT_LE(PopToastManager::instance().currentLayer()->panel()->geometry().bottom(), 410) << c.banks;
        // The scroll bar's maximum is above 0 only if the rows need more room than the list has.
        EXPECT_EQ(banks->verticalScrollBar()->maximum() > 0, c.scrolls) << c.banks;
        if (c.banks == 11)
            shoot(QStringLiteral("bank_card_form_eleven_banks_dark_zh"));
        // A tap beside the list closes it without a choice.
        QTest::mouseClick(PopToastManager::instance().currentLayer(), Qt::LeftButton, {}, QPoint(350, 400));
        drainEvents();
        EXPECT_FALSE(PopToastManager::instance().isShown()) << c.banks;
        // Closing without a choice must leave the bank unset, not take the first row.
        EXPECT_TRUE(dialog->logic().state().bankName.isEmpty());
        dialog.reset();
        drainEvents();
    }
}

}  // namespace my_card_pop_view_test
}  // namespace
