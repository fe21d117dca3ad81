/*
 * Drives the inner transfer dialog: it loads the accounts, keeps the choices made, fetches the
 * quote for them and sends the transfer. A quote needs both an account to transfer from and a
 * currency; these may be chosen in either order, since each choice asks for it and the request
 * goes out once both are there. The quote sets the limit that check() applies and also the path of
 * subMit(): with penalty interest the preview posts the request, without it transfer() does. Both
 * paths close the dialog only after success. Replies come back later, so m_query decides which one
 * may still write to the state.
 */
#include "pages/withdraw/my_transfer_logic.h"

#include <algorithm>

#include "common/amount_text.h"
#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/dialog_close.h"
#include "common/text_editing_controller.h"
#include "pages/main/main_logic.h"
#include "pages/withdraw/fx_preview_request.h"
#include "services/api/account_transfer_api.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/console.h"
#include "utils/common/decimal.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/pop_events.h"
#include "utils/translation/translator.h"

namespace {
namespace my_transfer_logic {

// Everything but 2 maps to HKD, including 0 for no choice. Callers must rule out 0 first:
// getWithDropMoney() returns on it, and check() refuses it before subMit() gets here.
QString currencyOf(int index)
{
    return index == 2 ? QStringLiteral("CNH") : QStringLiteral("HKD");
}

}  // namespace my_transfer_logic
}  // namespace

MyTransferLogic::MyTransferLogic(QObject* parent)
    : BaseLogic(parent), m_money(new TextEditingController(this)), m_option(new TextEditingController(this))
{
    // The dialog may open before the main window has its session; the number is then empty.
    if (const MainLogic* main = ControllerRegistry::instance().find<MainLogic>())
        m_state.tradeAccountNo = main->state().tradeAccount.accountNo;
}

MyTransferLogic::~MyTransferLogic() = default;

void MyTransferLogic::onInit()
{
    // The picked account arrives as an event and not as a direct call. It carries no side, so
    // choose() relies on the flag set by transferClick().
    m_subscriptionPop = ::subscribe<EventPopTransferResult>(
        this, [this](const EventPopTransferResult& event) { choose(event.transferAccount); });
    getListData();
}

void MyTransferLogic::onClose()
{
    // The subscription's callback holds `this`, so it is ended when the controller closes.
    m_subscriptionPop.cancel();
}

void MyTransferLogic::getListData()
{
    DBManager& db = DBManager::getInstance();
    // Without the trade sign-in there is nothing to transfer between.
    if (!db.isStockLogin())
        return;
    ParamMap params;
    params.set(QStringLiteral("userid"), db.getUser().userId.value_or(0));
    AccountTransferApi::getTransferList(
        this, params,
        [this](const QList<MyTransferListModel>& accounts) {
            // An empty reply leaves the earlier list as it was and triggers no update.
            if (accounts.isEmpty())
                return;
            m_state.transferList = accounts;
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void MyTransferLogic::transferClick(bool isOut)
{
    m_state.isOutPicker = isOut;
    update();
}

void MyTransferLogic::choose(const MyTransferListModel& account)
{
    if (m_state.isOutPicker) {
        // Must be compared before the id is overwritten below. Picking the same account again
        // keeps the figures on show but still asks for a fresh quote.
        const bool changed = account.id != m_state.outAccountId;
        m_state.outAccountName = account.title();
        m_state.outAccountId = account.id;
        if (changed)
            clearFigures();
        getWithDropMoney(m_state.outAccountId);
    } else {
        // The quote depends on the paying side alone, so this side neither clears the figures nor
        // starts a query.
        m_state.inAccountName = account.title();
        m_state.inAccountId = account.id;
    }
    update();
}

void MyTransferLogic::getTransferIndex(int value)
{
    // A repeated choice would clear a good quote for nothing, and other values have no currency.
    if (value == m_state.transferIndex || (value != 1 && value != 2))
        return;
    m_state.transferIndex = value;
    clearFigures();
    getWithDropMoney(m_state.outAccountId);
    update();
}

void MyTransferLogic::clearFigures()
{
    // The figures of another account or currency must not stand for the new pair.
    m_state.fxCashModel.reset();
    m_state.canTransferMoney = QStringLiteral("--");
    m_state.canTransferValue = 0.0;
    // Moving the tag on drops a reply still in flight, even when getWithDropMoney() then returns
    // early, for instance on an empty id.
    ++m_query;
}

void MyTransferLogic::getWithDropMoney(const QString& id)
{
    if (id.isEmpty() || m_state.transferIndex == 0)
        return;
    // Example: choosing HKD sends tag 3; switching to CNH makes clearFigures() count to 4 and this
    // line to 5. The late HKD reply still holds 3, differs from m_query and is dropped.
    const quint64 query = ++m_query;
    const int index = m_state.transferIndex;
    ParamMap params;
    params.set(QStringLiteral("userid"), id);
    params.set(QStringLiteral("currency"), my_transfer_logic::currencyOf(index));
    TradeSubmitApi::queryCanCashMoney(
        this, params,
        [this, query, id, index](const FxCashModel& fx) {
            // Only the reply of the pair chosen now counts.
            if (query != m_query || id != m_state.outAccountId || index != m_state.transferIndex)
                return;
            m_state.fxCashModel = fx;
            // The same figure is kept twice: as text for the label and as a rounded number for the
            // limit in check().
            m_state.canTransferMoney = AppTool::formatMoney(fx.currentCash, 2);
            m_state.canTransferValue = AppTool::doubleToDouble(fx.currentCash, 2);
            update();
        },
        [this, query](const BaseResponse& failure) {
            // An outdated failure stays silent, as its pair is no longer on screen.
            if (query != m_query)
                return;
            Overlay::current().toast(failure.msg);
        });
}

void MyTransferLogic::changeMoneyValue(const QString& text)
{
    // The regrouped text goes back into the controller, so amountText() has to strip the grouping
    // again.
    m_money->setText(AmountText::regrouped(text));
    update();
}

void MyTransferLogic::changeRemarkValue(const QString& text)
{
    m_state.remark = text;
    update();
}

QString MyTransferLogic::amountText() const
{
    return AmountText::plain(m_money->text());
}

MyTransferLogic::Check MyTransferLogic::check() const
{
    if (m_state.outAccountName.isEmpty())
        return Check::NoOutAccount;
    if (m_state.inAccountName.isEmpty())
        return Check::NoInAccount;
    if (m_state.transferIndex == 0)
        return Check::NoCurrency;
    // Compares the shown titles. Empty names are already ruled out above, so two unchosen sides
    // are not reported as the same account.
    if (m_state.outAccountName == m_state.inAccountName)
        return Check::SameAccount;
    // The limit is turned into text with two decimals, so amount and limit are both compared as
    // decimal text. With a limit of 1500, an amount of 1500.01 gives OverLimit and 1500 passes.
    const QString amount = amountText();
    if (amount.isEmpty())
        return Check::NoAmount;
    // Above 0, whole cents, at most the transferable amount as shown; no transferable amount
    // above 0 (none quoted, a negative one, or no number) allows none.
    switch (AmountText::payout(amount, Decimal::fixedText(m_state.canTransferValue, 2))) {
    case AmountText::Payout::Allowed:
        return Check::Passed;
    case AmountText::Payout::NotAboveZero:
        return Check::AmountZero;
    case AmountText::Payout::BeyondCents:
        return Check::BeyondCents;
    case AmountText::Payout::AboveLimit:
        return Check::OverLimit;
    }
    // Reached only by a value outside the cases above; it refuses the transfer instead of letting
    // it through.
    return Check::OverLimit;
}

// Answers the untranslated key; subMit() translates it. Passed has no message and gives an empty
// string.
QString MyTransferLogic::checkKey(Check check)
{
    switch (check) {
    case Check::Passed:
        return QString();
    case Check::NoOutAccount:
        return QStringLiteral("请选择转出账号");
    case Check::NoInAccount:
        return QStringLiteral("请选择转入账号");
    case Check::NoCurrency:
        return QStringLiteral("请选择任意一种转出币种");
    case Check::SameAccount:
        return QStringLiteral("转入转出账号不能相同");
    case Check::NoAmount:
        return QStringLiteral("请输入转账金额");
    case Check::AmountZero:
        return QStringLiteral("转账金额不能为0");
    case Check::BeyondCents:
        return QStringLiteral("金额最多两位小数");
    case Check::OverLimit:
        return QStringLiteral("转账金额不能多于参考可转金额");
    }
    return QString();
}

int MyTransferLogic::popHeight(int count)
{
    // Three accounts give 90, ten give 300, and 25 also stay at 300.
    return kRowHeight * std::min(count, kRowsShown);
}

void MyTransferLogic::subMit()
{
    if (const Check failed = check(); failed != Check::Passed) {
        Overlay::current().toast(Translator::tr(checkKey(failed)));
        return;
    }
    ReqAccountTransfer request;
    request.sourceid = m_state.outAccountId;
    request.targetid = m_state.inAccountId;
    // The request carries the amount as a number, while the preview below also gets the text for
    // its figures.
    request.money = amountText().toDouble();
    request.mark = m_state.remark;
    request.currency = my_transfer_logic::currencyOf(m_state.transferIndex);
    // Without the quote of the chosen pair the path is unknown: nothing is sent.
    if (!m_state.fxCashModel)
        return;
    // Any interest other than 0 sends the user through the preview, which posts the request
    // itself; transfer() must not run as well, hence the return.
    if (m_state.fxCashModel->interest != 0) {
        const FxPreviewRequest preview = FxPreviewRequest::inner(request, *m_state.fxCashModel, amountText());
        preview.open(this, [this](bool posted) {
            if (posted)
                closeTransferDialog();
        });
        return;
    }
    transfer(request);
}

void MyTransferLogic::transfer(const ReqAccountTransfer& request)
{
    // Prints the currency alone, without accounts or amount.
    Console::print(QStringLiteral("inner transfer: ") + request.currency);
    AccountTransferApi::transferSubmit(
        this, request,
        [this](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("提交成功")));
            closeTransferDialog();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void MyTransferLogic::closeTransferDialog()
{
    // The closing waits for the event loop, so a click handler that led here can return before its
    // dialog goes.
    m_close.request(this);
}
