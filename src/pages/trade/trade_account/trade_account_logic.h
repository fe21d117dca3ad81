#pragma once

#include <optional>

#include <QString>

#include "common/base_logic.h"
#include "pages/trade/trade_account/trade_account_state.h"

class MainLogic;
struct DBUserTradeAccount;
struct UnitAssetInfo;

// The controller of the account box under the watch list: the account line and the HKD and CNH
// principal of the session held by MainLogic, the refresh that asks MainLogic to reload them, and
// the open-account page.
class TradeAccountLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeAccountLogic)
public:
    // The box over `mainState` when given (a host that keeps its own session, which outlives the
    // box); otherwise over the session of MainLogic, whenever one is registered.
    explicit TradeAccountLogic(const MainState* mainState = nullptr, QObject* parent = nullptr);
    ~TradeAccountLogic() override;

    void onInit() override;

    const TradeAccountState& state() const { return m_state; }

    // The refresh button (signed in only): MainLogic reloads the asset records and the account.
    void refresh();
    // "前往开户": the account-opening page in the browser.
    void openAccount();

    // The account line's number: the account number (signed in) or the user id (not signed in),
    // "--" without a trade account record.
    static QString accountText(int loginType, const DBUserTradeAccount& account);
    // One figure of a currency: 2 decimals with thousands separators, "--" without the record.
    static QString figureText(const std::optional<UnitAssetInfo>& asset, double UnitAssetInfo::*field);

private:
    void attach(MainLogic* main);

    TradeAccountState m_state;
    bool m_ownSession = false;
};
