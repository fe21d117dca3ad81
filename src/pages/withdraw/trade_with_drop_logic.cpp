#include "pages/withdraw/trade_with_drop_logic.h"

#include "common/amount_text.h"
#include "common/app_tool.h"
#include "common/dialog_close.h"
#include "common/text_editing_controller.h"
#include "pages/withdraw/fx_preview_request.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/finance_events.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_with_drop_logic {

QString withdrawCurrencyOf(int index)
{
    return index == 2 ? QStringLiteral("CNH") : QStringLiteral("HKD");
}

}  // namespace trade_with_drop_logic
}  // namespace

TradeWithDropLogic::TradeWithDropLogic(QObject* parent) : BaseLogic(parent), m_money(new TextEditingController(this)) {}

TradeWithDropLogic::~TradeWithDropLogic() = default;

void TradeWithDropLogic::onInit()
{
    getAccountWithDrop();
    getQueryUserBank();
    m_streamWithDrop = ::subscribe<EventWithDropResult>(this, [this](const EventWithDropResult& event) {
        m_state.withDropCard = event.card;
        update();
    });
}

void TradeWithDropLogic::onClose()
{
    m_streamWithDrop.cancel();
}

void TradeWithDropLogic::getAccountWithDrop()
{
    m_state.tradeAccount = DBManager::getInstance().getTradeAccount(3);
    update();
}

void TradeWithDropLogic::getQueryUserBank()
{
    FundCardChoice::load(this, QStringLiteral("2"), [this](const QList<BankCardListModel>& cards) {
        m_state.cardList = cards;
        update();
    });
}

void TradeWithDropLogic::getCashIndex(int value)
{
    if (value == m_state.cashIndex || (value != 1 && value != 2))
        return;
    m_state.cashIndex = value;
    // The other currency's figures must not stand for this one, neither while the reply is on
    // its way nor after it failed: the submit checks against them and picks the path by them.
    m_state.fxCashModel.reset();
    m_state.canWithDropMoney = QStringLiteral("0.00");
    getWithDropMoney();
    update();
}

void TradeWithDropLogic::getWithDropMoney(bool sayIfMoved)
{
    const quint64 query = ++m_query;
    const int index = m_state.cashIndex;
    const QString shown = m_state.canWithDropMoney;
    ParamMap params;
    params.set(QStringLiteral("currency"), trade_with_drop_logic::withdrawCurrencyOf(index));
    TradeSubmitApi::queryCanCashMoney(
        this, params,
        [this, query, index, shown, sayIfMoved](const FxCashModel& fx) {
            // A reply of a currency chosen before is dropped.
            if (query != m_query || index != m_state.cashIndex)
                return;
            m_state.fxCashModel = fx;
            m_state.canWithDropMoney = AppTool::formatMoney(fx.currentCash, 2);
            update();
            if (sayIfMoved && m_state.canWithDropMoney != shown)
                Overlay::current().toast(Translator::tr(QStringLiteral("可提现金额已更新为")) + QLatin1Char(' ')
                                         + m_state.canWithDropMoney + QLatin1Char(' ') + trade_with_drop_logic::withdrawCurrencyOf(index));
        },
        [this, query](const BaseResponse& failure) {
            if (query != m_query)
                return;
            Overlay::current().toast(failure.msg);
        });
}

void TradeWithDropLogic::moneyChanged(const QString& text)
{
    m_money->setText(AmountText::regrouped(text));
}

void TradeWithDropLogic::withdrawAll()
{
    m_money->setText(m_state.canWithDropMoney);
}

QString TradeWithDropLogic::amountText() const
{
    return AmountText::plain(m_money->text());
}

TradeWithDropLogic::Check TradeWithDropLogic::check() const
{
    if (m_state.cashIndex == 0)
        return Check::NoCurrency;
    const QString amount = amountText();
    if (amount.isEmpty())
        return Check::NoAmount;
    // Above 0 (a text without digits, "." alone, is no amount), whole cents, and at most the
    // withdrawable amount as shown, so what "全部" puts in passes and one cent more does not. A
    // withdrawable amount that is negative or no number allows none: "全部" would put it in.
    switch (AmountText::payout(amount, m_state.canWithDropMoney)) {
    case AmountText::Payout::Allowed:
        break;
    case AmountText::Payout::NotAboveZero:
        return Check::AmountZero;
    case AmountText::Payout::BeyondCents:
        return Check::BeyondCents;
    case AmountText::Payout::AboveLimit:
        return Check::OverLimit;
    }
    if (!m_state.withDropCard)
        return Check::NoCard;
    return Check::Passed;
}

QString TradeWithDropLogic::checkKey(Check check)
{
    switch (check) {
    case Check::Passed:
        return QString();
    case Check::NoCurrency:
        return QStringLiteral("请选择提现币种!");
    case Check::NoAmount:
        return QStringLiteral("请输入提现金额");
    case Check::AmountZero:
        return QStringLiteral("提现金额需大于0!");
    case Check::BeyondCents:
        return QStringLiteral("金额最多两位小数");
    case Check::OverLimit:
        return QStringLiteral("需小于当前可提现金额!");
    case Check::NoCard:
        return QStringLiteral("请选择银行卡");
    }
    return QString();
}

void TradeWithDropLogic::tradeSubmitApply()
{
    if (const Check failed = check(); failed != Check::Passed) {
        Overlay::current().toast(Translator::tr(checkKey(failed)));
        return;
    }
    const QString accountNo = m_state.tradeAccount ? m_state.tradeAccount->accountNo : QString();
    const qint64 bankId = m_state.withDropCard->id;
    ParamMap params;
    // No stored account number: the key is left out, as the record has none.
    if (!accountNo.isEmpty())
        params.set(QStringLiteral("accountNo"), accountNo);
    // Sent as text here; the preview sends a number.
    params.set(QStringLiteral("money"), amountText());
    params.set(QStringLiteral("bankId"), bankId);
    params.set(QStringLiteral("currency"), trade_with_drop_logic::withdrawCurrencyOf(m_state.cashIndex));
    // Without the quote of the chosen currency the path is unknown: nothing is sent.
    if (!m_state.fxCashModel)
        return;
    if (m_state.fxCashModel->interest == 0) {
        withdraw(params);
        return;
    }
    const FxPreviewRequest preview =
        FxPreviewRequest::cash(m_state.cashIndex, *m_state.fxCashModel, accountNo, amountText(), bankId);
    preview.open(this, [this](bool posted) {
        if (posted) {
            getCancelWithDrop();
            return;
        }
        // The server may have refused the amount the preview showed: the dialog shows what it
        // can take now.
        getWithDropMoney(true);
    });
}

void TradeWithDropLogic::withdraw(const ParamMap& params)
{
    Console::print(QStringLiteral("withdrawal: ") + params.value(QStringLiteral("currency")).toString());
    TradeSubmitApi::cash(
        this, params,
        [this](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("提交成功")));
            getCancelWithDrop();
        },
        // Every entry stays, so the customer can correct and send again, told the amount the
        // server can take now when it moved since the dialog asked.
        [this](const BaseResponse& failure) {
            Overlay::current().toast(failure.msg);
            getWithDropMoney(true);
        });
}

void TradeWithDropLogic::getCancelWithDrop()
{
    m_close.request(this);
}
