// The e-mail code buttons, offscreen: the address check, the 60-second count on a clock the test
// advances, and the count ending with its button.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "common/text_editing_controller.h"
#include "pages/login/email_code_countdown.h"
#include "support/manual_ticker.h"
#include "support/recording_overlay.h"
#include "support/screenshot.h"
#include "support/test_support.h"
#include "utils/translation/translator.h"
#include "widgets/login_email_captcha_button.h"
#include "widgets/reset_email_captcha_button.h"

namespace {
namespace email_code_buttons_test {

// Sends toasts to a recording overlay, so a test can read what the user would have been told.
class EmailCodeButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        Overlay::install(&overlay);
    }
    void TearDown() override
    {
        // The overlay is a member of this fixture, so it is uninstalled before it is destroyed.
        Overlay::install(nullptr);
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        drainEvents();
    }

    RecordingOverlay overlay;
};

// The field and the button are children of host and are deleted with it, so their pointers here
// are not owning. The clock log is shared and can be read even after the button is gone.
struct CodeButton {
    std::unique_ptr<QWidget> host;
    TextEditingController* email = nullptr;
    LoginEmailCaptchaButton* button = nullptr;
    std::shared_ptr<ManualTicker::Log> clock;
    int requests = 0;
    QStringList captions;
};

// The struct lives on the heap because the callbacks keep its address. Returning the unique_ptr
// moves only the pointer, so that address stays valid.
std::unique_ptr<CodeButton> makeCodeButton()
{
    auto made = std::make_unique<CodeButton>();
    made->host = std::make_unique<QWidget>();
    made->email = new TextEditingController(made->host.get());
    auto ticker = std::make_unique<ManualTicker>();
    // The log is taken before the ticker is moved into the button, after which the test has no
    // other way to reach the clock.
    made->clock = ticker->log;
    CodeButton* raw = made.get();
    made->button = new LoginEmailCaptchaButton(made->email, [raw] { ++raw->requests; }, made->host.get(),
                                               std::move(ticker));
    // Records the caption at each change, so a value that shows only briefly is caught too. With
    // the button as context, the connection ends when the button is destroyed.
    QObject::connect(&made->button->countdown(), &EmailCodeCountdown::captionChanged, made->button,
                     [raw] { raw->captions.append(raw->button->text()); });
    made->host->show();
    return made;
}

TEST_F(EmailCodeButtons, TheCodeButtonCountsDownFromSixtyOnItsClock)
{
    const std::unique_ptr<CodeButton> code = makeCodeButton();
    LoginEmailCaptchaButton* button = code->button;
    EXPECT_EQ(button->text(), QStringLiteral("获取验证码"));

    // A malformed address: the toast, no count, no request.
    for (const QString& bad : {QString(), QStringLiteral("demo@orbadesk"), QStringLiteral("demo@orbadesk.t"),
                               QStringLiteral("de..mo@orbadesk.test")}) {
        // The addresses are an empty one, one without a dot in the domain, one whose last domain
        // part is a single letter, and one with two dots in a row.
        code->email->setText(bad);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(overlay.toasts, QStringList(4, QStringLiteral("请输入正确的邮箱格式")));
    EXPECT_EQ(code->requests, 0);
    // No start on the clock shows that a refused address never begins a count, which the caption
    // alone would not prove.
    EXPECT_EQ(code->clock->starts, 0);

    code->email->setText(QStringLiteral("demo@orbadesk.test"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(code->requests, 1);
    EXPECT_EQ(button->text(), QStringLiteral("60s"));
    EXPECT_EQ(code->clock->intervalMs, 1000);
    ManualTicker::advance(code->clock);
    EXPECT_EQ(button->text(), QStringLiteral("59s"));
    // Presses during the count do nothing: no toast, no request, no new count.
    code->email->setText(QString());
    // With the field empty, this press would raise a fifth toast if the address were checked
    // before the running count. The second press, with a good address, would send a request if the
    // count were ignored.
    QTest::mouseClick(button, Qt::LeftButton);
    code->email->setText(QStringLiteral("demo@orbadesk.test"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(overlay.toasts.size(), 4);
    EXPECT_EQ(code->requests, 1);
    EXPECT_EQ(code->clock->starts, 1);
    // From 59s, 58 steps lead to 1s. One more step must go straight to the resend caption without
    // showing 0s.
    ManualTicker::advance(code->clock, 58);
    EXPECT_EQ(button->text(), QStringLiteral("1s"));
    ManualTicker::advance(code->clock);
    EXPECT_EQ(button->text(), QStringLiteral("重新获取"));
    EXPECT_FALSE(code->clock->active);
    EXPECT_FALSE(code->captions.contains(QStringLiteral("0s")));
    // The captions from 60s down to 1s are 60, and the resend caption makes 61. A repeated or
    // skipped update would change the number.
    EXPECT_EQ(code->captions.size(), 61);

    // After the count a press works again, with a dotted-quad address too.
    code->email->setText(QStringLiteral("user@[10.0.0.1]"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(code->requests, 2);
    EXPECT_EQ(button->text(), QStringLiteral("60s"));
    // The language changes during the count, so the closing caption has to be looked up when the
    // count ends and not when it starts.
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    ManualTicker::advance(code->clock, 60);
    EXPECT_EQ(button->text(), QStringLiteral("Resend"));
}

TEST_F(EmailCodeButtons, ADestroyedButtonStopsItsCount)
{
    {
        std::unique_ptr<CodeButton> code = makeCodeButton();
        code->email->setText(QStringLiteral("demo@orbadesk.test"));
        QTest::mouseClick(code->button, Qt::LeftButton);
        ManualTicker::advance(code->clock, 3);
        // A separate hold on the log keeps it readable after the struct is destroyed.
        const std::shared_ptr<ManualTicker::Log> clock = code->clock;
        ASSERT_TRUE(clock->active);
        // The window closes in the middle of the count.
        code.reset();
        EXPECT_TRUE(clock->destroyed);
        EXPECT_FALSE(clock->active);
        // Driving the clock on after the button's end must reach nothing. A callback still
        // attached would touch deleted objects here.
        ManualTicker::advance(clock, 60);
    }
    // The same on the event loop's own timer: nothing ticks into the gone button.
    auto host = std::make_unique<QWidget>();
    auto* email = new TextEditingController(host.get());
    email->setText(QStringLiteral("demo@orbadesk.test"));
    int requests = 0;
    auto* button = new ResetEmailCaptchaButton([&] { ++requests; }, email, host.get());
    // A QPointer becomes null when its object is deleted, which lets the test confirm that the
    // host took the button with it.
    QPointer<ResetEmailCaptchaButton> watched(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(button->countdown().isTickerActive());
    // The first step is due after one second, and the limit of three leaves room for a slow
    // machine.
    ASSERT_TRUE(waitUntil([&] { return button->text() == QStringLiteral("59s"); }, 3000));
    host.reset();
    EXPECT_TRUE(watched.isNull());
    // Longer than one step of the count, so a timer left running would fire within this wait.
    QTest::qWait(1300);
}

TEST_F(EmailCodeButtons, TheResetButtonReadsItsFieldOrItsGivenAddress)
{
    QWidget host;
    auto* field = new TextEditingController(&host);
    auto fieldClock = std::make_unique<ManualTicker>();
    const auto fieldLog = fieldClock->log;
    int fieldRequests = 0;
    // This button gets a controller and reads the address from it at each press, while the second
    // one below gets a fixed string. Each has its own ticker, so the counts can be driven apart.
    auto* byField = new ResetEmailCaptchaButton([&] { ++fieldRequests; }, field, &host, std::move(fieldClock));
    auto givenClock = std::make_unique<ManualTicker>();
    const auto givenLog = givenClock->log;
    int givenRequests = 0;
    auto* byText = new ResetEmailCaptchaButton([&] { ++givenRequests; }, QStringLiteral("demo@orbadesk.test"), &host,
                                               std::move(givenClock));
    // The buttons are 26 high, so a move to y 40 keeps the second clear of the first for the
    // clicks and the screenshot.
    byText->move(0, 40);
    host.resize(120, 80);
    host.show();
    EXPECT_EQ(byField->size(), QSize(80, 26));

    QTest::mouseClick(byField, Qt::LeftButton);
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请输入正确的邮箱格式")});
    field->setText(QStringLiteral("demo@orbadesk.test"));
    QTest::mouseClick(byField, Qt::LeftButton);
    // The given address is checked, whatever the dialog's field holds.
    field->setText(QString());
    QTest::mouseClick(byText, Qt::LeftButton);
    // The refused first press did not count as a request, so the field's button stands at one.
    EXPECT_EQ(fieldRequests, 1);
    EXPECT_EQ(givenRequests, 1);
    EXPECT_EQ(byText->text(), QStringLiteral("60s"));
    // It stays enabled to look at and ignores the press.
    EXPECT_TRUE(byText->isEnabled());
    QTest::mouseClick(byText, Qt::LeftButton);
    EXPECT_EQ(givenRequests, 1);
    // Only the second clock is advanced. The first button must still show 60s, which proves that
    // the two share no count.
    ManualTicker::advance(givenLog, 60);
    EXPECT_EQ(byText->text(), QStringLiteral("重新获取"));
    EXPECT_EQ(byField->text(), QStringLiteral("60s"));
    saveScreenshot(&host, QStringLiteral("login_reset_code_buttons"));
}

}  // namespace email_code_buttons_test
}  // namespace
