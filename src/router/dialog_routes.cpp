#include "router/dialog_routes.h"

#include <QHash>

#include "common/controls/tip_dialog_route.h"
#include "dialog/finance/finance_remind_dialog_view.h"
#include "dialog/review/periodic_review_dialog.h"
#include "dialog/setting/setting_dialog.h"
#include "dialog/update/update_front_view.h"
#include "pages/login/login_logic.h"
#include "pages/main/main_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/tip_dialog.h"

namespace {

QHash<QString, DialogRoutes::Factory>& table()
{
    // The program's dialogs go here as screens are built: {id, factory}.
    static QHash<QString, DialogRoutes::Factory> factories{
        {MainLogic::kFinanceRemindDialog, &FinanceRemindDialogPage::fromRoute},
        {MainLogic::kPeriodicReviewDialog, &PeriodicReviewDialog::dueFromRoute},
        {MainLogic::kPeriodicReviewNoticeDialog, &PeriodicReviewDialog::refusedFromRoute},
        {MainLogic::kSettingDialog, &SettingDialog::fromRoute},
        {QString::fromLatin1(TipDialogRoute::id), &TipDialog::fromRoute},
        {LoginLogic::kUpdateDialog, &UpdateFrontPage::fromRoute},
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
