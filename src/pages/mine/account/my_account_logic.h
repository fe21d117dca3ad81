#pragma once

#include <QPointer>
#include <QString>

#include "common/base_logic.h"
#include "pages/mine/account/account_operations.h"
#include "pages/mine/account/my_account_state.h"

class MainLogic;
struct MainState;

// The controller of the account panel. It owns no data: it redraws the panel when the main-window
// controller announces the user ("UserAccount") or the assets ("UnitAsset"), asks that controller
// to reload, and opens the money and information dialogs by id.
class MyAccountLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyAccountLogic)
public:
    // The parts the panel redraws, as the main-window controller names them.
    static inline const QString kPartUserAccount = QStringLiteral("UserAccount");
    static inline const QString kPartUnitAsset = QStringLiteral("UnitAsset");
    // The two information dialogs; a click outside closes them. No argument.
    static inline const QString kFundDialog = QStringLiteral("fund_explanation");
    static inline const QString kTodayRateDialog = QStringLiteral("today_rate");

    explicit MyAccountLogic(QObject* parent = nullptr);
    ~MyAccountLogic() override;

    const MyAccountState& state() const { return m_state; }
    // The session shown; an empty one while no main-window controller is registered.
    const MainState& main() const;

    void onInit() override;

    // The refresh button: the main-window controller reloads assets and user when signed in.
    void refresh();
    // The money buttons; a button the customer's kind disables does nothing.
    void operate(AccountOperations::Operation operation);
    void todayRate();
    void assetDesc();
    // The web pages: account opening (no trade account yet) and the information update (banner).
    void openAccount();
    void annualReview();

    // The information-update page's address; the run's settings may name another.
    static QString infoUpdateUrl();

private:
    void follow(MainLogic* mainLogic);
    void showDialog(const QString& id);
    static void launch(const QString& url);

    MyAccountState m_state;
    QPointer<MainLogic> m_mainLogic;
};
