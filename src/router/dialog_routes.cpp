#include "router/dialog_routes.h"

#include <QHash>

#include "common/controls/tip_dialog_route.h"
#include "pages/mine/account/fund_view.h"
#include "pages/mine/account/my_account_logic.h"
#include "pages/mine/account/today_rate_view.h"
#include "widgets/route_dialog.h"
#include "widgets/tip_dialog.h"

namespace {

QHash<QString, DialogRoutes::Factory>& table()
{
    // The program's dialogs go here as screens are built: {id, factory}.
    static QHash<QString, DialogRoutes::Factory> factories{
        {MyAccountLogic::kFundDialog, &FundPage::fromRoute},
        {QString::fromLatin1(TipDialogRoute::id), &TipDialog::fromRoute},
        {MyAccountLogic::kTodayRateDialog, &TodayRatePage::fromRoute},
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
