/*
 * Runs the part of a dialog that deals with the code: it finds the address, has the code mailed,
 * counts the button down and keeps the code box and the state equal. onInit() has to fill the
 * address before sendEmailCode() can act, because the button's test includes it. A successful
 * reply starts the ticker, and tick() then changes the caption until the button is idle again.
 * EmailVefLogic::submit() shows the end of the path: checkCode() first, then finishChange() or
 * failChange().
 */
#include "pages/bank_card/card_email_code_logic.h"

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "common/text_editing_controller.h"
#include "pages/main/main_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/pop_events.h"
#include "utils/translation/translator.h"

bool CardEmailCodeState::codeButtonActive() const
{
    // The first tick takes both values out of idle (false and 59) and the last one puts both back.
    return isCanSend && countdownTime == kIdleSeconds && OBUtils::isEmail(email);
}

CardEmailCodeLogic::CardEmailCodeLogic(std::unique_ptr<CountdownTicker> ticker, QObject* parent)
    : BaseLogic(parent), m_ticker(ticker ? std::move(ticker) : CountdownTicker::make()),
      m_code(new TextEditingController(this))
{
    m_state.sendString = Translator::tr(QStringLiteral("获取验证码"));
    // The comparison ends the echo: text that changeSendCode() itself puts into the box comes back
    // here already equal to the state.
    connect(m_code, &TextEditingController::changed, this, [this] {
        if (m_code->text() != m_state.sendCode)
            changeSendCode(m_code->text());
    });
}

CardEmailCodeLogic::~CardEmailCodeLogic() = default;

void CardEmailCodeLogic::onInit()
{
    // Read at each opening: the settings may have changed the address since the tab was built.
    m_state.email = currentMail();
    m_state.showEmail = AppTool::emailStar(m_state.email);
    update();
}

QString CardEmailCodeLogic::currentMail()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    // Without a main controller, or with a user whose mail is empty, the stored row answers.
    if (main && !main->state().user.mail.isEmpty())
        return main->state().user.mail;
    return DBManager::getInstance().getUser().mail;
}

void CardEmailCodeLogic::sendEmailCode()
{
    // A press while a count runs, or before an address is known, does nothing: an empty
    // address would only earn the server's refusal.
    if (!m_state.codeButtonActive())
        return;
    Overlay::current().showLoading();
    ReqSendVefCode request;
    request.email = m_state.email;
    request.type = QStringLiteral("2");
    // The count starts on success only, so a refused request leaves the button ready for another
    // try.
    BankCardApi::sendEmailCode(
        this, request,
        [this](const BaseResponse&) {
            Overlay::current().dismissLoading();
            // A second success while the first count runs starts no second clock.
            if (!m_ticker->isActive())
                m_ticker->start(1000, [this] { tick(); });
        },
        [](const BaseResponse& failure) {
            Overlay::current().dismissLoading();
            Overlay::current().toast(failure.msg);
        });
}

// From 60 the first tick shows "59S" and the sixtieth "0S"; the sixty-first finds 0, stops the
// clock and restores 60 and the caption.
void CardEmailCodeLogic::tick()
{
    if (m_state.countdownTime >= 1) {
        --m_state.countdownTime;
        m_state.isCanSend = false;
        m_state.sendString = QString::number(m_state.countdownTime) + QLatin1Char('S');
    } else {
        m_ticker->stop();
        m_state.countdownTime = CardEmailCodeState::kIdleSeconds;
        m_state.isCanSend = true;
        m_state.sendString = Translator::tr(QStringLiteral("获取验证码"));
    }
    update();
}

void CardEmailCodeLogic::changeSendCode(const QString& text)
{
    m_state.sendCode = text;
    if (m_code->text() != text)
        m_code->setText(text);
    update();
}

// Trimming serves the test alone: the code stays in the state as typed.
bool CardEmailCodeLogic::checkCode()
{
    if (!m_state.sendCode.trimmed().isEmpty())
        return true;
    Overlay::current().toast(Translator::tr(QStringLiteral("请输入验证码")));
    return false;
}

void CardEmailCodeLogic::finishChange(const QString& toastKey)
{
    Overlay::current().dismissLoading();
    deleteLogic();
    if (!toastKey.isEmpty())
        Overlay::current().toast(Translator::tr(toastKey));
    // Fired last: the list answers by showing the loading indicator for its own request, which the
    // dismissal above must not take down.
    EventBus::of(EventBankCardResult::bus).fire(EventBankCardResult{true});
}

void CardEmailCodeLogic::failChange(const BaseResponse& failure)
{
    Overlay::current().dismissLoading();
    Overlay::current().toast(failure.msg);
}

void CardEmailCodeLogic::deleteLogic()
{
    // A second tap before the dialog has gone would close whatever lies beneath it.
    if (m_close.requested())
        return;
    m_ticker->stop();
    m_close.request(this);
}
