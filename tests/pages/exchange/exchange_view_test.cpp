// The exchange dialog opened from the account panel's button, over its real controller against
// the devserver: the currency boxes, the amount field's number rules with separators, the remark's
// limit, a refusal and a success, with screenshots in both themes and languages.
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "pages/exchange/exchange_logic.h"
#include "pages/exchange/exchange_view.h"
#include "pages/main/main_logic.h"
#include "pages/mine/account_dialog_test.h"
#include "support/money_pastes.h"
#include "support/screenshot.h"
#include "widgets/choose_box_page.h"
#include "widgets/my_alert_field_page.h"

namespace {
namespace exchange_view_test {

class ExchangeViewTest : public AccountDialogTest {
protected:
    void SetUp() override
    {
        AccountDialogTest::SetUp();
        signInWithMain();
        ASSERT_TRUE(waitUntil([this] { return main->state().hkdAsset && main->state().cnhAsset; }));
        drainEvents();
    }

    // The account page in `theme` (1 light, 2 dark) and the exchange dialog opened by its button.
    ExchangePage* open(int theme, bool english)
    {
        return openFromPanel<ExchangePage>(theme, english, "account_exchange", "exchange_dialog");
    }

    static QLineEdit* edit(QWidget* dialog, const char* field)
    {
        return child<MyAlertFieldPage>(dialog, field)->field();
    }
};

TEST_F(ExchangeViewTest, TheAmountKeepsNumberRulesAndShowsSeparators)
{
    ExchangePage* dialog = open(2, false);
    ASSERT_NE(dialog, nullptr);
    QLineEdit* amount = edit(dialog, "exchange_amount");
    amount->setFocus();

    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each row starts from an empty field; letters, signs and blanks never enter, a third
    // decimal is refused and a second point too.
    const Case cases[] = {
        {"1234567", "1,234,567"},
        {"a1b2-3 ", "123"},
        {"12.345", "12.34"},
        {"1.2.3", "1.23"},
        {"1234.5", "1,234.5"},
        // Twenty characters of the amount, however many separators it shows.
        {"123456789012345678901234", "12,345,678,901,234,567,890"},
        {"12345678901234567.891", "12,345,678,901,234,567.89"},
    };
    for (const Case& c : cases) {
        amount->clear();
        dialog->logic().moneyController()->setText(QString());
        QTest::keyClicks(amount, QString::fromLatin1(c.typed));
        drainEvents();
        EXPECT_EQ(amount->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(dialog->logic().moneyController()->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // Deleting a digit in the middle regroups what is left.
    amount->clear();
    dialog->logic().moneyController()->setText(QString());
    QTest::keyClicks(amount, QStringLiteral("1234567"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    drainEvents();
    EXPECT_EQ(amount->text(), QStringLiteral("123,456"));
    // A key put in before a full amount would push its last digit out: it is refused, and the
    // toast says the amount is too large for the field.
    amount->clear();
    dialog->logic().moneyController()->setText(QString());
    overlay.toasts.clear();
    QTest::keyClicks(amount, QStringLiteral("12345678901234567890"));
    QTest::keyClick(amount, Qt::Key_Home);
    QTest::keyClick(amount, Qt::Key_5);
    drainEvents();
    EXPECT_EQ(amount->text(), QStringLiteral("12,345,678,901,234,567,890"));
    EXPECT_EQ(dialog->logic().moneyController()->text(), QStringLiteral("12,345,678,901,234,567,890"));
    EXPECT_EQ(overlay.toasts, QStringList{FieldInputRule::refusalText(FieldInputRule::Refusal::TooLarge, 2)});

    // Pasted figures are taken as they read or refused whole.
    expectMoneyPastes(amount, [dialog] { return dialog->logic().moneyController()->text(); }, overlay.toasts,
                      money_pastes::MoneyForm::Exchange);

    QLineEdit* remark = edit(dialog, "exchange_remark");
    QTest::keyClicks(remark, QString(60, QLatin1Char('r')));
    EXPECT_EQ(remark->text().size(), 50);
}

TEST_F(ExchangeViewTest, ChoosingPayingSubmittingAndClosingInDarkChinese)
{
    ExchangePage* dialog = open(2, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(child<QLabel>(dialog, "exchange_available")->text().isEmpty());
    EXPECT_FALSE(child<ChooseBoxPage>(dialog, "exchange_out_hkd")->isChosen());

    // Nothing chosen: the first check speaks, even with an amount typed.
    QTest::keyClicks(edit(dialog, "exchange_amount"), QStringLiteral("12345.5"));
    QTest::mouseClick(child<QPushButton>(dialog, "exchange_apply"), Qt::LeftButton);
    ASSERT_FALSE(overlay.toasts.isEmpty());
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("请选择换出币种!"));

    choose(dialog, "exchange_out_cnh");
    EXPECT_TRUE(child<ChooseBoxPage>(dialog, "exchange_out_cnh")->isChosen());
    EXPECT_EQ(child<QLabel>(dialog, "exchange_in_currency")->text(), QStringLiteral("HKD"));
    choose(dialog, "exchange_out_hkd");
    EXPECT_FALSE(child<ChooseBoxPage>(dialog, "exchange_out_cnh")->isChosen());
    EXPECT_EQ(child<QLabel>(dialog, "exchange_in_currency")->text(), QStringLiteral("CNH"));
    EXPECT_EQ(child<QLabel>(dialog, "exchange_available")->text(), dialog->logic().state().availableText);
    EXPECT_FALSE(child<QLabel>(dialog, "exchange_available")->text().isEmpty());
    QTest::keyClicks(edit(dialog, "exchange_remark"), QStringLiteral("tuition"));
    drainEvents();
    saveScreenshot(dialog, QStringLiteral("exchange_dark_zh"));

    // A refusal keeps the dialog as it was.
    server->injectFault(QStringLiteral("exchangeCurrency"),
                        {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("系统繁忙"), 1});
    QTest::mouseClick(child<QPushButton>(dialog, "exchange_apply"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.last() == QStringLiteral("系统繁忙"); }));
    drainEvents();
    ASSERT_TRUE(window->findChild<ExchangePage*>(QStringLiteral("exchange_dialog")));
    EXPECT_EQ(edit(dialog, "exchange_amount")->text(), QStringLiteral("12,345.5"));
    EXPECT_EQ(edit(dialog, "exchange_remark")->text(), QStringLiteral("tuition"));

    QTest::mouseClick(child<QPushButton>(dialog, "exchange_apply"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<ExchangePage*>(QStringLiteral("exchange_dialog")); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("提交成功"));
    EXPECT_EQ(ControllerRegistry::instance().find<ExchangeLogic>(), nullptr);
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"))
                    .body.startsWith(R"({"currency":"HKD","amount":"12345.5","remark":"tuition",)"));
}

TEST_F(ExchangeViewTest, CancelClosesInLightEnglish)
{
    ExchangePage* dialog = open(1, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QPushButton>(dialog, "exchange_apply")->text(), QStringLiteral("Submit"));
    choose(dialog, "exchange_out_cnh");
    QTest::keyClicks(edit(dialog, "exchange_amount"), QStringLiteral("8000"));
    drainEvents();
    saveScreenshot(dialog, QStringLiteral("exchange_light_en"));
    QTest::mouseClick(child<QPushButton>(dialog, "exchange_cancel"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<ExchangePage*>(QStringLiteral("exchange_dialog")); }));
    EXPECT_EQ(ControllerRegistry::instance().find<ExchangeLogic>(), nullptr);
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency")).path.isEmpty());
}

}  // namespace exchange_view_test
}  // namespace
