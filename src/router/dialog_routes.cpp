/*
 * Maps dialog ids to the functions that build the dialogs, so logic can ask for a dialog by id
 * without including its view. All access goes through one table, filled with the built-in dialogs
 * on first use and open to additions through add. AppWindow::showDialog calls create first,
 * reports an unknown id when it gets nullptr, and after opening the dialog asks isOverlayDialog
 * whether to track it among the window's own dialogs. Opening, deleting and answering stay with
 * the window; here a dialog is just constructed.
 */
#include "dialog/trade/trade_algorithm/algo_order_dialog.h"
#include "dialog/trade/trade_algorithm/algo_time_picker.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_detail_page.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"
#include "dialog/trade/trade_algorithm/trade_num_warn.h"
#include "pages/trade/algo/algo_routes.h"
#include "router/dialog_routes.h"

#include <QHash>

#include "common/controls/tip_dialog_route.h"
#include "common/quick_order_route.h"
#include "dialog/finance/contract_change_view.h"
#include "dialog/finance/finance_ahead_over_view.h"
#include "dialog/finance/finance_apply_backups_view.h"
#include "dialog/finance/finance_expire_way_view.h"
#include "dialog/finance/finance_over_apply_view.h"
#include "dialog/finance/finance_over_confirm_view.h"
#include "dialog/finance/finance_remind_dialog_view.h"
#include "dialog/review/periodic_review_dialog.h"
#include "dialog/setting/authorize_trade_view.h"
#include "dialog/setting/modify_email_view.h"
#include "dialog/setting/modify_phone_view.h"
#include "dialog/setting/modify_pwd_view.h"
#include "dialog/setting/setting_dialog.h"
#include "dialog/trade/option/option_pop_detail_view.h"
#include "dialog/update/update_front_view.h"
#include "dialog/bank_card/card_check_organ_page.h"
#include "dialog/bank_card/card_check_pop_page.h"
#include "dialog/bank_card/email_vef_page.h"
#include "dialog/bank_card/my_card_organ_pop_page.h"
#include "dialog/bank_card/my_card_pop_page.h"
#include "dialog/bank_card/my_email_code_page.h"
#include "dialog/deposit/my_start_golden_company_account.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "pages/deposit/trade_golden_view.h"
#include "pages/deposit/trade_start_golden_view.h"
#include "pages/exchange/exchange_view.h"
#include "pages/finance/contract_change_logic.h"
#include "pages/finance/finance_record_logic.h"
#include "pages/login/forget_login_pwd_view.h"
#include "pages/login/forget_trade_pwd_view.h"
#include "pages/login/login_logic.h"
#include "pages/main/main_logic.h"
#include "pages/message/message_detail_view.h"
#include "pages/message/message_logic.h"
#include "pages/mine/account/fund_view.h"
#include "pages/mine/account/my_account_logic.h"
#include "pages/mine/account/today_rate_view.h"
#include "pages/mine/statement/mine_statement_view.h"
#include "pages/setting/account_safety_logic.h"
#include "pages/setting/basic_info_logic.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/quick_new_trade/quick_new_trade_view.h"
#include "pages/withdraw/fx_preview_view.h"
#include "pages/withdraw/my_transfer_view.h"
#include "pages/withdraw/trade_with_drop_view.h"
#include "widgets/date_range_dialog.h"
#include "widgets/route_dialog.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_confirm_buy_sell.h"
#include "widgets/trade_dialog.h"

namespace {
namespace dialog_routes {

// Returns the one shared table by reference, so what add inserts is seen by the next create. As a
// local static it is filled on the first call and not while globals are being initialised, whose
// order across source files is not fixed. Ids must differ: of two entries with equal keys the
// later one wins without any warning. Two ids may share a class, either through separate
// factories, as the login and trade password dialogs do, or through the same one, as both
// FxPreviewPage entries do; that factory is not told which id was used.
QHash<QString, DialogRoutes::Factory>& table()
{
    // The program's dialogs go here as screens are built: {id, factory}.
    static QHash<QString, DialogRoutes::Factory> factories{
        {AccountSafetyLogic::kAuthorizeDialog, &AuthorizeTradePage::fromRoute},
        {AccountSafetyLogic::kModifyLoginPwdDialog, &ModifyPwdPage::loginFromRoute},
        {AccountSafetyLogic::kModifyTradePwdDialog, &ModifyPwdPage::tradeFromRoute},
        {BasicInfoLogic::kModifyEmailDialog, &ModifyEmailPage::fromRoute},
        {QString::fromLatin1(AlgoDetailRoute::id), &TradeAlgorithmDetailPage::fromRoute},
        {QString::fromLatin1(AlgoOrderRoute::id), &AlgoOrderDialog::fromRoute},
        {QString::fromLatin1(AlgoStopRoute::overId), &TradeAlgorithmOver::overFromRoute},
        {QString::fromLatin1(AlgoStopRoute::revocationId), &TradeAlgorithmOver::revocationFromRoute},
        {QString::fromLatin1(AlgoTimePickerRoute::id), &AlgoTimePicker::fromRoute},
        {QString::fromLatin1(FxPreviewRequest::kCashDialog), &FxPreviewPage::fromRoute},
        {BasicInfoLogic::kModifyPhoneDialog, &ModifyPhonePage::fromRoute},
        {ContractChangeLogic::kConfirmDialog, &FinanceApplyBackups::fromRoute},
        {DateRange::kDialogId, &DateRangeDialog::fromRoute},
        {QString::fromLatin1(OBTradeGoldenLogic::kDialogId), &OBTradeGoldenPage::fromRoute},
        {QString::fromLatin1(OBTradeGoldenLogic::kNoticeDialogId), &OBTradeStartGoldenPage::fromRoute},
        {QString::fromLatin1(TradeNumWarnRoute::id), &TradeNumWarn::fromRoute},
        {QString::fromLatin1(TradeStartGoldenLogic::kCompanyAccountDialogId), &MyStartGoldenCompanyAccount::fromRoute},
        {QString::fromLatin1(ExchangeLogic::kDialogId), &ExchangePage::fromRoute},
        {FinanceRecordLogic::kAheadOverDialog, &FinanceAheadOverPage::fromRoute},
        {FinanceRecordLogic::kContractChangeDialog, &ContractChangePage::fromRoute},
        {FinanceRecordLogic::kExpireWayDialog, &FinanceExpireWayPage::fromRoute},
        {FinanceRecordLogic::kOverApplyDialog, &FinanceOverApply::fromRoute},
        {FinanceRecordLogic::kOverConfirmDialog, &FinanceOverConfirm::fromRoute},
        {ForgetLoginPwdPage::kRouteId, &ForgetLoginPwdPage::fromRoute},
        {ForgetTradePwdPage::kRouteId, &ForgetTradePwdPage::fromRoute},
        {LoginLogic::kUpdateDialog, &UpdateFrontPage::fromRoute},
        {MainLogic::kFinanceRemindDialog, &FinanceRemindDialogPage::fromRoute},
        {MainLogic::kPeriodicReviewDialog, &PeriodicReviewDialog::dueFromRoute},
        {MainLogic::kPeriodicReviewNoticeDialog, &PeriodicReviewDialog::refusedFromRoute},
        {MainLogic::kSettingDialog, &SettingDialog::fromRoute},
        {MessageLogic::kDetailDialog, &MessageDetailPage::fromRoute},
        {MineStatementLogic::kDialogId, &MineStatementPage::fromRoute},
        {QString::fromLatin1(MyTransferLogic::kDialogId), &MyTransferPage::fromRoute},
        {MyAccountLogic::kFundDialog, &FundPage::fromRoute},
        {MyBankCardLogic::kCheckDialog, &CardCheckPopPage::fromRoute},
        {MyBankCardLogic::kCheckOrganDialog, &CardCheckOrganPage::fromRoute},
        {MyBankCardLogic::kDeleteDialog, &EmailVefPage::fromRoute},
        {MyBankCardLogic::kOrganFormDialog, &MyCardOrganPopPage::fromRoute},
        {MyBankCardLogic::kPersonalFormDialog, &MyCardPopPage::fromRoute},
        {MyAccountLogic::kTodayRateDialog, &TodayRatePage::fromRoute},
        {MyEmailCodeLogic::kDialogId, &MyEmailCodePage::fromRoute},
        {OptionPopDetailLogic::kDialogId, &OptionPopDetailPage::fromRoute},
        {QString::fromLatin1(QuickOrderRoute::id), &QuickNewTradePage::fromRoute},
        {QString::fromLatin1(TipDialogRoute::id), &TipDialog::fromRoute},
        {QString::fromLatin1(TradeConfirmRoute::id), &TradeConfirm::fromRoute},
        {QString::fromLatin1(TradeDialogRoute::id), &TradeDialog::fromRoute},
        {QString::fromLatin1(FxPreviewRequest::kTransferDialog), &FxPreviewPage::fromRoute},
        {QString::fromLatin1(TradeWithDropLogic::kDialogId), &TradeWithDropPage::fromRoute},
    };
    // The reference stays good for the rest of the run, but iterators into the table do not
    // survive an insertion.
    return factories;
}

}  // namespace dialog_routes
}  // namespace

// Affects later calls of create; dialogs already open keep running as they were built. The factory
// must hold a callable, since create tests whether the id exists and not whether its function is
// empty, and calling an empty std::function throws.
void DialogRoutes::add(const QString& id, Factory factory)
{
    dialog_routes::table().insert(id, std::move(factory));
}

// The answer decides whether AppWindow tracks a dialog. With a settings dialog and a review prompt
// both open, the window's list holds just the settings dialog: closeModalRoute rejects that one
// and the prompt stays. With the prompt alone, hasModalRoute is false. An id not named here, even
// an unknown one, counts as an ordinary dialog route, so a new overlay dialog has to be added to
// this condition.
bool DialogRoutes::isOverlayDialog(const QString& id)
{
    return id == MainLogic::kPeriodicReviewDialog || id == MainLogic::kPeriodicReviewNoticeDialog;
}

// Builds the dialog but does not show it. The argument goes to the factory unchecked, so its
// expected content is a matter between the caller and the dialog's fromRoute function.
RouteDialog* DialogRoutes::create(const QString& id, const QVariant& argument, QWidget* parent)
{
    // A lookup with constFind leaves the table unchanged, whereas operator[] would insert an empty
    // factory for an unknown id.
    const auto it = dialog_routes::table().constFind(id);
    // The factory runs while still stored in the table, so it must not call add: an insertion may
    // move the function being executed.
    return it == dialog_routes::table().constEnd() ? nullptr : (*it)(argument, parent);
}
