/*
 * Feeds the account box from a session it does not own: one handed in, or that of the registered
 * MainLogic. Only in the second case does onInit() follow the registry, and attach() then swaps
 * the pointer and passes changes on. The static helpers turn records into display text.
 */
#include "pages/trade/trade_account/trade_account_logic.h"

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/open_account.h"
#include "pages/main/main_logic.h"
#include "services/bean/unit_asset.h"
#include "utils/database/db_user_trade_account.h"

TradeAccountLogic::TradeAccountLogic(const MainState* mainState, QObject* parent)
    : BaseLogic(parent), m_ownSession(mainState != nullptr)
{
    m_state.mainState = mainState;
}

TradeAccountLogic::~TradeAccountLogic() = default;

void TradeAccountLogic::onInit()
{
    if (!m_ownSession)
        ControllerRegistry::instance().follow<MainLogic>(this, [this](MainLogic* main) { attach(main); });
}

void TradeAccountLogic::attach(MainLogic* main)
{
    // Without a MainLogic the pointer is cleared, and the update() at the end lets the view drop
    // the old figures.
    m_state.mainState = main ? &main->state() : nullptr;
    if (main) {
        // Qt ends this connection when either object is destroyed, so a replaced MainLogic needs
        // no disconnect.
        connect(main, &BaseLogic::changed, this, [this](const QString& part) {
            if (part.isEmpty() || part == QLatin1String("UserAccount") || part == QLatin1String("UnitAsset"))
                update(part);
        });
    }
    update();
}

void TradeAccountLogic::refresh()
{
    if (auto* main = ControllerRegistry::instance().find<MainLogic>())
        main->unitAssetRefresh();
}

void TradeAccountLogic::openAccount()
{
    OpenAccount::launchOpenAccount();
}

QString TradeAccountLogic::accountText(int loginType, const DBUserTradeAccount& account)
{
    // Tested first, so an account number without a user id still reads "--".
    if (!account.userId.has_value())
        return QStringLiteral("--");
    if (loginType == 2)
        return account.accountNo.isEmpty() ? QStringLiteral("--") : account.accountNo;
    return QString::number(*account.userId);
}

QString TradeAccountLogic::figureText(const std::optional<UnitAssetInfo>& asset, double UnitAssetInfo::*field)
{
    if (!asset)
        return QStringLiteral("--");
    return AppTool::formatMoney((*asset).*field, 2);
}
