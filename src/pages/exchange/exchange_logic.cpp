/*
 * Runs the exchange dialog's logic: it records which currency is paid out, keeps the amount
 * grouped while it is typed, and checks and sends the request. changeIndex fills the state that
 * check later reads, so the amount is measured against the principal the dialog shows, not against
 * a newer balance. submitApply sends only when check passes. A successful reply closes the dialog,
 * while a failed one only shows its message.
 */
#include "pages/exchange/exchange_logic.h"

#include "common/amount_text.h"
#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/dialog_close.h"
#include "common/text_editing_controller.h"
#include "pages/main/main_logic.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/common/param_map.h"
#include "utils/translation/translator.h"

ExchangeLogic::ExchangeLogic(QObject* parent)
    : BaseLogic(parent), m_money(new TextEditingController(this)), m_remark(new TextEditingController(this))
{
}

ExchangeLogic::~ExchangeLogic() = default;

// Only 0 selects HKD; any other value is treated as CNH, here and in submitApply. The principal is
// a snapshot, so choosing a currency again is what reads it anew.
void ExchangeLogic::changeIndex(int value)
{
    m_state.currencyIndex = value;
    double principal = 0;
    if (const MainLogic* main = ControllerRegistry::instance().find<MainLogic>()) {
        // Either record may be missing; its principal then counts as 0.
        const auto& asset = value == 0 ? main->state().hkdAsset : main->state().cnhAsset;
        if (asset)
            principal = asset->fycash;
    }
    m_state.availableText = AppTool::formatMoney(principal, 2);
    m_state.inCurrencyText = value == 0 ? QStringLiteral("CNH") : QStringLiteral("HKD");
    update();
}

void ExchangeLogic::moneyChanged(const QString& text)
{
    m_money->setText(AmountText::regrouped(text));
}

// check and submitApply both take the amount from here, so the text that was checked is the text
// that is sent: "1,234.50" on screen becomes "1234.50".
QString ExchangeLogic::amountText() const
{
    return AmountText::plain(m_money->text());
}

ExchangeLogic::Check ExchangeLogic::check() const
{
    if (m_state.currencyIndex == -1)
        return Check::NoCurrency;
    const QString amount = amountText();
    if (amount.isEmpty())
        return Check::NoAmount;
    // A text that is no number ("." alone) is no amount above 0 either.
    if (AmountText::sign(amount).value_or(0) <= 0)
        return Check::AmountNotPositive;
    // The principal as shown, 2 decimals; a value without digits ("--") allows nothing.
    const QString principal = AmountText::plain(m_state.availableText);
    // A principal of 0.00 gets past this test, since its sign is not below 0; an amount of 5 is
    // then refused below as over the principal.
    if (AmountText::sign(principal).value_or(-1) < 0)
        return Check::PrincipalShort;
    // An amount equal to the principal passes. A pair that can't be compared counts as 1 and is
    // refused.
    if (AmountText::compare(amount, principal).value_or(1) > 0)
        return Check::AmountOverPrincipal;
    return Check::Passed;
}

QString ExchangeLogic::checkKey(Check check)
{
    // There is no default case, so a compiler can warn when a new Check value lacks its text.
    switch (check) {
    case Check::Passed:
        return QString();
    case Check::NoCurrency:
        return QStringLiteral("请选择换出币种!");
    case Check::NoAmount:
        return QStringLiteral("请输入换出金额");
    case Check::AmountNotPositive:
        return QStringLiteral("换出金额需大于0!");
    case Check::PrincipalShort:
        return QStringLiteral("可用本金不足!");
    case Check::AmountOverPrincipal:
        return QStringLiteral("请输入不超过可用本金的金额!");
    }
    return QString();
}

void ExchangeLogic::submitApply()
{
    if (const Check failed = check(); failed != Check::Passed) {
        Overlay::current().toast(Translator::tr(checkKey(failed)));
        return;
    }
    const QString currency = m_state.currencyIndex == 0 ? QStringLiteral("HKD") : QStringLiteral("CNH");
    ParamMap params;
    params.set(QStringLiteral("currency"), currency);
    params.set(QStringLiteral("amount"), amountText());
    params.set(QStringLiteral("remark"), m_remark->text());
    Console::print(QStringLiteral("exchange: ") + currency + QStringLiteral(" out"));
    TradeSubmitApi::exchange(
        this, params,
        [this](const BaseResponse&) {
            closeDialog();
            Overlay::current().toast(Translator::tr(QStringLiteral("提交成功")));
        },
        // Every field stays as typed, so the customer can correct and send again.
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void ExchangeLogic::closeDialog()
{
    m_close.request(this);
}
