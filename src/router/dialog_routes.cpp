#include "router/dialog_routes.h"

#include <QHash>

#include "common/controls/tip_dialog_route.h"
#include "dialog/finance/finance_remind_dialog_view.h"
#include "dialog/review/periodic_review_dialog.h"
#include "dialog/setting/modify_email_view.h"
#include "dialog/setting/modify_phone_view.h"
#include "dialog/setting/setting_dialog.h"
#include "dialog/update/update_front_view.h"
#include "pages/exchange/exchange_view.h"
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
#include "pages/setting/basic_info_logic.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/quick_new_trade/quick_new_trade_view.h"
#include "pages/trade/quick_new_trade/quick_order_route.h"
#include "widgets/date_range_dialog.h"
#include "widgets/route_dialog.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_confirm_buy_sell.h"
#include "widgets/trade_dialog.h"

namespace {

QHash<QString, DialogRoutes::Factory>& table()
{
    // The program's dialogs go here as screens are built: {id, factory}.
    static QHash<QString, DialogRoutes::Factory> factories{
        {BasicInfoLogic::kModifyEmailDialog, &ModifyEmailPage::fromRoute},
        {BasicInfoLogic::kModifyPhoneDialog, &ModifyPhonePage::fromRoute},
        {DateRange::kDialogId, &DateRangeDialog::fromRoute},
        {QString::fromLatin1(ExchangeLogic::kDialogId), &ExchangePage::fromRoute},
        {ForgetLoginPwdPage::kRouteId, &ForgetLoginPwdPage::fromRoute},
        {ForgetTradePwdPage::kRouteId, &ForgetTradePwdPage::fromRoute},
        {LoginLogic::kUpdateDialog, &UpdateFrontPage::fromRoute},
        {MainLogic::kFinanceRemindDialog, &FinanceRemindDialogPage::fromRoute},
        {MainLogic::kPeriodicReviewDialog, &PeriodicReviewDialog::dueFromRoute},
        {MainLogic::kPeriodicReviewNoticeDialog, &PeriodicReviewDialog::refusedFromRoute},
        {MainLogic::kSettingDialog, &SettingDialog::fromRoute},
        {MessageLogic::kDetailDialog, &MessageDetailPage::fromRoute},
        {MineStatementLogic::kDialogId, &MineStatementPage::fromRoute},
        {MyAccountLogic::kFundDialog, &FundPage::fromRoute},
        {MyAccountLogic::kTodayRateDialog, &TodayRatePage::fromRoute},
        {QString::fromLatin1(QuickOrderRoute::id), &QuickNewTradePage::fromRoute},
        {QString::fromLatin1(TipDialogRoute::id), &TipDialog::fromRoute},
        {QString::fromLatin1(TradeConfirmRoute::id), &TradeConfirm::fromRoute},
        {QString::fromLatin1(TradeDialogRoute::id), &TradeDialog::fromRoute},
    };
    return factories;
}

}  // namespace

void DialogRoutes::add(const QString& id, Factory factory)
{
    table().insert(id, std::move(factory));
}

RouteDialog* DialogRoutes::create(const QString& id, const QVariant& argument, QWidget* parent)
{
    const auto it = table().constFind(id);
    return it == table().constEnd() ? nullptr : (*it)(argument, parent);
}
